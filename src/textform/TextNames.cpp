/*
 * Writes and reads the "names" member of the document and decides which entries stand beside their
 * timer or program instead. On writing, namesMemberText walks the sorted entries, leaves out those
 * the sayBeside functions accept, and adds the unknown members. On reading, readNamesMember hands
 * each known list to a ListReader, which checks an entry completely before addBesideName stores
 * it. Every refusal goes through the TextFailure callback with a source offset and ends the
 * reading at once, so a false result can leave names partly filled.
 */
#include "textform/TextNames.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "names/CompanionJson.h"
#include "platform/Json.h"
#include "textform/TextWords.h"

namespace {

std::string quoted(std::string_view key) {
    return "“" + std::string(key) + "”";
}

// The entries that "names" holds, list by list in the companion's order.
std::string listsText(const Names& names, const Schedule& schedule) {
    std::string out;
    auto entry = names.entries().begin();
    const auto end = names.entries().end();
    while (entry != end) {
        // The walk relies on entries of one kind lying together and on the form having the kind it
        // was asked for; otherwise the inner loop would take nothing and the outer one would not
        // advance.
        const NameListForm& list = nameListForm(entry->first.kind);
        bool first = true;
        for (; entry != end && entry->first.kind == list.kind; ++entry) {
            const auto& [key, e] = *entry;
            if (key.kind == NameKind::Program && sayBesideProgram(e)) continue;
            if (key.kind == NameKind::Timer && sayBesideTimer(e, schedule, key.number, key.sub))
                continue;
            // The head of the list waits for the first entry that is really written, so a list
            // whose entries all stand beside their things does not appear.
            if (first) {
                out += out.empty() ? "\n    " : ",\n    ";
                out += jsonString(list.key) + ": [";
            }
            out += first ? "\n      " : ",\n      ";
            first = false;
            appendNameEntry(out, key, e);
        }
        if (!first) out += "\n    ]";
    }
    return out;
}

// Reads one list of "names", entry by entry, as strictly as the rest of the document: a wrong
// entry is refused with its place, never skipped.
class ListReader final {
public:
    ListReader(const NameListForm& list, Names& names, const TextFailure& fail)
        : m_list(list), m_names(names), m_fail(fail) {}

    bool read(const JsonValue& value) {
        if (!value.isArray())
            return m_fail(value.sourceOffset(), quoted(m_list.key) + "应当是数组 […]");
        for (const JsonValue& item : value.items())
            if (!readEntry(item)) return false;
        return true;
    }

private:
    bool readEntry(const JsonValue& item) {
        if (!item.isObject()) return m_fail(item.sourceOffset(), "名称应当是对象 {…}");
        // Duplicates are looked for first, since the lookups by key below would give just one of
        // them and hide the other.
        std::set<std::string_view> seen;
        for (const JsonValue::Member& m : item.members())
            if (!seen.insert(m.key).second)
                return m_fail(m.keySourceOffset, "键" + quoted(m.key) + "重复");
        // Lists without a second key leave sub at 0.
        NameKey key{m_list.kind, 0, 0};
        if (!number(item, m_list.first, key.number) ||
            (!m_list.second.empty() && !number(item, m_list.second, key.sub)))
            return false;
        if (!isValidKey(key)) return m_fail(item.sourceOffset(), keyText(key) + "：没有这个编号");
        NameEntry entry;
        if (!readNameFields(item, entry, m_fail) || !fingerprint(item, entry)) return false;
        // Unknown members are kept with the entry. They also make the sayBeside functions refuse
        // it, so the next writing puts it under "names" again, where they can be said.
        for (const JsonValue::Member& m : item.members())
            if (!isKnown(m.key)) entry.unknown.push_back(m);
        return addBesideName(m_names, key, std::move(entry), item.sourceOffset(), m_fail);
    }

    bool number(const JsonValue& item, std::string_view key, int& out) {
        const JsonValue* value = item.find(key);
        if (!value) return m_fail(item.sourceOffset(), "缺少键" + quoted(key));
        const auto n = value->kind() == JsonValue::Kind::Number ? value->integer() : std::nullopt;
        if (!n) return m_fail(value->sourceOffset(), quoted(key) + "应当是整数");
        // Far out of range is as wrong as just out of it, and stays an int.
        out = static_cast<int>(std::clamp<std::int64_t>(*n, -1, 1000000));
        return true;
    }

