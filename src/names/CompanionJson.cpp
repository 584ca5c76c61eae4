#include "names/CompanionJson.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace {

// One list of the file: its key, what it names, and the members that number its entries.
struct ListForm {
    const char* key;
    NameKind kind;
    const char* first;
    const char* second;  // nullptr for things with one number
};

constexpr std::array<ListForm, 8> Lists{{
    {"programs", NameKind::Program, "number", nullptr},
    {"timers", NameKind::Timer, "program", "slot"},
    {"tracks", NameKind::Track, "number", nullptr},
    {"segments", NameKind::Segment, "number", nullptr},
    {"stations", NameKind::Station, "number", nullptr},
    {"zones", NameKind::Zone, "unit", "zone"},
    {"devices", NameKind::Device, "number", nullptr},
    {"amplifiers", NameKind::Amplifier, "number", nullptr},
}};

constexpr const char* FingerprintPrefix = "fnv1a64:";

std::string fingerprintText(RecordFingerprint fingerprint) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fingerprint));
    return FingerprintPrefix + std::string(hex);
}

std::optional<RecordFingerprint> parseFingerprint(const std::string& text) {
    const std::string_view prefix = FingerprintPrefix;
    if (text.size() != prefix.size() + 16 || text.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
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

std::size_t countOf(const JsonValue& object, std::string_view key) {
    std::size_t n = 0;
    for (const JsonValue::Member& m : object.members())
        if (m.key == key) ++n;
    return n;
}

class NamesReader final {
public:
    NamesRead read(std::string_view text) {
        JsonRead json = readJson(text);
        if (!json.value) {
            const JsonError& e = json.error;
            return unusable(NamesProblemKind::NotJson,
                            "不是有效的 JSON：第 " + std::to_string(e.line) + " 行第 " +
                                std::to_string(e.column) + " 列，" + e.reason);
        }
        JsonValue& root = *json.value;
        if (!root.isObject())
            return unusable(NamesProblemKind::NotNamesFile, "不是名称文件：顶层不是 JSON 对象");
        if (const JsonValue* format = root.find("format");
            format && !(format->isString() && format->text() == CompanionFormat))
            return unusable(NamesProblemKind::NotNamesFile,
                            std::string("不是名称文件：format 不是 \"") + CompanionFormat + "\"");
        const JsonValue* version = root.find("version");
        if (!version) return unusable(NamesProblemKind::NoVersion, "缺少版本号 version");
        const std::optional<std::int64_t> number = version->integer();
        if (!number) return unusable(NamesProblemKind::OtherVersion, "版本号 version 不是整数");
        if (*number != CompanionVersion)
            return unusable(NamesProblemKind::OtherVersion,
                            "版本 " + std::to_string(*number) + " 不是本程序能读的版本（" +
                                std::to_string(CompanionVersion) + "）");
        readMembers(root);
        return std::move(m_result);
    }

private:
    NamesRead unusable(NamesProblemKind kind, std::string text) {
        problem(kind, std::move(text));
        m_result.unusable = true;
        return std::move(m_result);
    }

    void problem(NamesProblemKind kind, std::string text) {
        if (m_result.problems.size() < MaxKeptProblems)
            m_result.problems.push_back({kind, std::move(text)});
        ++m_result.problemCount;
    }

    void readMembers(JsonValue& root) {
        std::array<bool, Lists.size()> seen{};
        bool formatSeen = false, versionSeen = false;
        for (JsonValue::Member& member : root.members()) {
            if (member.key == "format" || member.key == "version") {
                bool& once = member.key == "format" ? formatSeen : versionSeen;
                if (once) problem(NamesProblemKind::Repeated, "键 " + member.key + " 出现了两次");
                once = true;
                continue;
            }
            const ListForm* list = listOf(member.key);
            if (!list) {
                m_result.names.unknown().push_back(std::move(member));
                continue;
            }
            bool& once = seen[static_cast<std::size_t>(list - Lists.data())];
            if (once) {
                problem(NamesProblemKind::Repeated,
                        "键 " + member.key + " 出现了两次，只读了第一个");
                continue;
            }
            once = true;
            readList(*list, member.value);
        }
    }

    static const ListForm* listOf(std::string_view key) {
        for (const ListForm& list : Lists)
            if (key == list.key) return &list;
        return nullptr;
    }

    void readList(const ListForm& list, JsonValue& value) {
        if (!value.isArray()) {
            problem(NamesProblemKind::NotAList, std::string(list.key) + " 不是列表");
            return;
        }
        for (std::size_t i = 0; i < value.items().size(); ++i) readEntry(list, i, value.items()[i]);
    }

    void readEntry(const ListForm& list, std::size_t index, JsonValue& item) {
        const std::string where =
            std::string(list.key) + " 第 " + std::to_string(index + 1) + " 项";
        if (!item.isObject()) return problem(NamesProblemKind::BadEntry, where + "：不是对象");
        for (const char* known : knownKeys(list))
            if (countOf(item, known) > 1)
                return problem(NamesProblemKind::Repeated, where + "：键 " + known + " 出现了两次");
        std::optional<NameKey> key = keyOf(list, item, where);
        if (!key) return;
        const std::string thing = where + "（" + keyText(*key) + "）";
        if (!isValidKey(*key))
            return problem(NamesProblemKind::NoSuchThing, thing + "：没有这个编号");
        NameEntry entry;
        if (!readText(item, "name", thing, false, entry.name) ||
            !readText(item, "note", thing, true, entry.note))
            return;
        if (list.kind == NameKind::Timer && !readFingerprint(item, thing, entry)) return;
        if (m_result.names.find(*key))
            return problem(NamesProblemKind::Repeated, thing + "：前面已经命名过，只读了第一个");
        const std::vector<const char*> known = knownKeys(list);
        for (JsonValue::Member& m : item.members())
            if (!isKnown(known, m.key)) entry.unknown.push_back(std::move(m));
        m_result.names.set(*key, std::move(entry));
    }

    static std::vector<const char*> knownKeys(const ListForm& list) {
        std::vector<const char*> keys{list.first, "name", "note"};
        if (list.second) keys.push_back(list.second);
        if (list.kind == NameKind::Timer) keys.push_back("fingerprint");
        return keys;
    }

    static bool isKnown(const std::vector<const char*>& known, std::string_view key) {
        for (const char* k : known)
            if (key == k) return true;
        return false;
    }

    std::optional<NameKey> keyOf(const ListForm& list, const JsonValue& item,
                                 const std::string& where) {
        const std::optional<int> first = numberOf(item, list.first, where);
        if (!first) return std::nullopt;
        int second = 0;
        if (list.second) {
            const std::optional<int> n = numberOf(item, list.second, where);
            if (!n) return std::nullopt;
            second = *n;
        }
        return NameKey{list.kind, *first, second};
    }

    std::optional<int> numberOf(const JsonValue& item, const char* key, const std::string& where) {
        const JsonValue* value = item.find(key);
        const std::optional<std::int64_t> n = value ? value->integer() : std::nullopt;
        if (!n) {
            problem(NamesProblemKind::BadEntry,
                    where + "：" + key + (value ? " 不是整数" : " 缺少"));
            return std::nullopt;
        }
        // Far out of range is as wrong as just out of it, and stays an int.
        return static_cast<int>(std::clamp<std::int64_t>(*n, -1, 1000000));
    }

    bool readText(const JsonValue& item, const char* key, const std::string& thing, bool note,
                  std::string& out) {
        const JsonValue* value = item.find(key);
        if (!value) return true;
        if (!value->isString()) {
            problem(NamesProblemKind::BadEntry, thing + "：" + key + " 不是字符串");
            return false;
        }
        const TextProblem p = note ? noteProblem(value->text()) : nameProblem(value->text());
        if (p != TextProblem::None) {
            problem(NamesProblemKind::BadText,
                    thing + "：" + textProblemText(p, value->text(), note));
            return false;
        }
        out = value->text();
        return true;
    }

    bool readFingerprint(const JsonValue& item, const std::string& thing, NameEntry& entry) {
        const JsonValue* value = item.find("fingerprint");
        if (!value) return true;
        if (value->isString()) entry.fingerprint = parseFingerprint(value->text());
        if (!entry.fingerprint)
            problem(NamesProblemKind::BadFingerprint, thing + std::string("：fingerprint 应当是 ") +
                                                          FingerprintPrefix +
                                                          " 和 16 位十六进制数");
        return entry.fingerprint.has_value();
    }

    NamesRead m_result;
};

JsonValue entryValue(const ListForm& list, const NameKey& key, const NameEntry& entry) {
    JsonValue value = JsonValue::object();
    value.add(list.first, JsonValue::number(key.number));
    if (list.second) value.add(list.second, JsonValue::number(key.sub));
    if (!entry.name.empty()) value.add("name", JsonValue::string(entry.name));
    if (!entry.note.empty()) value.add("note", JsonValue::string(entry.note));
    if (entry.fingerprint)
        value.add("fingerprint", JsonValue::string(fingerprintText(*entry.fingerprint)));
    for (const JsonValue::Member& m : entry.unknown) value.members().push_back(m);
    return value;
}

}  // namespace

NamesRead readNamesText(std::string_view text) {
    return NamesReader().read(text);
}

std::string namesText(const Names& names) {
    std::array<JsonValue, Lists.size()> lists;
    for (JsonValue& list : lists) list = JsonValue::array();
    for (const auto& [key, entry] : names.entries())
        for (std::size_t i = 0; i < Lists.size(); ++i)
            if (Lists[i].kind == key.kind)
                lists[i].items().push_back(entryValue(Lists[i], key, entry));

    JsonValue root = JsonValue::object();
    root.add("format", JsonValue::string(CompanionFormat));
    root.add("version", JsonValue::number(CompanionVersion));
    for (std::size_t i = 0; i < Lists.size(); ++i) root.add(Lists[i].key, std::move(lists[i]));
    for (const JsonValue::Member& m : names.unknown()) root.members().push_back(m);
    // The top and its lists one member a line, so that a change is one line of a diff.
    return jsonText(root, 2);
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
