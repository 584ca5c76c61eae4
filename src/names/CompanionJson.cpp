#include "names/CompanionJson.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "platform/Json.h"

namespace {

using ListForm = NameListForm;

constexpr std::array<ListForm, 8> Lists{{
    {"programs", NameKind::Program, "number", ""},
    {"timers", NameKind::Timer, "program", "slot"},
    {"tracks", NameKind::Track, "number", ""},
    {"segments", NameKind::Segment, "number", ""},
    {"stations", NameKind::Station, "number", ""},
    {"zones", NameKind::Zone, "unit", "zone"},
    {"devices", NameKind::Device, "number", ""},
    {"amplifiers", NameKind::Amplifier, "number", ""},
}};

// namesText walks the entries, sorted by kind, and the lists together.
constexpr bool listsInOrderOfKinds() {
    for (std::size_t i = 0; i < Lists.size(); ++i)
        if (static_cast<std::size_t>(Lists[i].kind) != i) return false;
    return true;
}
static_assert(listsInOrderOfKinds());

constexpr const char* FingerprintPrefix = "fnv1a64:";

// The top and its lists one member a line, so that a change is one line of a diff.
constexpr int TextOpenDepth = 2;

// Reads the file as it goes, straight into the names; only what it does not know is kept as
// JSON. The whole text must be JSON, and of this version, before anything of it counts.
class NamesReader final {
public:
    explicit NamesReader(std::string_view text) : m_json(text) {}

    NamesRead read() {
        if (m_json.peek() != JsonValue::Kind::Object) return notAnObject();
        m_json.enterObject();
        std::array<bool, Lists.size()> seen{};
        std::optional<JsonValue> format, version;
        std::string key;
        while (m_json.nextMember(key)) {
            if (key == "format" || key == "version") {
                readOnce(key, key == "format" ? format : version);
                continue;
            }
            const ListForm* list = listOf(key);
            if (!list) {
                JsonValue::Member& member = m_result.names.unknown().emplace_back();
                member.key = key;
                m_json.readValue(member.value);
                continue;
            }
            bool& once = seen[static_cast<std::size_t>(list - Lists.data())];
            if (once) {
                problem(NamesProblemKind::Repeated, "键 " + key + " 出现了两次，只读了第一个");
                skipValue();
                continue;
            }
            once = true;
            readList(*list);
        }
        if (!m_json.finish()) return notJson();
        if (format && !(format->isString() && format->text() == CompanionFormat))
            return unusable(NamesProblemKind::NotNamesFile,
                            std::string("不是名称文件：format 不是 \"") + CompanionFormat + "\"");
        if (!version) return unusable(NamesProblemKind::NoVersion, "缺少版本号 version");
        const std::optional<std::int64_t> number = version->integer();
        if (!number) return unusable(NamesProblemKind::OtherVersion, "版本号 version 不是整数");
        if (*number != CompanionVersion)
            return unusable(NamesProblemKind::OtherVersion,
                            "版本 " + std::to_string(*number) + " 不是本程序能读的版本（" +
                                std::to_string(CompanionVersion) + "）");
        return std::move(m_result);
    }

private:
    // JSON that is no object, or no JSON at all.
    NamesRead notAnObject() {
        JsonValue ignored;
        if (!m_json.readValue(ignored) || !m_json.finish()) return notJson();
        return unusable(NamesProblemKind::NotNamesFile, "不是名称文件：顶层不是 JSON 对象");
    }

    NamesRead notJson() {
        const JsonError e = m_json.error();
        return unusable(NamesProblemKind::NotJson, "不是有效的 JSON：第 " + std::to_string(e.line) +
                                                       " 行第 " + std::to_string(e.column) +
                                                       " 列，" + e.reason);
    }

    // Nothing of the file counts, whatever was read of it.
    NamesRead unusable(NamesProblemKind kind, std::string text) {
        m_result = NamesRead();
        problem(kind, std::move(text));
        m_result.unusable = true;
        return std::move(m_result);
    }

    void problem(NamesProblemKind kind, std::string text) {
        if (m_result.problems.size() < MaxKeptProblems)
            m_result.problems.push_back({kind, std::move(text)});
        ++m_result.problemCount;
    }

    void readOnce(const std::string& key, std::optional<JsonValue>& value) {
        if (value) {
            problem(NamesProblemKind::Repeated, "键 " + key + " 出现了两次");
            skipValue();
            return;
        }
        value.emplace();
        m_json.readValue(*value);
    }

    void skipValue() {
        JsonValue ignored;
        m_json.readValue(ignored);
    }