    // Only timers have a fingerprint; in another list the key counts as unknown and is kept as
    // such. A missing one is accepted, but one that is not a string or does not parse is refused.
    bool fingerprint(const JsonValue& item, NameEntry& entry) {
        if (m_list.kind != NameKind::Timer) return true;
        const JsonValue* value = item.find("fingerprint");
        if (!value) return true;
        if (value->isString()) entry.fingerprint = parseFingerprint(value->text());
        return entry.fingerprint ||
               m_fail(value->sourceOffset(), "“fingerprint”应当是 fnv1a64: 和 16 位十六进制数");
    }

    // Must name exactly the keys that readEntry takes. A key read but not named here would be kept
    // a second time as unknown, and one named but not read would be lost.
    bool isKnown(std::string_view key) const {
        return key == m_list.first || (!m_list.second.empty() && key == m_list.second) ||
               key == TextKey::Name || key == TextKey::Note ||
               (m_list.kind == NameKind::Timer && key == "fingerprint");
    }

    const NameListForm& m_list;
    Names& m_names;
    const TextFailure& m_fail;
};

// A missing key is no failure and leaves out as it was. The text is stored only after its check,
// by the rules for notes or for names.
bool readText(const JsonValue& object, const char* key, bool note, std::string& out,
              const TextFailure& fail) {
    const JsonValue* value = object.find(key);
    if (!value) return true;
    if (!value->isString()) return fail(value->sourceOffset(), quoted(key) + "应当是字符串");
    const TextProblem problem = note ? noteProblem(value->text()) : nameProblem(value->text());
    if (problem != TextProblem::None)
        return fail(value->sourceOffset(),
                    quoted(key) + "：" + textProblemText(problem, value->text(), note));
    out = value->text();
    return true;
}

}  // namespace

bool sayBesideTimer(const NameEntry& entry, const Schedule& schedule, int program, int slot) {
    // The slot is tested before isStaleName, which is thus asked only about a record that holds a
    // timer.
    return entry.unknown.empty() && !isEmptyRecord(schedule.record(program, slot)) &&
           !isStaleName(entry, schedule, program, slot);
}

bool sayBesideProgram(const NameEntry& entry) {
    return entry.unknown.empty();
}

std::string namesMemberText(const Names& names, const Schedule& schedule) {
    std::string out = listsText(names, schedule);
    for (const JsonValue::Member& m : names.unknown()) {
        out += out.empty() ? "\n    " : ",\n    ";
        out += jsonString(m.key) + ": ";
        // As deep as the companion opens it, one level further down.
        appendJson(out, m.value, 3, 2);
    }
    // The closing brace stands at the first level, in line with the "names" key that scheduleText
    // writes.
    return out.empty() ? "{}" : "{" + out + "\n  }";
}

bool readNameFields(const JsonValue& object, NameEntry& entry, const TextFailure& fail) {
    return readText(object, TextKey::Name, false, entry.name, fail) &&
           readText(object, TextKey::Note, true, entry.note, fail);
}

bool addBesideName(Names& names, const NameKey& key, NameEntry entry, std::size_t offset,
                   const TextFailure& fail) {
    // Names said beside things and those from the lists go through this same test, so a thing
    // named in both places is refused, at the offset of the later one.
    if (names.find(key)) return fail(offset, keyText(key) + " 的名称重复");
    names.set(key, std::move(entry));
    return true;
}

bool readNamesMember(const JsonValue& value, Names& names, const TextFailure& fail) {
    if (!value.isObject()) return fail(value.sourceOffset(), "“names”应当是对象 {…}");
    std::set<std::string_view> seen;
    for (const JsonValue::Member& m : value.members()) {
        if (!seen.insert(m.key).second)
            return fail(m.keySourceOffset, "键" + quoted(m.key) + "重复");
        // The companion writes its own format and version; another would stand beside them.
        if (m.key == "format" || m.key == "version")
            return fail(m.keySourceOffset, quoted(m.key) + "不能写在“names”里");
        if (const NameListForm* list = nameListOf(m.key)) {
            if (!ListReader(*list, names, fail).read(m.value)) return false;
            continue;
        }
        // A member that is no known list is kept whole, and namesMemberText writes it back after
        // the lists.
        names.unknown().push_back(m);
    }
    return true;
}
