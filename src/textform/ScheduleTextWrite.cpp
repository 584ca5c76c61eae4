// The document of a timer file: its fields, and the bytes they do not explain.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "schedule/Schedule.h"
#include "schedule/TimerFile.h"
#include "textform/ScheduleText.h"
#include "textform/TextNames.h"
#include "textform/TextTimer.h"
#include "textform/TextWords.h"

namespace {

namespace Key = TextKey;

// Bit n - 1 stands for the number n, so the list comes out ascending: bits 0x05 with count 7 give
// [1, 3]. Bits at or above count are left out without notice, and zero bits still write the key
// with an empty array.
void numbers(JsonWriter& json, const char* key, std::uint32_t bits, int count) {
    json.key(key).beginArray();
    for (int n = 1; n <= count; ++n)
        if (bits & (1u << (n - 1))) json.value(n);
    json.endArray();
}

// Null says that the bytes are no time of day, which is different from leaving the key out;
// textTimerOf then keeps those bytes among the other bytes.
void clockValue(JsonWriter& json, const char* key, const std::optional<int>& seconds) {
    json.key(key);
    if (seconds)
        json.value(clockOf(*seconds));
    else
        json.null();
}

// Only the members that belong to the type are written. Whatever else the record holds in its type
// area reaches the document through otherBytes, so the default case loses nothing.
void content(JsonWriter& json, const TextTimer& t) {
    switch (t.type) {
        case TimerType::Tracks:
            if (t.range) {
                json.key(Key::Range).beginArray().value(t.firstTrack).value(t.lastTrack).endArray();
            } else {
                json.key(Key::Tracks).beginArray();
                // A zero between two tracks is written too, because a track's position in the list
                // is its place in the record.
                for (std::uint16_t track : t.tracks) json.value(track);
                json.endArray();
            }
            if (t.random) json.key(Key::Random).value(true);
            break;
        case TimerType::Segment:
            json.key(Key::Segment).value(t.segment);
            break;
        case TimerType::Radio:
            json.key(Key::Station).value(t.station);
            break;
        default:
            break;
    }
}

void outputs(JsonWriter& json, const TextTimer& t) {
    // The zones of unit 0 are written even when there are none; the other units appear only when
    // they have some.
    numbers(json, Key::Zones, t.zones[0], 16);
    bool units = false;
    for (std::size_t u = 1; u < ZoneUnitCount; ++u) {
        if (!t.zones[u]) continue;
        // The array is opened at the first unit with a zone, so a timer without any has no such
        // key. With zones[2] = 0x0003 alone, the list holds one object with unit 2 and zones [1,
        // 2].
        if (!units) json.key(Key::UnitZones).beginArray();
        units = true;
        json.beginObject().key(Key::Unit).value(static_cast<int>(u));
        numbers(json, Key::Zones, t.zones[u], 16);
        json.endObject();
    }
    if (units) json.endArray();
    // A missing key therefore means all devices, which is also the default in TextTimer, while an
    // empty list means none.
    if (t.devices != AllDevices) numbers(json, Key::Devices, t.devices, 3);
    if (t.amps) {
        json.key(Key::Amps).beginArray();
        for (int pair = 0; pair < 2; ++pair)
            if (t.amps & (1 << pair)) json.value(AmpWords[pair]);
        json.endArray();
    }
}

void nameFields(JsonWriter& json, const NameEntry* entry) {
    if (!entry) return;
    if (!entry->name.empty()) json.key(Key::Name).value(entry->name);
    if (!entry->note.empty()) json.key(Key::Note).value(entry->note);
}

std::string timerLine(const TextTimer& t, const NameEntry* name) {
    JsonWriter json;
    json.beginObject().key(Key::Slot).value(t.slot);
    // The number is said only when it differs from the slot, so a missing number has to be read as
    // the slot's.
    if (t.number != t.slot) json.key(Key::Number).value(t.number);
    nameFields(json, name);
    // typeWord gives nothing outside types 1 to 4, so this dereference needs a record that holds a
    // timer. writeProgram sees to that by sending the records isEmptyRecord accepts to bytesLine
    // instead.
    json.key(Key::Type).value(*typeWord(t.type));
    clockValue(json, Key::Start, t.start);
    if (t.hasEnd) clockValue(json, Key::End, t.end);
    // Said when it is not what the end says: a period has one, a moment none.
    if (t.period != t.hasEnd) json.key(Key::Period).value(t.period);
    numbers(json, Key::Days, t.days, 7);
    content(json, t);
    outputs(json, t);
    // Keys are decimal offsets within the record and values are texts such as "0x0a". They go
    // last, as they are laid over what the fields make.
    if (!t.otherBytes.empty()) {
        json.key(Key::OtherBytes).beginObject();
        for (const auto& [offset, byte] : t.otherBytes)
            json.key(std::to_string(offset)).value(byteText(byte));
        json.endObject();
    }
    return json.endObject().text();
}

std::string bytesLine(const char* key, int number, std::string_view bytes) {
    JsonWriter json;
    return json.beginObject()
        .key(key)
        .value(number)
        .key(Key::Bytes)
        .value(hexOf(bytes))
        .endObject()
        .text();
}

// Tells a slot that is erased throughout, which the document does not mention, from one that holds
// no timer but still has bytes to keep.
bool isErased(const std::uint8_t* record) {
    return std::all_of(record, record + RecordSize, [](std::uint8_t b) { return b == EraseByte; });
}

std::string_view recordBytes(const std::uint8_t* record) {
    return {reinterpret_cast<const char*>(record), RecordSize};
}

// A document of a few levels, opened by hand so that each timer, slot and gap stands on a line
// of its own, written compactly by the JSON writer.
class Document final {
public:
    Document() { m_text = "{"; }

