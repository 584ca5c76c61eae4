#include "names/Names.h"

#include <utility>

#include "platform/TextFormat.h"
#include "platform/Utf8.h"

namespace {

bool within(int n, int lowest, int highest) {
    return n >= lowest && n <= highest;
}

}  // namespace

std::string zoneLabel(int zone) {
    if (zone < 10 || zone > ZonesPerUnit) return "分区" + std::to_string(zone);
    return std::string("分区") + static_cast<char>('A' + zone - 10);
}

bool isValidKey(const NameKey& key) {
    const bool noSub = key.sub == 0;
    switch (key.kind) {
        case NameKind::Program:
            return noSub && within(key.number, 1, ProgramCount);
        case NameKind::Timer:
            return within(key.number, 1, ProgramCount) && within(key.sub, 1, TimersPerProgram);
        case NameKind::Track:
            return noSub && within(key.number, 1, MaxTrackNumber);
        case NameKind::Segment:
            return noSub && within(key.number, 1, MaxSegmentNumber);
        case NameKind::Station:
            return noSub && within(key.number, 1, MaxStationNumber);
        case NameKind::Zone:
            return within(key.number, 0, static_cast<int>(ZoneUnitCount) - 1) &&
                   within(key.sub, 1, ZonesPerUnit);
        case NameKind::Device:
            return noSub && within(key.number, 1, DeviceCount);
        case NameKind::Amplifier:
            return noSub && within(key.number, 1, AmplifierPairCount);
    }
    return false;
}

std::string keyText(const NameKey& key) {
    const std::string n = std::to_string(key.number);
    switch (key.kind) {
        case NameKind::Program:
            return "程序 " + n;
        case NameKind::Timer:
            return "程序 " + n + " 定时 " + twoDigits(key.sub);
        case NameKind::Track:
            return "曲目 " + threeDigits(key.number);
        case NameKind::Segment:
            return "录音段落 " + n;
        case NameKind::Station:
            return "电台 " + twoDigits(key.number);
        case NameKind::Zone:
            return "从机 " + twoDigits(key.number) + " " + zoneLabel(key.sub);
        case NameKind::Device:
            return "外设" + n;
        case NameKind::Amplifier:
            return key.number == 1 ? "功放1/2" : "功放3/4";
    }
    return n;
}

RecordFingerprint recordFingerprint(const std::uint8_t* record) {
    RecordFingerprint hash = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < RecordSize; ++i) {
        hash ^= record[i];
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

bool isStaleName(const NameEntry& entry, const Schedule& schedule, int program, int slot) {
    return !entry.fingerprint ||
           *entry.fingerprint != recordFingerprint(schedule.record(program, slot));
}

const NameEntry* Names::find(const NameKey& key) const {
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

std::string Names::nameOf(const NameKey& key) const {
    const NameEntry* entry = find(key);
    return entry ? entry->name : std::string();
}

void Names::set(const NameKey& key, NameEntry entry) {
    if (entry.name.empty() && entry.note.empty() && entry.unknown.empty()) {
        m_entries.erase(key);
        return;
    }
    // Read in order, most keys come last: the hint makes their insertion cheap.
    m_entries.insert_or_assign(m_entries.end(), key, std::move(entry));
}

bool Names::add(const NameKey& key, NameEntry entry) {
    const std::size_t before = m_entries.size();
    m_entries.emplace_hint(m_entries.end(), key, std::move(entry));
    return m_entries.size() > before;
}

void Names::remove(const NameKey& key) {
    m_entries.erase(key);
}

namespace {

// One pass; the three-byte characters of CJK text, most of what names hold, checked inline.
TextProblem textProblem(std::string_view text, std::size_t longest, bool linesAllowed) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xE1 && c <= 0xEC && i + 2 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) & 0xC0) == 0x80) {
            i += 3;
            continue;
        }
        const std::size_t n = utf8SequenceLength(text, i);
        if (n == 0) return TextProblem::NotUtf8;
        if (isControlCharacter(text, i) && !(linesAllowed && c == '\n'))
            return TextProblem::ControlCharacter;
        i += n;
    }
    return characters > longest ? TextProblem::TooLong : TextProblem::None;
}

}  // namespace

TextProblem nameProblem(std::string_view name) {
    return textProblem(name, MaxNameLength, false);
}

TextProblem noteProblem(std::string_view note) {
    return textProblem(note, MaxNoteLength, true);
}

std::string textProblemText(TextProblem problem, std::string_view text, bool note) {
    const std::string what = note ? "备注" : "名称";
    switch (problem) {
        case TextProblem::None:
            return {};
        case TextProblem::NotUtf8:
            return what + "不是有效的 UTF-8";
        case TextProblem::ControlCharacter:
            return what + "含有控制字符";
        case TextProblem::TooLong:
            return what + "太长（" + std::to_string(utf8Length(text)) + " 个字符，最多 " +
                   std::to_string(note ? MaxNoteLength : MaxNameLength) + " 个）";
    }
    return {};
}
