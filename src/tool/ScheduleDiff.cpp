/*
 * Compares two timer files slot by slot and reports the differences as text or JSON. diffFiles
 * collects the length, the run program and then the timers in program and slot order; diffSlot
 * decides whether a slot counts as changed. Values are compared as the words a reader sees. Both
 * reports read the finished ScheduleDiff and share changeLine, so a timer's sentence is the same
 * in either.
 */
#include "tool/ScheduleDiff.h"

#include <cstring>

#include "analysis/ListTexts.h"
#include "platform/TextFormat.h"
#include "schedule/Timer.h"

namespace {

constexpr const char* Arrow = " → ";
constexpr const char* None = "无";

std::string trimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string clockText(std::uint8_t h, std::uint8_t m, std::uint8_t s) {
    return bcdToText(h) + ":" + bcdToText(m) + ":" + bcdToText(s);
}

// Without the Period flag the stored end time is left out, so two such timers show no end change
// whatever those bytes hold. Setting the flag reads as a change from "无" to a time.
std::string endText(const Timer& t) {
    if (!(t.modes & ModeFlag::Period)) return None;
    return clockText(t.endHour, t.endMinute, t.endSecond);
}

// Numbers of the set bits, from 1, joined by "、"; "无" for none.
std::string bitNumbers(std::uint32_t bits, int count) {
    // Bits 0b101 with a count of 3 give "1、3". Bits at or above count are ignored, and count must
    // not exceed 32, the width of the shifted value.
    std::string text;
    for (int i = 0; i < count; ++i)
        if (bits & (1u << i)) text += (text.empty() ? "" : "、") + std::to_string(i + 1);
    return text.empty() ? None : text;
}

// Just the two lowest bits are read: 0x03 names both pairs, while 0x04 alone gives "无".
std::string ampsText(std::uint8_t amps) {
    std::string text;
    if (amps & 0x01) text = "功放1/2";
    if (amps & 0x02) text += (text.empty() ? "" : "、") + std::string("功放3/4");
    return text.empty() ? None : text;
}

// The timer as its list row shows it, in one line.
std::string timerLine(const Timer& t) {
    // A row without detail has no time or days to add, so its content is the whole line.
    const RowTexts row = rowTexts(t);
    if (!row.detail) return row.content;
    return row.content + "，" + row.detail->time + "，星期 " + trimmedRight(row.detail->days);
}

// Equality is judged on the displayed words, so differing bytes that read the same add nothing
// here.
void compare(std::vector<FieldChange>& out, const std::string& key, const std::string& name,
             const std::string& before, const std::string& after) {
    if (before != after) out.push_back({key, name, before, after});
}

// The order of these calls is the order of the fields in both reports.
std::vector<FieldChange> fieldChanges(const Timer& a, const Timer& b) {
    std::vector<FieldChange> out;
    compare(out, "number", "序号", twoDigits(a.number), twoDigits(b.number));
    compare(out, "content", "播放内容", rowTexts(a).content, rowTexts(b).content);
    compare(out, "start", "开始时间", clockText(a.startHour, a.startMinute, a.startSecond),
            clockText(b.startHour, b.startMinute, b.startSecond));
    compare(out, "end", "结束时间", endText(a), endText(b));
    compare(out, "weekdays", "星期", trimmedRight(numberMarks(a.weekDays)),
            trimmedRight(numberMarks(b.weekDays)));
    // Units count from 0, so the first gives the key "zones-00"; the 16 bits within a unit are
    // shown as 1 to 16.
    for (std::size_t u = 0; u < ZoneUnitCount; ++u)
        compare(out, "zones-" + twoDigits(static_cast<int>(u)),
                "分区（从机 " + twoDigits(static_cast<int>(u)) + "）", bitNumbers(a.zones[u], 16),
                bitNumbers(b.zones[u], 16));
    compare(out, "devices", "外设", bitNumbers(a.devices, 3), bitNumbers(b.devices, 3));
    compare(out, "amps", "功放", ampsText(a.amps), ampsText(b.amps));
    return out;
}

std::optional<TimerDiff> diffSlot(const Schedule& before, const Schedule& after, int program,
                                  int slot) {
    const std::uint8_t* ra = before.record(program, slot);
    const std::uint8_t* rb = after.record(program, slot);
    // Identical records leave before any decoding, which is the usual way out for an untouched
    // slot.
    if (std::memcmp(ra, rb, RecordSize) == 0) return std::nullopt;
    const Timer a = decodeTimer(ra);
    const Timer b = decodeTimer(rb);
    const bool hadTimer = a.type != TimerType::None;
    const bool hasTimer = b.type != TimerType::None;
    // Two slots without a timer count as equal even though their bytes differ, so this test must
    // come before the one for added and removed.
    if (!hadTimer && !hasTimer) return std::nullopt;
    TimerDiff d{program, slot, TimerChange::Changed, {}, {}, {}};
    // Exactly one side holds a timer here. An added timer fills after and a removed one fills
    // before; fields stays empty for both, since there is nothing to compare it with.
    if (!hadTimer || !hasTimer) {
        d.change = hasTimer ? TimerChange::Added : TimerChange::Removed;
        (hasTimer ? d.after : d.before) = timerLine(hasTimer ? b : a);
        return d;
    }
    d.fields = fieldChanges(a, b);
    // Bytes that no field shows (unused type area, weekday bit 7) still change the file.
    if (d.fields.empty()) d.fields.push_back({"other-bytes", "其他字节", "原样", "有变化"});
    return d;
}

std::string timerTitle(const TimerDiff& d) {
    return "程序 " + std::to_string(d.program) + "，定时 " + twoDigits(d.slot) + "：";
}

std::string changeLine(const TimerDiff& d) {
    if (d.change == TimerChange::Added) return timerTitle(d) + "新增 " + d.after;
    if (d.change == TimerChange::Removed) return timerTitle(d) + "删除 " + d.before;
    std::string line = timerTitle(d);
    // Fields are joined by "；" with none before the first, as in "开始时间 08:00:00 → 08:10:00；外设 无 →
    // 1".
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        const FieldChange& f = d.fields[i];
        line += (i ? "；" : "") + f.name + " " + f.before + Arrow + f.after;
    }
    return line;
}