    void member(const char* key, const std::string& valueText) {
        separate(1);
        m_text += jsonString(key) + ": " + valueText;
    }
    // A list at `indent` levels of lines, each already JSON.
    void list(const char* key, const std::vector<std::string>& lines, int indent) {
        separate(indent - 1);
        m_text += jsonString(key) + ": [";
        if (lines.empty()) {
            m_text += "]";
            return;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            m_text += i ? ",\n" : "\n";
            m_text.append(static_cast<std::size_t>(indent) * 2, ' ');
            m_text += lines[i];
        }
        m_text += "\n";
        m_text.append(static_cast<std::size_t>(indent - 1) * 2, ' ');
        m_text += "]";
    }
    void beginPrograms() {
        separate(1);
        m_text += jsonString(Key::Programs) + ": [";
        // Commas between programs have a flag of their own, because m_first is reset inside each
        // program for its members.
        m_firstProgram = true;
    }
    void beginProgram(int program) {
        m_text += m_firstProgram ? "\n    {" : ",\n    {";
        m_firstProgram = false;
        // The program number is the first member after the brace, so separate must not put a comma
        // before it.
        m_first = true;
        separate(3);
        m_text += jsonString(Key::Program) + ": " + std::to_string(program);
    }
    // A member of the program begun last, on a line of its own.
    void programMember(const char* key, const std::string& valueText) {
        separate(3);
        m_text += jsonString(key) + ": " + valueText;
    }
    void endProgram() { m_text += "\n    }"; }
    void endPrograms(bool any) {
        // Without a program the bracket closes on the same line and the value reads [].
        m_text += any ? "\n  ]" : "]";
        m_first = false;
    }
    std::string finish() { return m_text + "\n}\n"; }

private:
    // The separator goes before a member, not after it, so no caller has to know whether another
    // one follows and no comma is left at the end.
    void separate(int indent) {
        m_text += m_first ? "\n" : ",\n";
        m_first = false;
        m_text.append(static_cast<std::size_t>(indent) * 2, ' ');
    }

    std::string m_text;
    bool m_first = true;
    bool m_firstProgram = true;
};

// What the names say beside a program and its timers; nothing for a file without names.
class BesideNames final {
public:
    // The names may be null, in which case both lookups give null. An entry that is refused here
    // is one that listsText writes under "names", since both ask the same sayBeside functions; a
    // change to one side alone would say a name twice or lose it.
    BesideNames(const Names* names, const Schedule& schedule)
        : m_names(names), m_schedule(schedule) {}

