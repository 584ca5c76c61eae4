/*
 * Shifts a timer by rewriting the BCD time bytes of its record in place. moveTimer takes its shift
 * from allowedMinutes, which gives clampMinutes a base and bounds in seconds for either edge. Both
 * count on time bytes that moveRefusal accepts, so that check comes first.
 */
#include "analysis/TimerMove.h"

#include <algorithm>

#include "analysis/WeekAnalysis.h"
#include "analysis/WeekPicture.h"
#include "schedule/RecordLayout.h"
#include "schedule/Schedule.h"

namespace {

int secondOf(const std::uint8_t* time) {
    return fromBcd(time[0]) * 3600 + fromBcd(time[1]) * 60 + fromBcd(time[2]);
}

void writeSecond(std::uint8_t* time, int second) {
    time[0] = toBcd(second / 3600);
    time[1] = toBcd(second / 60 % 60);
    time[2] = toBcd(second % 60);
}

bool isPeriod(const std::uint8_t* r) {
    return (r[Field::Modes] & ModeFlag::Period) != 0;
}

int floorDiv(int a, int b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Whole minutes m with low <= base + 60 m <= high, the nearest to `minutes`.
int clampMinutes(int minutes, int base, int low, int high) {
    // Rounds up: from 08:00:30 with low 0 the fewest is -480, which gives 00:00:30.
    const int fewest = -floorDiv(base - low, 60);
    const int most = floorDiv(high - base, 60);
    return std::clamp(minutes, fewest, most);
}

int periodLength(const std::uint8_t* r) {
    const int length = secondOf(r + Field::EndHour) - secondOf(r + Field::StartHour);
    // An end before the start lies on the next day: 22:00 to 06:00 gives -57600, wrapped to 28800.
    return (length + SecondsPerDay) % SecondsPerDay;
}

}  // namespace

std::string moveRefusal(const std::uint8_t* record, int slot) {
    if (slot == SlotsPerProgram) return "第 100 条定时在编辑器中打不开，不能拖动";
    const Reasons reasons = neverRunReasons(record);
    // The bounds alone let a byte such as 0x1A through, hence the decimal note.
    if (reasons.contains(Reason::StartNotTime) || reasons.contains(Reason::EndNotTime) ||
        timerNotes(record, slot).contains(Note::NonDecimalTime))
        return "时间字节不是有效的时间，不能拖动";
    return {};
}

int allowedMinutes(const std::uint8_t* record, MoveEdge edge, int minutes) {
    if (edge == MoveEdge::Start)
        return clampMinutes(minutes, secondOf(record + Field::StartHour), 0, SecondsPerDay - 1);
    if (!isPeriod(record)) return 0;
    // A period of no length has base 0, so even a move by 0 becomes 1 minute.
    return clampMinutes(minutes, periodLength(record), 1, SecondsPerDay - 1);
}

void moveTimer(std::uint8_t* record, MoveEdge edge, int minutes) {
    const int shift = allowedMinutes(record, edge, minutes) * 60;
    if (shift == 0) return;
    const int start = secondOf(record + Field::StartHour);
    if (edge == MoveEdge::Start) writeSecond(record + Field::StartHour, start + shift);
    if (!isPeriod(record)) return;
    const int end = secondOf(record + Field::EndHour);
    // The added day keeps the remainder from going negative: 00:10 moved by -20 minutes becomes
    // 23:50.
    writeSecond(record + Field::EndHour, (end + shift + SecondsPerDay) % SecondsPerDay);
}
