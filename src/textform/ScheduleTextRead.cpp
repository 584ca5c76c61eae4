// The timer file a document describes, every value checked with the place it stands in.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>

#include "schedule/Schedule.h"
#include "schedule/TimerFile.h"
#include "textform/ScheduleText.h"
#include "textform/TextNames.h"
#include "textform/TextTimer.h"
#include "textform/TextWords.h"

namespace {

namespace Key = TextKey;
using Keys = std::initializer_list<const char*>;

// The keys allowed at the top level. checkObject refuses a key missing from its list, so a key
// added to the format must be added to its list here as well as to the code that reads it.
const Keys DocumentKeys = {Key::Format,   Key::Version, Key::RunProgram, Key::RunProgramByte,
                           Key::Programs, Key::Gaps,    Key::Tail,       Key::Names};
const Keys ProgramKeys = {Key::Program, Key::Name, Key::Note, Key::Timers, Key::OtherSlots};
// The keys of every timer type together, so checkObject alone would let a radio timer carry
// "tracks". onlyFor narrows this down once the type is known.
const Keys TimerKeys = {Key::Slot,      Key::Number,  Key::Name,    Key::Note,      Key::Type,
                        Key::Start,     Key::End,     Key::Period,  Key::Days,      Key::Tracks,
                        Key::Range,     Key::Random,  Key::Segment, Key::Station,   Key::Zones,
                        Key::UnitZones, Key::Devices, Key::Amps,    Key::OtherBytes};
const Keys SlotKeys = {Key::Slot, Key::Bytes};
const Keys GapKeys = {Key::Sector, Key::Bytes};
const Keys UnitKeys = {Key::Unit, Key::Zones};

// What is left of a sector after its record data; readGaps takes at most this many bytes, so a gap
// cannot run into the next sector.
constexpr int GapSize = SectorSize - SectorDataSize;

std::string quoted(std::string_view key) {
    return "“" + std::string(key) + "”";
}

// "8:00", "08:00", "08:00:00".
std::optional<int> clockSecondsOf(std::string_view text) {
    // Hours, minutes and seconds. A field the text leaves out stays 0, so "8:00" and "08:00:00"
    // give the same value.
    int fields[3] = {0, 0, 0};
    int count = 0;
    std::size_t at = 0;
    while (count < 3) {
        std::size_t digits = 0;
        while (at + digits < text.size() && text[at + digits] >= '0' && text[at + digits] <= '9')
            ++digits;
        // Only the hour may have a single digit: "8:05" passes, "8:5" does not. The limit of two
        // digits also keeps the sum below from overflowing.
        if (digits == 0 || digits > 2 || (count > 0 && digits != 2)) return std::nullopt;
        for (std::size_t i = 0; i < digits; ++i)
            fields[count] = fields[count] * 10 + (text[at + i] - '0');
        at += digits;
        ++count;
        if (at == text.size()) break;
        if (text[at++] != ':') return std::nullopt;
    }
    if (at != text.size() || count < 2) return std::nullopt;
    // The hour stops at 23, so "24:00" is refused and the largest result is 86399, for 23:59:59.
    if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return std::nullopt;
    // Seconds since midnight: "8:30" gives (8 * 60 + 30) * 60 + 0 = 30600.
    return (fields[0] * 60 + fields[1]) * 60 + fields[2];
}

// Walks the parsed document once and fills a Schedule, the file's bytes and the names. The reading
// methods return false as soon as something is refused, after fail has recorded why, so they can
// be chained with && and || and the first refusal ends the walk. A value is written to its out
// parameter only once it has passed its checks, except for sets, which are built up item by item.
class DocumentReader final {
public:
    // Keeps only a view of the text, which must outlive the reader: fail needs it to turn an
    // offset into a place.
    explicit DocumentReader(std::string_view text) : m_text(text) {}

