#include "analysis/ScheduleDiff.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>

#include "analysis/ListTexts.h"
#include "platform/TextFormat.h"
#include "schedule/Timer.h"

namespace {

constexpr const char* Arrow = " → ";
constexpr const char* None = "无";
constexpr const char* BlankText = "空白";

std::string trimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string clockText(std::uint8_t h, std::uint8_t m, std::uint8_t s) {
    return bcdToText(h) + ":" + bcdToText(m) + ":" + bcdToText(s);
}

std::string endText(const Timer& t) {
    if (!(t.modes & ModeFlag::Period)) return None;
    return clockText(t.endHour, t.endMinute, t.endSecond);
}

// Numbers of the set bits, from 1, joined by "、"; "无" for none.
std::string bitNumbers(std::uint32_t bits, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        if (bits & (1u << i)) text += (text.empty() ? "" : "、") + std::to_string(i + 1);
    return text.empty() ? None : text;
}

std::string ampsText(std::uint8_t amps) {
    std::string text;
    if (amps & 0x01) text = "功放1/2";
    if (amps & 0x02) text += (text.empty() ? "" : "、") + std::string("功放3/4");
    return text.empty() ? None : text;
}

// The timer as its list row shows it, in one line.
std::string timerLine(const Timer& t) {
    const RowTexts row = rowTexts(t);
    if (!row.detail) return row.content;
    return row.content + "，" + row.detail->time + "，星期 " + trimmedRight(row.detail->days);
}

// Bits of one record, byte by byte.
using RecordBits = std::array<std::uint8_t, RecordSize>;

void setBytes(RecordBits& bits, std::size_t from, std::size_t count) {
    std::fill_n(bits.begin() + static_cast<std::ptrdiff_t>(from), count, 0xFF);
}

void addBits(RecordBits& into, const RecordBits& bits) {
    for (std::size_t i = 0; i < RecordSize; ++i) into[i] |= bits[i];
}

// The bits of its record that the content shows. A segment or station is shown from byte 7
// alone although the run order's filter reads bytes 7-8 as one word.
void contentBits(const Timer& t, RecordBits& bits) {
    bits[Field::Type] = 0xFF;
    switch (t.type) {
        case TimerType::Tracks:
            bits[Field::Modes] |= ModeFlag::Range | ModeFlag::Random;
            setBytes(bits, Field::TypeArea, (t.modes & ModeFlag::Range) ? 4 : TypeAreaSize);
            break;
        case TimerType::Device:
            bits[Field::Devices] |= 0x01;
            break;
        case TimerType::Segment:
        case TimerType::Radio:
            bits[Field::TypeArea] = 0xFF;
            break;
        default:
            break;
    }
}

// One field as the diff names it: its text of a timer and the bits of the record it stands for.
struct NamedField {
    std::string key;
    std::string name;
    std::function<std::string(const Timer&)> text;
    std::function<void(const Timer&, RecordBits&)> bits;
};

std::vector<NamedField> makeNamedFields() {
    std::vector<NamedField> fields = {
        {"number", "序号", [](const Timer& t) { return twoDigits(t.number); },
         [](const Timer&, RecordBits& b) { b[Field::Number] = 0xFF; }},
        {"content", "播放内容", [](const Timer& t) { return rowTexts(t).content; }, contentBits},
        {"start", "开始时间",
         [](const Timer& t) { return clockText(t.startHour, t.startMinute, t.startSecond); },
         [](const Timer&, RecordBits& b) { setBytes(b, Field::StartHour, 3); }},
        // A moment's end bytes belong to the end too: a change of them alone shows as "无 → 无"
        // and so among the other bytes.
        {"end", "结束时间", endText,
         [](const Timer&, RecordBits& b) {
             setBytes(b, Field::EndHour, 3);
             b[Field::Modes] |= ModeFlag::Period;
         }},
        {"weekdays", "星期", [](const Timer& t) { return trimmedRight(numberMarks(t.weekDays)); },
         [](const Timer&, RecordBits& b) { b[Field::WeekDays] = 0x7F; }},
    };
    for (std::size_t u = 0; u < ZoneUnitCount; ++u) {
        const std::string unit = twoDigits(static_cast<int>(u));
        fields.push_back(
            {"zones-" + unit, "分区（从机 " + unit + "）",
             [u](const Timer& t) { return bitNumbers(t.zones[u], 16); },
             [u](const Timer&, RecordBits& b) { setBytes(b, Field::Zones + 2 * u, 2); }});
    }
    fields.push_back({"devices", "外设", [](const Timer& t) { return bitNumbers(t.devices, 3); },
                      [](const Timer&, RecordBits& b) { b[Field::Devices] |= AllDevices; }});
    fields.push_back({"amps", "功放", [](const Timer& t) { return ampsText(t.amps); },
                      [](const Timer&, RecordBits& b) { b[Field::Amps] = 0x03; }});
    return fields;
}

const std::vector<NamedField>& namedFields() {
    static const std::vector<NamedField> fields = makeNamedFields();
    return fields;
}

// One side of a changed timer: its record, the bits that some field names, and those named by
// a field whose text changed.
struct Side {
    const std::uint8_t* record;
    RecordBits named{};
    RecordBits shown{};

