#pragma once
// What the two lists show in a list window: the check list of all timers of a program and the
// weekly run order, each row with its mark, a summary and a legend beside the buttons.

#include <string>
#include <vector>

#include "analysis/ListRows.h"
#include "analysis/WeekAnalysis.h"
#include "lists/ListWindow.h"
#include "names/Names.h"
#include "schedule/Timer.h"

// The windows' captions: "定时查看－程序（p）" and "定时排序－程序（p）".
std::string checkListCaption(int program);
std::string runOrderCaption(int program);

// Writes columns 0..4 of row r of the check list from a decoded timer; a timer without a type
// empties columns 2..4. The timer's name after them, null for none.
void showCheckListRow(ListWindow& window, int row, const Timer& timer,
                      const ShownName* name = nullptr);
// The rows, one per timer, then their marks; with the timers' names (programTimerNames) where
// the program has any.
void fillCheckList(ListWindow& window, const std::vector<ListRow>& rows,
                   const WeekAnalysis& analysis, const std::vector<ShownName>& names = {});
// Marks the rows of timers that are invalid or silent (why in the tool tip) or that have notes,
// and sums the list up beside the buttons, the free slots after the marks' legend.
void markCheckList(ListWindow& window, const WeekAnalysis& analysis);

// Lists the analysed week day by day, one grid row per entry, each with its mark and its timer's
// name, and sums the week up beside the buttons.
void fillRunOrder(ListWindow& window, const WeekAnalysis& analysis,
                  const std::vector<ShownName>& names = {});
// The name of each timer of a program as the name column shows it ("第一节 上课（名称可能已过时）")
// and its note, index slot - 1 for every slot; empty when the program has no named timer.
std::vector<ShownName> programTimerNames(const Names& names, const Schedule& schedule, int program);
// The name of the timer in the slot, null for none; names as programTimerNames gives them.
const ShownName* nameOfSlot(const std::vector<ShownName>& names, int slot);

// The week sheet's name for the file it comes from: the file's name, or a new document's words.
std::string sheetFileName(const std::string& path);
// The export's proposed name, "tltiming-程序1.csv" beside the timer file.
std::string proposedExportName(const std::string& path, int program);