// With no default case, a compiler that checks switches can report an enumerator left out. Changed
// shares the last return, which gives the function a value on every path.
const char* changeKey(TimerChange change) {
    switch (change) {
        case TimerChange::Added:
            return "added";
        case TimerChange::Removed:
            return "removed";
        case TimerChange::Changed:
            break;
    }
    return "changed";
}

void writeField(JsonWriter& json, const FieldChange& f) {
    json.beginObject().key("key").value(f.key).key("name").value(f.name);
    json.key("old").value(f.before).key("new").value(f.after).endObject();
}

// The key before this call is already written, so an absent change becomes null instead of leaving
// the key without a value.
void writeFieldOrNull(JsonWriter& json, const std::optional<FieldChange>& f) {
    if (f)
        writeField(json, *f);
    else
        json.null();
}

void writeFile(JsonWriter& json, const LoadedFile& f) {
    json.beginObject().key("path").value(displayName(f.path)).key("length").value(f.length);
    json.key("complete").value(f.complete()).endObject();
}

}  // namespace

ScheduleDiff diffFiles(const LoadedFile& before, const LoadedFile& after) {
    ScheduleDiff diff;
    // A different length is a change in its own right: the files are then unequal even when all
    // timers match.
    if (before.length != after.length)
        diff.length = FieldChange{"length", "文件长度", std::to_string(before.length),
                                  std::to_string(after.length)};
    const int ra = before.schedule.runProgram(), rb = after.schedule.runProgram();
    if (ra != rb)
        diff.runProgram =
            FieldChange{"runProgram", "运行程序", std::to_string(ra), std::to_string(rb)};
    // Programs and slots are numbered from 1, with both limits included. A slot that yields
    // nullopt leaves no entry, so an empty list means that no timer changed.
    for (int p = 1; p <= ProgramCount; ++p)
        for (int slot = 1; slot <= SlotsPerProgram; ++slot)
            if (auto d = diffSlot(before.schedule, after.schedule, p, slot))
                diff.timers.push_back(std::move(*d));
    return diff;
}

std::string diffText(const ScheduleDiff& diff) {
    if (diff.equal()) return "两个定时文件相同\n";
    std::string text;
    // The braced list fixes the order, length before run program, and an absent one prints no
    // line.
    for (const auto& f : {diff.length, diff.runProgram})
        if (f) text += f->name + "：" + f->before + Arrow + f->after + "\n";
    for (const TimerDiff& d : diff.timers) text += changeLine(d) + "\n";
    return text;
}

void writeDiffJson(JsonWriter& json, const LoadedFile& before, const LoadedFile& after,
                   const ScheduleDiff& diff) {
    json.beginObject().key("old");
    writeFile(json, before);
    json.key("new");
    writeFile(json, after);
    // "equal" speaks of the reported changes and not of raw bytes: files that differ just in the
    // bytes of a blank slot give true.
    json.key("equal").value(diff.equal()).key("length");
    writeFieldOrNull(json, diff.length);
    json.key("runProgram");
    writeFieldOrNull(json, diff.runProgram);
    json.key("timers").beginArray();
    for (const TimerDiff& d : diff.timers) {
        json.beginObject().key("program").value(d.program).key("slot").value(d.slot);
        json.key("change").value(changeKey(d.change)).key("text").value(changeLine(d));
        json.key("fields").beginArray();
        for (const FieldChange& f : d.fields) writeField(json, f);
        json.endArray().endObject();
    }
    json.endArray().endObject();
}
