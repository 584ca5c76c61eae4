#pragma once
// Texts of a timer's row, shared by the check list and the weekly run-order list.

#include <cstdint>
#include <optional>
#include <string>

#include "schedule/Timer.h"

// Bit 16 of numberMarks's flags: leave out the seventh mark (zones show six positions).
constexpr std::uint32_t SixMarks = 0x10000;

// Three packed-BCD bytes (hour, minute, second) as the lists show a time: "07:30:00".
std::string timeText(std::uint8_t hour, std::uint8_t minute, std::uint8_t second);

// Marks of bits 0..6: "1", "-2" .. "-6", "-日", each blank when its bit is clear.
std::string numberMarks(std::uint32_t flags);

// Columns 2..4 of a row: time, weekdays, zones of unit 0.
struct RowDetail {
    std::string time;
    std::string days;
    std::string zones;
};

// Columns 1..4 of a row. A timer without a type has only column 1; the other cells keep
// whatever they showed before.
struct RowTexts {
    std::string content;
    std::optional<RowDetail> detail;
};

RowTexts rowTexts(const Timer& timer);
// Column 1 as a sheet prints it: without the unused tracks after the last one that plays, and
// without the play order when a single track plays ("内存曲目: 001"). Other types as column 1.
std::string compactContent(const Timer& timer);
// Column 2 of a timer with a type: its start, and a period's end after it.
std::string rowTime(const Timer& timer);

// Column 0 of the check list: the timer number of row r (0-based).
std::string checkListLabel(int row);
// Column 0 of the weekly list: day, ordinal within the day, stored timer number.
std::string runOrderLabel(int day, int ordinal, std::uint8_t number);