    static const ListForm* listOf(std::string_view key) { return nameListOf(key); }

    void readList(const ListForm& list) {
        if (m_json.peek() != JsonValue::Kind::Array) {
            problem(NamesProblemKind::NotAList, std::string(list.key) + " 不是列表");
            skipValue();
            return;
        }
        m_json.enterArray();
        for (std::size_t index = 0; m_json.nextItem(); ++index) readEntry(list, index);
    }

    // An entry's known members as read: each found once, the name, note and fingerprint as text
    // when they are text.
    struct EntryMembers {
        std::array<bool, 5> found{};
        std::array<bool, 5> isText{};
        std::string repeated;  // a known key met twice
        JsonValue first, second;
        std::string fingerprint;
    };

    // The words of a problem are made only when there is one: most entries have none.
    void readEntry(const ListForm& list, std::size_t index) {
        const auto where = [&] {
            return std::string(list.key) + " 第 " + std::to_string(index + 1) + " 项";
        };
        if (m_json.peek() != JsonValue::Kind::Object) {
            skipValue();
            return problem(NamesProblemKind::BadEntry, where() + "：不是对象");
        }
        NameEntry entry;
        EntryMembers m;
        readMembers(list, entry, m);
        if (m_json.failed()) return;
        if (!m.repeated.empty())
            return problem(NamesProblemKind::Repeated,
                           where() + "：键 " + m.repeated + " 出现了两次");
        const std::optional<int> first =
            numberOf(m.found[0] ? &m.first : nullptr, list.first, where);
        if (!first) return;
        const std::optional<int> second =
            !list.second.empty() ? numberOf(m.found[1] ? &m.second : nullptr, list.second, where)
                                 : std::optional<int>(0);
        if (!second) return;
        const NameKey key{list.kind, *first, *second};
        const auto thing = [&] { return where() + "（" + keyText(key) + "）"; };
        if (!isValidKey(key))
            return problem(NamesProblemKind::NoSuchThing, thing() + "：没有这个编号");
        if (!checkText(m, 2, "name", entry.name, thing) ||
            !checkText(m, 3, "note", entry.note, thing))
            return;
        if (m.found[4]) {
            if (m.isText[4]) entry.fingerprint = parseFingerprint(m.fingerprint);
            if (!entry.fingerprint)
                return problem(
                    NamesProblemKind::BadFingerprint,
                    thing() + "：fingerprint 应当是 " + FingerprintPrefix + " 和 16 位十六进制数");
        }
        const bool nothing = entry.name.empty() && entry.note.empty() && entry.unknown.empty();
        if (nothing ? m_result.names.find(key) != nullptr
                    : !m_result.names.add(key, std::move(entry)))
            return problem(NamesProblemKind::Repeated, thing() + "：前面已经命名过，只读了第一个");
    }

    void readMembers(const ListForm& list, NameEntry& entry, EntryMembers& m) {
        m_json.enterObject();
        std::string key;
        while (m_json.nextMember(key)) {
            const int k = knownIndex(list, key);
            if (k < 0) {
                JsonValue::Member& member = entry.unknown.emplace_back();
                member.key = key;
                m_json.readValue(member.value);
                continue;
            }
            const auto at = static_cast<std::size_t>(k);
            if (m.found[at]) {
                if (m.repeated.empty()) m.repeated = key;
                skipValue();
                continue;
            }
            m.found[at] = true;
            readKnown(k, entry, m);
        }
    }

    void readKnown(int k, NameEntry& entry, EntryMembers& m) {
        if (k < 2) {
            m_json.readValue(k == 0 ? m.first : m.second);
            return;
        }
        const auto at = static_cast<std::size_t>(k);
        m.isText[at] = m_json.peek() == JsonValue::Kind::String;
        if (!m.isText[at]) return skipValue();
        m_json.readString(k == 2 ? entry.name : k == 3 ? entry.note : m.fingerprint);
    }

    // 0 and 1 the numbers, 2 the name, 3 the note, 4 a timer's fingerprint; -1 for any other.
    static int knownIndex(const ListForm& list, std::string_view key) {
        using namespace std::string_view_literals;
        if (key == list.first) return 0;
        if (!list.second.empty() && key == list.second) return 1;
        if (key == "name"sv) return 2;
        if (key == "note"sv) return 3;
        if (list.kind == NameKind::Timer && key == "fingerprint"sv) return 4;
        return -1;
    }

