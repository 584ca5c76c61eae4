#pragma once
// The names a user gives to what the machine knows only by number: each timer (by program and
// slot), the memory tracks (one list for the machine), the recorded segments, the radio stations,
// the zones of each unit, the external devices, the amplifiers and the eight programs, each with
// an optional note. A timer's name remembers the record it named, so that a timer changed
// elsewhere shows that its name may no longer fit. A value, like the Schedule it names; the timer
// file cannot hold it, so it is kept in a companion file beside it.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/JsonValue.h"
#include "schedule/Schedule.h"

enum class NameKind : std::uint8_t {
    Program,
    Timer,
    Track,
    Segment,
    Station,
    Zone,
    Device,
    Amplifier
};

// What a name belongs to. `number` is the program of a program or a timer, the unit (0..15) of
// a zone, and the number of anything else; `sub` is a timer's slot (1..99) or a zone (1..16).
struct NameKey {
    NameKind kind = NameKind::Program;
    int number = 0;
    int sub = 0;
    friend auto operator<=>(const NameKey&, const NameKey&) = default;
};

constexpr int MaxTrackNumber = 999;
constexpr int MaxSegmentNumber = 10;  // what the weekly order plays
constexpr int MaxStationNumber = 99;
constexpr int ZonesPerUnit = 16;
constexpr int DeviceCount = 3;
constexpr int AmplifierPairCount = 2;  // 1: amplifiers 1 and 2, 2: amplifiers 3 and 4

constexpr NameKey programKey(int program) {
    return {NameKind::Program, program, 0};
}
constexpr NameKey timerKey(int program, int slot) {
    return {NameKind::Timer, program, slot};
}
constexpr NameKey trackKey(int track) {
    return {NameKind::Track, track, 0};
}
constexpr NameKey segmentKey(int segment) {
    return {NameKind::Segment, segment, 0};
}
constexpr NameKey stationKey(int station) {
    return {NameKind::Station, station, 0};
}
constexpr NameKey zoneKey(int unit, int zone) {
    return {NameKind::Zone, unit, zone};
}
constexpr NameKey deviceKey(int device) {
    return {NameKind::Device, device, 0};
}
constexpr NameKey amplifierKey(int pair) {
    return {NameKind::Amplifier, pair, 0};
}

// The key names something the machine has: a program 1..8, a timer in slots 1..99, a track
// 1..999, a segment 1..10, a station 1..99, a zone 1..16 of a unit 0..15, a device 1..3 or an
// amplifier pair 1..2.
bool isValidKey(const NameKey& key);
// As the editor shows the thing: "程序 1 定时 07", "曲目 012", "录音段落 2", "电台 05",
// "从机 00 分区3", "外设1", "功放1/2", "程序 2".
std::string keyText(const NameKey& key);
// The editor's caption of a zone: "分区1" .. "分区9", then "分区A" .. "分区G"; a zone that no
// unit has by its number.
std::string zoneLabel(int zone);

// A fingerprint of a record's 64 bytes (64-bit FNV-1a): equal records give equal ones, and a
// change of any byte almost surely another.
using RecordFingerprint = std::uint64_t;
RecordFingerprint recordFingerprint(const std::uint8_t* record);

struct NameEntry {
    std::string name;
    std::string note;
    // A timer's: the record it named when it was last given or carried along; nullopt when it
    // never was (a name written by hand into the file).
    std::optional<RecordFingerprint> fingerprint;
    // The members of the entry in the file that this version does not know, written back as read.
    JsonValue::Members unknown;
    friend bool operator==(const NameEntry&, const NameEntry&) = default;
};

// What the editor shows beside a timer's name that may no longer describe the timer.
constexpr const char* StaleNameText = "名称可能已过时";

// The record in the slot is not the one the name was given to: changed elsewhere, or never
// taken.
bool isStaleName(const NameEntry& entry, const Schedule& schedule, int program, int slot);

class Names final {
public:
    const std::map<NameKey, NameEntry>& entries() const { return m_entries; }
    const NameEntry* find(const NameKey& key) const;
    // The name, empty when there is none.
    std::string nameOf(const NameKey& key) const;
    // Replaces what the key had. An entry without name, note or unknown members is no entry:
    // setting one removes the key.
    void set(const NameKey& key, NameEntry entry);
    // Only for a key that has no entry yet: false, and nothing changed, for one that has. Cheap
    // for keys in ascending order, as a file holds them.
    bool add(const NameKey& key, NameEntry entry);
    void remove(const NameKey& key);
    // Members of the file's top level that this version does not know, written back as read:
    // what a later version keeps there, such as a year plan.
    const JsonValue::Members& unknown() const { return m_unknown; }
    JsonValue::Members& unknown() { return m_unknown; }
    bool empty() const { return m_entries.empty() && m_unknown.empty(); }
    friend bool operator==(const Names&, const Names&) = default;

private:
    std::map<NameKey, NameEntry> m_entries;
    JsonValue::Members m_unknown;
};

// Characters, not bytes: a name fits a box and a list cell, a note a few lines.
constexpr std::size_t MaxNameLength = 100;
constexpr std::size_t MaxNoteLength = 1000;

enum class TextProblem : std::uint8_t { None, NotUtf8, TooLong, ControlCharacter };
// A name is one line of well-formed UTF-8 without control characters, at most MaxNameLength
// characters; a note may break lines ("\n") and holds at most MaxNoteLength.
TextProblem nameProblem(std::string_view name);
TextProblem noteProblem(std::string_view note);
// "名称太长（100000 个字符，最多 100 个）", "名称含有控制字符", "名称不是有效的 UTF-8";
// what is "备注" for a note.
std::string textProblemText(TextProblem problem, std::string_view text, bool note);
