#pragma once
// The seven weekday boxes that the editor and the dialogs of many timers show, Monday first,
// with the quick choices of days that tick them, and clicks on any row of boxes.

#include <array>
#include <cstdint>
#include <span>

class QAbstractButton;
class QCheckBox;

// Monday to Friday, Saturday and Sunday, the whole week: the quick weekday choices.
constexpr std::uint8_t WorkDays = 0x1F;
constexpr std::uint8_t Weekend = 0x60;
constexpr std::uint8_t WholeWeek = 0x7F;

using WeekdayBoxes = std::array<QCheckBox*, 7>;

std::uint8_t checkedDays(const WeekdayBoxes& boxes);
void checkDays(const WeekdayBoxes& boxes, std::uint8_t days);
// Clicks the boxes that differ from days, so that whatever follows a click follows too.
void clickDays(const WeekdayBoxes& boxes, std::uint8_t days);
// The same for any row of boxes, bit n for box n.
void clickBoxes(std::span<QCheckBox* const> boxes, unsigned bits);
// The three quick buttons tick exactly their days.
void connectQuickDays(const WeekdayBoxes& boxes, QAbstractButton* workDays,
                      QAbstractButton* weekend, QAbstractButton* wholeWeek);