    const NameEntry* program(int program) const {
        const NameEntry* entry = find(programKey(program));
        return entry && sayBesideProgram(*entry) ? entry : nullptr;
    }
    const NameEntry* timer(int program, int slot) const {
        const NameEntry* entry = find(timerKey(program, slot));
        return entry && sayBesideTimer(*entry, m_schedule, program, slot) ? entry : nullptr;
    }

private:
    const NameEntry* find(const NameKey& key) const {
        return m_names ? m_names->find(key) : nullptr;
    }
    const Names* m_names;
    const Schedule& m_schedule;
};

// The program's name, its timers and the slots that hold something else; false for an erased
// program without a name.
bool writeProgram(Document& document, const Schedule& schedule, int program,
                  const BesideNames& names) {
    std::vector<std::string> timers, others;
    for (int slot = 1; slot <= SlotsPerProgram; ++slot) {
        const std::uint8_t* record = schedule.record(program, slot);
        if (isErased(record)) continue;
        if (isEmptyRecord(record))
            others.push_back(bytesLine(Key::Slot, slot, recordBytes(record)));
        else
            timers.push_back(timerLine(textTimerOf(record, slot), names.timer(program, slot)));
    }
    const NameEntry* name = names.program(program);
    // A name alone is enough to keep a program in the document; its timers are then an empty list.
    if (timers.empty() && others.empty() && !name) return false;
    document.beginProgram(program);
    if (name && !name->name.empty()) document.programMember(Key::Name, jsonString(name->name));
    if (name && !name->note.empty()) document.programMember(Key::Note, jsonString(name->note));
    document.list(Key::Timers, timers, 4);
    if (!others.empty()) document.list(Key::OtherSlots, others, 4);
    document.endProgram();
    return true;
}

// The gaps that hold anything but zeros, without their trailing zeros.
std::vector<std::string> gapLines(std::string_view file) {
    std::vector<std::string> lines;
    // Each sector is SectorDataSize bytes of data followed by a gap up to SectorSize. Only
    // trailing zeros are cut, so the offsets of the rest hold: a gap of 00 05 00 00 is written as
    // "0005". Sectors count from 0, unlike programs and slots.
    for (int k = 0; k < SectorCount; ++k) {
        std::string_view gap = file.substr(
            static_cast<std::size_t>(k * SectorSize + SectorDataSize), SectorSize - SectorDataSize);
        while (!gap.empty() && gap.back() == '\0') gap.remove_suffix(1);
        if (!gap.empty()) lines.push_back(bytesLine(Key::Sector, k, gap));
    }
    return lines;
}

}  // namespace

// Gives at least TimerFileSize bytes. A file of exactly that size is returned unchanged; a shorter
// or longer one is first read into a schedule, and what the schedule then holds replaces the raw
// data.
std::string keptFileBytes(std::string_view file) {
    if (file.size() == TimerFileSize) return std::string(file);
    Schedule schedule = scheduleBeforeReading();
    const int read = static_cast<int>(std::min<std::size_t>(file.size(), TimerFileSize));
    takeTimerFileBytes(reinterpret_cast<const std::uint8_t*>(file.data()), read, schedule);
    // Gap bytes that a short file does not reach stay zero, and bytes after TimerFileSize in a
    // long one are kept as its tail.
    std::string kept(std::max<std::size_t>(file.size(), TimerFileSize), '\0');
    std::copy(file.begin(), file.end(), kept.begin());
    // This has to follow the raw copy, which it overwrites: the data of each sector comes from the
    // schedule, while the gaps keep the bytes of the file.
    for (int k = 0; k < SectorCount; ++k)
        std::copy_n(schedule.image().data() + k * SectorDataSize, SectorDataSize,
                    kept.begin() + k * SectorSize);
    kept[RunProgramOffset] = static_cast<char>(schedule.runProgram());
    return kept;
}

std::string scheduleText(std::string_view file, const Names* names) {
    // All reading below works on the kept bytes, so it can rely on a full timer file whatever the
    // size of the input.
    const std::string kept = keptFileBytes(file);
    Schedule schedule;
    takeTimerFileBytes(reinterpret_cast<const std::uint8_t*>(kept.data()), TimerFileSize, schedule);
    const auto stored = static_cast<std::uint8_t>(kept[RunProgramOffset]);
    Document document;
    document.member(Key::Format, jsonString(TextFormatName));
    document.member(Key::Version, std::to_string(TextFormatVersion));
    document.member(Key::RunProgram, std::to_string(schedule.runProgram()));
    // The raw byte is said only when the schedule took another run program from it, so that the
    // byte is not lost.
    if (stored != schedule.runProgram())
        document.member(Key::RunProgramByte, std::to_string(stored));
    document.beginPrograms();
    bool any = false;
    const BesideNames beside(names, schedule);
    // writeProgram stands on the left of the or, because the other order would skip every program
    // after the first one written.
    for (int p = 1; p <= ProgramCount; ++p)
        any = writeProgram(document, schedule, p, beside) || any;
    document.endPrograms(any);
    const std::vector<std::string> gaps = gapLines(kept);
    if (!gaps.empty()) document.list(Key::Gaps, gaps, 2);
    if (kept.size() > TimerFileSize)
        document.member(Key::Tail, jsonString(hexOf(std::string_view(kept).substr(TimerFileSize))));
    // Null names leave the member out, while names with nothing left to say give an empty object.
    if (names) document.member(Key::Names, namesMemberText(*names, schedule));
    return document.finish();
}