    // Parses first, then reads the document into two targets: timer records go into a Schedule,
    // while the run-program byte, gaps and tail go straight into the file. The records are merged
    // into the file at the end. On failure bytes stays empty and only error is set.
    BuiltFile read() {
        BuiltFile built;
        JsonRead json = readJson(m_text);
        if (!json.value) {
            built.error = json.error;
            return built;
        }
        // Starts at the regular size and all zero, so a gap the document does not mention is
        // already right.
        std::string file(TimerFileSize, '\0');
        Schedule schedule;
        // Must come before reading, because readSlots overwrites only the slots the document
        // names.
        schedule.clear();
        if (!readDocument(*json.value, schedule, file)) {
            // Dereferenced without a check: each path that returns false must have gone through
            // fail or m_failure first.
            built.error = *m_error;
            return built;
        }
        // The schedule's image holds the sectors' data back to back, the file spaces them
        // SectorSize apart. Copying only SectorDataSize bytes per sector leaves the gaps that
        // readGaps wrote as they are.
        for (int k = 0; k < SectorCount; ++k)
            std::copy_n(schedule.image().data() + k * SectorDataSize, SectorDataSize,
                        file.begin() + k * SectorSize);
        built.bytes = std::move(file);
        // Without this test a text that says no names would hand back an empty set of names
        // instead of none, and a caller could not tell the two apart.
        if (m_saysNames) built.names = std::move(m_names);
        return built;
    }

private:
    bool fail(std::size_t at, std::string why) {
        // The first error stays; later calls change nothing. Callers may therefore call fail again
        // on the way out without hiding the original cause.
        if (!m_error) m_error = jsonErrorAt(m_text, at, std::move(why));
        return false;
    }

    // The name and note said beside a program or timer; named the record when it is a timer's.
    bool besideName(const JsonValue& object, const NameKey& key, const Schedule& schedule) {
        // Returning before the key is checked matters: a program or timer without a name is not
        // held to the limits that apply to named ones.
        if (!object.find(Key::Name) && !object.find(Key::Note)) return true;
        m_saysNames = true;
        NameEntry entry;
        if (!readNameFields(object, entry, m_failure)) return false;
        if (!isValidKey(key))
            return fail(object.sourceOffset(),
                        keyText(key) + " 不能命名：编辑器只打开第 1 至 99 条");
        // Taken from the record as it stands in the schedule, so the timer must already be encoded
        // there. Called earlier, this would describe the erased slot.
        if (key.kind == NameKind::Timer)
            entry.fingerprint = recordFingerprint(schedule.record(key.number, key.sub));
        return addBesideName(m_names, key, std::move(entry), object.sourceOffset(), m_failure);
    }

    bool readNames(const JsonValue& document) {
        const JsonValue* names = document.find(Key::Names);
        if (!names) return true;
        // Set even when the member turns out to be empty, so that an empty "names" still yields a
        // set of names.
        m_saysNames = true;
        // Reads into the same m_names that besideName has filled, as readDocument runs
        // readPrograms first.
        return readNamesMember(*names, m_names, m_failure);
    }