    // A bit that no field names and that is zero here, as the editor stores such bits, tells
    // nothing that the other side's field does not show.
    std::uint8_t accounted(std::size_t i) const {
        return static_cast<std::uint8_t>(shown[i] | (~named[i] & ~record[i]));
    }
};

std::string hexByte(std::uint8_t b) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

// Every changed byte that the named fields do not show, with its offset in the record.
std::optional<FieldChange> otherBytes(const Side& a, const Side& b) {
    std::string offsets, before, after;
    for (std::size_t i = 0; i < RecordSize; ++i) {
        const auto hidden = (a.record[i] ^ b.record[i]) & ~(a.accounted(i) & b.accounted(i));
        if (!hidden) continue;
        const std::string comma = offsets.empty() ? "" : "、";
        offsets += comma + std::to_string(i);
        before += comma + hexByte(a.record[i]);
        after += comma + hexByte(b.record[i]);
    }
    if (offsets.empty()) return std::nullopt;
    return FieldChange{"other-bytes", "其他字节（偏移 " + offsets + "）", before, after};
}

}  // namespace

std::vector<FieldChange> timerFieldChanges(const std::uint8_t* ra, const std::uint8_t* rb) {
    const Timer a = decodeTimer(ra);
    const Timer b = decodeTimer(rb);
    Side sa{ra}, sb{rb};
    std::vector<FieldChange> out;
    for (const NamedField& f : namedFields()) {
        RecordBits ba{}, bb{};
        f.bits(a, ba);
        f.bits(b, bb);
        addBits(sa.named, ba);
        addBits(sb.named, bb);
        const std::string before = f.text(a), after = f.text(b);
        if (before == after) continue;
        out.push_back({f.key, f.name, before, after});
        addBits(sa.shown, ba);
        addBits(sb.shown, bb);
    }
    if (auto other = otherBytes(sa, sb)) out.push_back(std::move(*other));
    return out;
}

std::string fieldChangeText(const FieldChange& f) {
    return f.name + " " + f.before + Arrow + f.after;
}

namespace {

// A slot that was only paged past reads as blank, not as a timer without tracks.
std::string slotLine(const std::uint8_t* record, int slot) {
    return isBlankRecord(record, slot) ? BlankText : timerLine(decodeTimer(record));
}

std::optional<TimerDiff> diffSlot(const Schedule& before, const Schedule& after, int program,
                                  int slot) {
    const std::uint8_t* ra = before.record(program, slot);
    const std::uint8_t* rb = after.record(program, slot);
    if (std::memcmp(ra, rb, RecordSize) == 0) return std::nullopt;
    const bool hadTimer = !isEmptyRecord(ra);
    const bool hasTimer = !isEmptyRecord(rb);
    if (!hadTimer && !hasTimer) return std::nullopt;
    TimerDiff d{program, slot, TimerChange::Changed, {}, {}, {}};
    if (!hadTimer || !hasTimer) {
        d.change = hasTimer ? TimerChange::Added : TimerChange::Removed;
        (hasTimer ? d.after : d.before) = slotLine(hasTimer ? rb : ra, slot);
        return d;
    }
    d.fields = timerFieldChanges(ra, rb);
    return d;
}

std::string timerTitle(const TimerDiff& d) {
    return "程序 " + std::to_string(d.program) + "，定时 " + twoDigits(d.slot) + "：";
}

}  // namespace

ScheduleDiff diffSchedules(FileSchedule before, FileSchedule after) {
    ScheduleDiff diff;
    if (before.length != after.length)
        diff.length = FieldChange{"length", "文件长度", std::to_string(before.length),
                                  std::to_string(after.length)};
    const int ra = before.schedule.runProgram(), rb = after.schedule.runProgram();
    if (ra != rb)
        diff.runProgram =
            FieldChange{"runProgram", "运行程序", std::to_string(ra), std::to_string(rb)};
    for (int p = 1; p <= ProgramCount; ++p)
        for (int slot = 1; slot <= SlotsPerProgram; ++slot)
            if (auto d = diffSlot(before.schedule, after.schedule, p, slot))
                diff.timers.push_back(std::move(*d));
    return diff;
}

std::string changeLine(const TimerDiff& d) {
    return timerTitle(d) + timerChangeText(d);
}

std::string timerChangeText(const TimerDiff& d) {
    if (d.change == TimerChange::Added) return "新增 " + d.after;
    if (d.change == TimerChange::Removed) return "删除 " + d.before;
    std::string text;
    for (std::size_t i = 0; i < d.fields.size(); ++i)
        text += (i ? "；" : "") + fieldChangeText(d.fields[i]);
    return text;
}

std::vector<std::string> diffLines(const ScheduleDiff& diff) {
    std::vector<std::string> lines;
    for (const auto& f : {diff.length, diff.runProgram})
        if (f) lines.push_back(f->name + "：" + f->before + Arrow + f->after);
    for (const TimerDiff& d : diff.timers) lines.push_back(changeLine(d));
    return lines;
}

std::string diffText(const ScheduleDiff& diff) {
    if (diff.equal()) return "两个定时文件相同\n";
    std::string text;
    for (const std::string& line : diffLines(diff)) text += line + "\n";
    return text;
}