    template <typename Where>
    std::optional<int> numberOf(const JsonValue* value, std::string_view key, const Where& where) {
        const std::optional<std::int64_t> n = value ? value->integer() : std::nullopt;
        if (!n) {
            problem(NamesProblemKind::BadEntry,
                    where() + (value ? "：" + std::string(key) + " 不是整数"
                                     : "：缺少 " + std::string(key)));
            return std::nullopt;
        }
        // Far out of range is as wrong as just out of it, and stays an int.
        return static_cast<int>(std::clamp<std::int64_t>(*n, -1, 1000000));
    }

    template <typename Thing>
    bool checkText(const EntryMembers& m, std::size_t at, const char* key, const std::string& text,
                   const Thing& thing) {
        if (!m.found[at]) return true;
        if (!m.isText[at]) {
            problem(NamesProblemKind::BadEntry, thing() + "：" + key + " 不是字符串");
            return false;
        }
        const bool note = at == 3;
        const TextProblem p = note ? noteProblem(text) : nameProblem(text);
        if (p == TextProblem::None) return true;
        problem(NamesProblemKind::BadText, thing() + "：" + textProblemText(p, text, note));
        return false;
    }

    JsonCursor m_json;
    NamesRead m_result;
};

}  // namespace

// As jsonText writes an object below the open levels.
void appendNameEntry(std::string& out, const NameKey& key, const NameEntry& entry) {
    const ListForm& list = nameListForm(key.kind);
    const auto member = [&](std::string_view name, bool first) {
        if (!first) out += ", ";
        out += jsonString(name);
        out += ": ";
    };
    out += '{';
    member(list.first, true);
    out += std::to_string(key.number);
    if (!list.second.empty()) {
        member(list.second, false);
        out += std::to_string(key.sub);
    }
    if (!entry.name.empty()) {
        member("name", false);
        out += jsonString(entry.name);
    }
    if (!entry.note.empty()) {
        member("note", false);
        out += jsonString(entry.note);
    }
    if (entry.fingerprint) {
        member("fingerprint", false);
        out += jsonString(fingerprintText(*entry.fingerprint));
    }
    for (const JsonValue::Member& m : entry.unknown) {
        member(m.key, false);
        appendJson(out, m.value, TextOpenDepth, 3);
    }
    out += '}';
}

const NameListForm& nameListForm(NameKind kind) {
    return Lists[static_cast<std::size_t>(kind)];
}

const NameListForm* nameListOf(std::string_view key) {
    for (const ListForm& list : Lists)
        if (key == list.key) return &list;
    return nullptr;
}

std::string fingerprintText(RecordFingerprint fingerprint) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fingerprint));
    return FingerprintPrefix + std::string(hex);
}

std::optional<RecordFingerprint> parseFingerprint(std::string_view text) {
    const std::string_view prefix = FingerprintPrefix;
    if (text.size() != prefix.size() + 16 || !text.starts_with(prefix)) return std::nullopt;
    RecordFingerprint value = 0;
    for (std::size_t i = prefix.size(); i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return std::nullopt;
        }
        value = value << 4 | static_cast<RecordFingerprint>(digit);
    }
    return value;
}

NamesRead readNamesText(std::string_view text) {
    return NamesReader(text).read();
}

// As jsonText(…, TextOpenDepth) writes the whole as a value, without making that value: the
// lists in the order of their kinds, which is the order of the entries too.
std::string namesText(const Names& names) {
    std::string out = "{\n  \"format\": ";
    out += jsonString(CompanionFormat);
    out += ",\n  \"version\": " + std::to_string(CompanionVersion);
    auto entry = names.entries().begin();
    const auto end = names.entries().end();
    for (const ListForm& list : Lists) {
        out += ",\n  ";
        out += jsonString(list.key);
        out += ": [";
        bool first = true;
        for (; entry != end && entry->first.kind == list.kind; ++entry) {
            out += first ? "\n    " : ",\n    ";
            first = false;
            appendNameEntry(out, entry->first, entry->second);
        }
        out += first ? "]" : "\n  ]";
    }
    for (const JsonValue::Member& m : names.unknown()) {
        out += ",\n  ";
        out += jsonString(m.key);
        out += ": ";
        appendJson(out, m.value, TextOpenDepth, 1);
    }
    out += "\n}\n";
    return out;
}

std::string problemsSummary(const NamesRead& read) {
    constexpr std::size_t Shown = 3;
    std::string text;
    for (std::size_t i = 0; i < read.problems.size() && i < Shown; ++i) {
        if (i > 0) text += "；";
        text += read.problems[i].text;
    }
    if (read.problemCount > Shown) text += " 等 " + std::to_string(read.problemCount) + " 处问题";
    return text;
}