    // An object whose keys are all known, each given once.
    bool checkObject(const JsonValue& value, Keys known, const char* what) {
        if (!value.isObject())
            return fail(value.sourceOffset(), std::string(what) + "应当是对象 {…}");
        // Views of keys that the document owns; it outlives this call, so nothing is copied.
        std::set<std::string_view> seen;
        for (const JsonValue::Member& m : value.members()) {
            // Refused rather than skipped, so that a misspelt key does not silently leave a
            // default in place.
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return m.key == k; }))
                return fail(m.keySourceOffset, "不认识的键" + quoted(m.key));
            if (!seen.insert(m.key).second)
                return fail(m.keySourceOffset, "键" + quoted(m.key) + "重复");
        }
        return true;
    }

    bool required(const JsonValue& object, const char* key, const JsonValue*& value) {
        // On success value points into the parsed document and is valid only as long as that is. A
        // missing key has no place of its own, so the error points at the object.
        value = object.find(key);
        return value || fail(object.sourceOffset(), "缺少键" + quoted(key));
    }

    bool integerIn(const JsonValue& value, const char* key, std::int64_t low, std::int64_t high,
                   std::int64_t& out) {
        const auto n = value.integer();
        if (value.kind() != JsonValue::Kind::Number || !n)
            return fail(value.sourceOffset(), quoted(key) + "应当是整数");
        // Both ends are allowed. The caller picks bounds that its target type can hold, since the
        // results are narrowed with casts that check nothing.
        if (*n < low || *n > high)
            return fail(value.sourceOffset(), quoted(key) + "应在 " + std::to_string(low) + " 至 " +
                                                  std::to_string(high) + " 之间");
        out = *n;
        return true;
    }

    template <typename T>
    bool optionalInteger(const JsonValue& object, const char* key, std::int64_t low,
                         std::int64_t high, T& out) {
        const JsonValue* v = object.find(key);
        // A missing key leaves out untouched, so the value the caller put there beforehand is the
        // default.
        if (!v) return true;
        std::int64_t n = 0;
        if (!integerIn(*v, key, low, high, n)) return false;
        out = static_cast<T>(n);
        return true;
    }

    bool text(const JsonValue& value, const char* key, std::string_view& out) {
        if (!value.isString()) return fail(value.sourceOffset(), quoted(key) + "应当是字符串");
        // A view into the document's own string, not a copy; it must not be kept longer than the
        // document.
        out = value.text();
        return true;
    }

    bool truth(const JsonValue& object, const char* key, bool& out) {
        const JsonValue* v = object.find(key);
        // As in optionalInteger, the caller's value stands when the key is missing; readTimes
        // relies on this for "period".
        if (!v) return true;
        if (v->kind() != JsonValue::Kind::Bool)
            return fail(v->sourceOffset(), quoted(key) + "应当是 true 或 false");
        out = v->boolValue();
        return true;
    }

    bool array(const JsonValue& value, const char* key) {
        return value.isArray() || fail(value.sourceOffset(), quoted(key) + "应当是数组 […]");
    }

    // Numbers 1..count, each once, as bits.
    bool numberSet(const JsonValue& value, const char* key, int count, std::uint32_t& bits) {
        if (!array(value, key)) return false;
        // Cleared first, so an empty array means none, unlike a missing key, for which callers
        // keep their default.
        bits = 0;
        for (const JsonValue& item : value.items()) {
            std::int64_t n = 0;
            if (!integerIn(item, key, 1, count, n)) return false;
            // Number n becomes bit n - 1: [1, 3] gives 1 | 4 = 5. The count must not exceed 32,
            // the width of bits; the callers pass 16 at most.
            const std::uint32_t bit = 1u << (n - 1);
            if (bits & bit)
                return fail(item.sourceOffset(),
                            quoted(key) + "中的 " + std::to_string(n) + " 重复");
            bits |= bit;
        }
        return true;
    }

    bool hexBytes(const JsonValue& value, const char* key, std::size_t most, std::string& out) {
        std::string_view hex;
        if (!text(value, key, hex)) return false;
        auto bytes = bytesOfHex(hex);
        if (!bytes)
            return fail(value.sourceOffset(), quoted(key) + "应当是十六进制的字节，每字节两位");
        // readTail passes npos for most, which no size exceeds, so the tail has no limit here.
        if (bytes->size() > most)
            return fail(value.sourceOffset(), quoted(key) + "最多 " + std::to_string(most) +
                                                  " 字节，这里有 " + std::to_string(bytes->size()) +
                                                  " 字节");
        out = std::move(*bytes);
        return true;
    }

    bool readDocument(const JsonValue& document, Schedule& schedule, std::string& file) {
        if (!checkObject(document, DocumentKeys, "文档")) return false;
        const JsonValue *format = nullptr, *version = nullptr;
        std::string_view name;
        if (!required(document, Key::Format, format) || !text(*format, Key::Format, name))
            return false;
        if (name != TextFormatName)
            return fail(format->sourceOffset(),
                        quoted(Key::Format) + "应为" + quoted(TextFormatName));
        // Only checked, not used afterwards: each version from 1 to TextFormatVersion is read the
        // same way.
        std::int64_t v = 0;
        if (!required(document, Key::Version, version) ||
            !integerIn(*version, Key::Version, 1, TextFormatVersion, v))
            return false;
        std::uint8_t runProgram = 1;
        if (!optionalInteger(document, Key::RunProgram, 1, ProgramCount, runProgram)) return false;
        // The stored byte starts as the run program and "runProgramByte" overrides it. With
        // "runProgram" 3 alone the file gets 3; with "runProgramByte" 0 beside it, 0. The byte may
        // take values that "runProgram" refuses, which lets an odd stored byte survive.
        std::uint8_t stored = runProgram;
        if (!optionalInteger(document, Key::RunProgramByte, 0, 255, stored)) return false;
        file[RunProgramOffset] = static_cast<char>(stored);
        // Programs come before names, so names said beside a timer are in m_names when "names" is
        // read. The tail lengthens the file; the other steps write at fixed offsets.
        return readPrograms(document, schedule) && readNames(document) &&
               readGaps(document, file) && readTail(document, file);
    }

    bool readPrograms(const JsonValue& document, Schedule& schedule) {
        const JsonValue* programs = document.find(Key::Programs);
        if (!programs) return true;
        if (!array(*programs, Key::Programs)) return false;
        std::set<std::int64_t> seen;
        for (const JsonValue& program : programs->items()) {
            if (!checkObject(program, ProgramKeys, "程序")) return false;
            const JsonValue* number = nullptr;
            std::int64_t p = 0;
            if (!required(program, Key::Program, number) ||
                !integerIn(*number, Key::Program, 1, ProgramCount, p))
                return false;
            if (!seen.insert(p).second)
                return fail(number->sourceOffset(), "程序 " + std::to_string(p) + " 重复");
            // The slots are read and encoded before the program's own name is taken.
            if (!readSlots(program, static_cast<int>(p), schedule) ||
                !besideName(program, programKey(static_cast<int>(p)), schedule))
                return false;
        }
        return true;
    }

    bool readSlots(const JsonValue& program, int p, Schedule& schedule) {
        // One set for "timers" and "otherSlots" together, so a slot listed in both is refused
        // instead of the later one overwriting the earlier.
        std::set<std::int64_t> slots;
        const auto slotOf = [&](const JsonValue& entry, std::int64_t& slot) {
            const JsonValue* value = nullptr;
            if (!required(entry, Key::Slot, value) ||
                !integerIn(*value, Key::Slot, 1, SlotsPerProgram, slot))
                return false;
            return slots.insert(slot).second ||
                   fail(value->sourceOffset(),
                        "程序 " + std::to_string(p) + " 的定时 " + std::to_string(slot) + " 重复");
        };
        if (const JsonValue* timers = program.find(Key::Timers)) {
            if (!array(*timers, Key::Timers)) return false;
            for (const JsonValue& entry : timers->items()) {
                std::int64_t slot = 0;
                // New for each entry, so nothing from the previous timer leaks into the fields
                // this one leaves out.
                TextTimer timer;
                // The slot has to be read before the timer, because it is the default for the
                // timer's number.
                if (!checkObject(entry, TimerKeys, "定时") || !slotOf(entry, slot) ||
                    !readTimer(entry, static_cast<int>(slot), timer))
                    return false;
                // Writes into the schedule's record in place. It must precede besideName, which
                // fingerprints that record.
                encodeTextTimer(timer, schedule.record(p, static_cast<int>(slot)));
                if (!besideName(entry, timerKey(p, static_cast<int>(slot)), schedule)) return false;
            }
        }
        if (const JsonValue* others = program.find(Key::OtherSlots)) {
            if (!array(*others, Key::OtherSlots)) return false;
            for (const JsonValue& entry : others->items()) {
                std::int64_t slot = 0;
                std::string bytes;
                const JsonValue* hex = nullptr;
                if (!checkObject(entry, SlotKeys, "序号") || !slotOf(entry, slot) ||
                    !required(entry, Key::Bytes, hex) ||
                    !hexBytes(*hex, Key::Bytes, RecordSize, bytes))
                    return false;
                // hexBytes has already refused more than RecordSize bytes; this refuses fewer,
                // since a short record would leave the rest of the slot erased without a word.
                if (bytes.size() != RecordSize)
                    return fail(hex->sourceOffset(), quoted(Key::Bytes) + "应当正好是 64 字节");
                std::copy(bytes.begin(), bytes.end(), schedule.record(p, static_cast<int>(slot)));
            }
        }
        return true;
    }

    bool readTimer(const JsonValue& o, int slot, TextTimer& t) {
        t.slot = slot;
        // Set before "number" is read, so a timer without one takes its slot's number.
        t.number = static_cast<std::uint8_t>(slot);
        const JsonValue* type = nullptr;
        std::string_view word;
        if (!optionalInteger(o, Key::Number, 1, 254, t.number) || !required(o, Key::Type, type) ||
            !text(*type, Key::Type, word))
            return false;
        const auto timerType = typeOfWord(word);
        if (!timerType)
            return fail(type->sourceOffset(),
                        quoted(Key::Type) + "应是 tracks、device、segment 或 radio");
        // Must be set before readContent, where onlyFor compares against it.
        t.type = *timerType;
        return readTimes(o, t) && readContent(o, t) && readOutputs(o, t) && readOtherBytes(o, t);
    }

    bool clock(const JsonValue& value, const char* key, std::optional<int>& out) {
        if (value.kind() == JsonValue::Kind::Null) return true;  // bytes that are no time
        std::string_view s;
        if (!text(value, key, s)) return false;
        out = clockSecondsOf(s);
        return out || fail(value.sourceOffset(),
                           quoted(key) + "应是 00:00 至 23:59:59 之间的时间，如 08:00 或 08:00:00");
    }

    bool readTimes(const JsonValue& o, TextTimer& t) {
        const JsonValue* start = nullptr;
        if (!required(o, Key::Start, start) || !clock(*start, Key::Start, t.start)) return false;
        const JsonValue* end = o.find(Key::End);
        // Presence alone counts: "end": null sets hasEnd while the time itself stays unset.
        t.hasEnd = end != nullptr;
        if (end && !clock(*end, Key::End, t.end)) return false;
        // A timer with an end is a period unless the text says otherwise: "period": false keeps
        // the end but clears the flag. The opposite case, true without an end, is refused below.
        t.period = t.hasEnd;
        if (!truth(o, Key::Period, t.period)) return false;
        if (t.period && !t.hasEnd) return fail(o.sourceOffset(), "时段需要" + quoted(Key::End));
        // Without "days" no day is set. Day 1 is the lowest bit, so [1, 7] gives 1 + 64 = 65.
        std::uint32_t days = 0;
        if (const JsonValue* d = o.find(Key::Days); d && !numberSet(*d, Key::Days, 7, days))
            return false;
        t.days = static_cast<std::uint8_t>(days);
        return true;
    }

    // A key of another type's content is a mistake, not something to ignore.
    bool onlyFor(const JsonValue& o, const char* key, TimerType type, const TextTimer& t) {
        const JsonValue* v = o.find(key);
        if (!v || t.type == type) return true;
        // find gives only the value, so the members are searched again for the offset of the key,
        // which is where the error should point.
        for (const JsonValue::Member& m : o.members())
            if (m.key == key)
                return fail(m.keySourceOffset,
                            quoted(key) + "只用于类型为 " + *typeWord(type) + " 的定时");
        return true;
    }

    bool readTracks(const JsonValue& o, TextTimer& t) {
        const JsonValue* tracks = o.find(Key::Tracks);
        const JsonValue* range = o.find(Key::Range);
        if (tracks && range) return fail(range->sourceOffset(), "“tracks”与“range”只能有一个");
        if (tracks) {
            if (!array(*tracks, Key::Tracks)) return false;
            if (tracks->items().size() > TrackCount)
                return fail(tracks->sourceOffset(), "“tracks”最多 10 个曲目号");
            for (const JsonValue& item : tracks->items()) {
                std::int64_t n = 0;
                if (!integerIn(item, Key::Tracks, 0, 65535, n)) return false;
                t.tracks.push_back(static_cast<std::uint16_t>(n));
            }
        }
        if (range) {
            // When the value is no array, array has already recorded that; this second fail then
            // only returns false and the first message stays. The size test also guards the two
            // indexed reads below.
            if (!array(*range, Key::Range) || range->items().size() != 2)
                return fail(range->sourceOffset(), "“range”应是 [第一首, 最后一首]");
            std::int64_t first = 0, last = 0;
            if (!integerIn(range->items()[0], Key::Range, 0, 65535, first) ||
                !integerIn(range->items()[1], Key::Range, 0, 65535, last))
                return false;
            t.range = true;
            t.firstTrack = static_cast<std::uint16_t>(first);
            t.lastTrack = static_cast<std::uint16_t>(last);
        }
        return truth(o, Key::Random, t.random);
    }

    bool readContent(const JsonValue& o, TextTimer& t) {
        // These checks come before any content is read, so a misplaced key is reported as such and
        // not for the form of its value.
        if (!onlyFor(o, Key::Tracks, TimerType::Tracks, t) ||
            !onlyFor(o, Key::Range, TimerType::Tracks, t) ||
            !onlyFor(o, Key::Random, TimerType::Tracks, t) ||
            !onlyFor(o, Key::Segment, TimerType::Segment, t) ||
            !onlyFor(o, Key::Station, TimerType::Radio, t))
            return false;
        // Can run for every type: a key that belongs to another type is known to be absent by now,
        // so its reader leaves the default alone.
        return readTracks(o, t) && optionalInteger(o, Key::Segment, 0, 255, t.segment) &&
               optionalInteger(o, Key::Station, 0, 255, t.station);
    }

    bool readUnitZones(const JsonValue& units, TextTimer& t) {
        if (!array(units, Key::UnitZones)) return false;
        std::set<std::int64_t> seen;
        for (const JsonValue& entry : units.items()) {
            const JsonValue *unit = nullptr, *zones = nullptr;
            std::int64_t u = 0;
            std::uint32_t bits = 0;
            // Unit 0 is not accepted here because element 0 of zones is filled from the timer's
            // own "zones" in readOutputs. The upper bound keeps u within the array it indexes
            // below.
            if (!checkObject(entry, UnitKeys, "从机的分区") || !required(entry, Key::Unit, unit) ||
                !integerIn(*unit, Key::Unit, 1, ZoneUnitCount - 1, u) ||
                !required(entry, Key::Zones, zones) || !numberSet(*zones, Key::Zones, 16, bits))
                return false;
            if (!seen.insert(u).second)
                return fail(unit->sourceOffset(), "从机 " + std::to_string(u) + " 重复");
            t.zones[static_cast<std::size_t>(u)] = static_cast<std::uint16_t>(bits);
        }
        return true;
    }

    bool readAmps(const JsonValue& amps, TextTimer& t) {
        if (!array(amps, Key::Amps)) return false;
        // A given list replaces the default, so "amps": [] means none.
        t.amps = 0;
        for (const JsonValue& item : amps.items()) {
            std::string_view word;
            if (!text(item, Key::Amps, word)) return false;
            int pair = -1;
            // The word's index in AmpWords is its bit: index 0 sets 1, index 1 sets 2, and both
            // together give 3.
            for (int i = 0; i < 2; ++i)
                if (word == AmpWords[i]) pair = i;
            if (pair < 0) return fail(item.sourceOffset(), "“amps”的值应是 \"1/2\" 或 \"3/4\"");
            if (t.amps & (1 << pair))
                return fail(item.sourceOffset(), "“amps”中的 " + std::string(word) + " 重复");
            t.amps = static_cast<std::uint8_t>(t.amps | 1 << pair);
        }
        return true;
    }

    bool readOutputs(const JsonValue& o, TextTimer& t) {
        // Shared by zones and devices; numberSet clears it each time, so no bits carry over.
        std::uint32_t bits = 0;
        if (const JsonValue* z = o.find(Key::Zones)) {
            if (!numberSet(*z, Key::Zones, 16, bits)) return false;
            t.zones[0] = static_cast<std::uint16_t>(bits);
        }
        if (const JsonValue* u = o.find(Key::UnitZones); u && !readUnitZones(*u, t)) return false;
        if (const JsonValue* d = o.find(Key::Devices)) {
            if (!numberSet(*d, Key::Devices, 3, bits)) return false;
            t.devices = static_cast<std::uint8_t>(bits);
        }
        const JsonValue* amps = o.find(Key::Amps);
        return !amps || readAmps(*amps, t);
    }

    bool readOtherBytes(const JsonValue& o, TextTimer& t) {
        const JsonValue* other = o.find(Key::OtherBytes);
        if (!other) return true;
        if (!other->isObject())
            return fail(other->sourceOffset(), "“otherBytes”应当是对象 {\"偏移\": \"0x00\"}");
        // Holds numbers, not key texts: "5" and "05" are different keys but the same offset, and
        // the second is refused.
        std::set<int> seen;
        for (const JsonValue::Member& m : other->members()) {
            int offset = -1;
            // At most two characters, all digits, so stoi can neither throw nor overflow. What
            // passes, such as "64", may still lie beyond the record and is refused next.
            if (!m.key.empty() && m.key.size() <= 2 &&
                std::all_of(m.key.begin(), m.key.end(),
                            [](char c) { return c >= '0' && c <= '9'; }))
                offset = std::stoi(m.key);
            if (offset < 0 || offset >= static_cast<int>(RecordSize))
                return fail(m.keySourceOffset, "“otherBytes”的键应是 0 至 63 的偏移");
            if (!seen.insert(offset).second)
                return fail(m.keySourceOffset, "偏移 " + m.key + " 重复");
            std::string_view byte;
            if (!text(m.value, Key::OtherBytes, byte)) return false;
            // Exactly "0x" and two hex digits, which is one byte, so reading element 0 below is
            // within bounds.
            const auto value = byte.size() == 4 && byte.starts_with("0x")
                                   ? bytesOfHex(byte.substr(2))
                                   : std::nullopt;
            if (!value) return fail(m.value.sourceOffset(), "字节应写成 \"0x00\" 至 \"0xff\"");
            t.otherBytes.emplace_back(offset, static_cast<std::uint8_t>((*value)[0]));
        }
        return true;
    }

    bool readGaps(const JsonValue& document, std::string& file) {
        const JsonValue* gaps = document.find(Key::Gaps);
        if (!gaps) return true;
        if (!array(*gaps, Key::Gaps)) return false;
        std::set<std::int64_t> seen;
        for (const JsonValue& gap : gaps->items()) {
            const JsonValue *sector = nullptr, *hex = nullptr;
            std::int64_t k = 0;
            std::string bytes;
            if (!checkObject(gap, GapKeys, "间隙") || !required(gap, Key::Sector, sector) ||
                !integerIn(*sector, Key::Sector, 0, SectorCount - 1, k) ||
                !required(gap, Key::Bytes, hex) || !hexBytes(*hex, Key::Bytes, GapSize, bytes))
                return false;
            if (!seen.insert(k).second)
                return fail(sector->sourceOffset(), "扇区 " + std::to_string(k) + " 的间隙重复");
            // The gap follows the sector's data. A shorter "bytes" fills only its beginning and
            // the rest stays zero.
            std::copy(bytes.begin(), bytes.end(),
                      file.begin() + static_cast<std::ptrdiff_t>(k * SectorSize + SectorDataSize));
        }
        return true;
    }

    bool readTail(const JsonValue& document, std::string& file) {
        const JsonValue* tail = document.find(Key::Tail);
        if (!tail) return true;
        std::string bytes;
        if (!hexBytes(*tail, Key::Tail, std::string::npos, bytes)) return false;
        // Lands right after the regular size, as nothing before this has changed the file's
        // length.
        file += bytes;
        return true;
    }

    std::string_view m_text;
    std::optional<JsonError> m_error;
    // Lets the name-reading helpers outside this class report through fail, with the same rule
    // that the first error wins. It captures this, so a copied or moved reader would report into
    // the old object.
    const TextFailure m_failure = [this](std::size_t at, std::string why) {
        return fail(at, std::move(why));
    };
    Names m_names;
    bool m_saysNames = false;  // the text holds "names" or a name beside a program or timer
};

}  // namespace

BuiltFile buildFromText(std::string_view text) {
    // The reader is a temporary that lasts for this call; the result owns its bytes and names and
    // does not depend on text.
    return DocumentReader(text).read();
}
