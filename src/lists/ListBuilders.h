#pragma once
// The two lists in the list window: the check list of all timers of a program, with its delete
// and edit actions, and the weekly run-order list.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/RunOrder.h"
#include "analysis/WeekAnalysis.h"
#include "lists/ListWindow.h"
#include "platform/Dialogs.h"
#include "schedule/Schedule.h"
#include "schedule/Timer.h"

// What the check list needs of the editor.
struct EditorLink {
    Dialogs& dialogs;
    Schedule& schedule;
    Timer& timer;  // scratch record while the list is built and changed
    std::uint8_t& program;
    std::uint8_t& timerNumber;
    bool& modified;
    // The editor shows its working timer again.
    std::function<void()> showTimer;
    // The editor's current-timer display, which its status line reads.
    std::function<void(const std::string&)> setTimerNumberLabel;
};

// Writes columns 0..4 of row r of the check list from a decoded timer; a timer without a type
// leaves columns 2..4 as they were.
void showCheckListRow(ListWindow& window, int row, const Timer& timer);
// Loads timers 1..99 of the program in turn into timer and lists them.
void fillCheckList(ListWindow& window, Schedule& schedule, Timer& timer, std::uint8_t& program);

// Marks the rows of timers that never run (reasons in the tool tip) or that have notes, and
// sums the list up beside the buttons.
void markCheckList(ListWindow& window, const Schedule& schedule, std::uint8_t program);

// Writes one row of the weekly list from a playable record.
void showRunOrderRow(ListWindow& window, int day, int ordinal, int row, const Record& record);
// Lists the analysed week day by day, one grid row per entry, each with its mark, and sums the
// week up beside the buttons.
void fillRunOrder(ListWindow& window, const WeekAnalysis& analysis);

// "删除定时": empties the timer of the selected row after the user confirms.
void deleteSelectedTimer(ListWindow& window, EditorLink& editor);
// "编辑定时": makes the timer of the selected row the editor's current timer and closes.
void editSelectedTimer(ListWindow& window, EditorLink& editor);

// The editor's "定时核对" after its commit step: a shown list window with every timer of the
// program, its delete and edit actions bound to the editor. onClose runs on every close.
std::unique_ptr<ListWindow> openCheckList(EditorLink editor, std::function<void()> onClose);
// The editor's "定时排序" after its commit step: without a playable timer the user is told so and
// no window opens (nullptr); otherwise a shown list window with the week's run order, whose
// double-clicked row shows its timer in the editor, and the week sheet of the timer file
// fileName ("" for a document not saved yet) to print and export.
std::unique_ptr<ListWindow> openRunOrder(EditorLink editor, const std::string& fileName,
                                         std::function<void()> onClose);
