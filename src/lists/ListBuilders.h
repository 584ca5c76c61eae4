#pragma once
// The two lists in the list window: the check list of all timers of the current program, with
// its delete and edit actions, and the weekly run-order list.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Dialogs.h"
#include "RunOrder.h"
#include "Timer.h"
#include "Unit2.h"

// What the check list needs of the editor.
struct TListEditor {
    Dialogs& dialogs;
    Schedule& schedule;
    Timer& CP;  // scratch record while the list is built and changed
    std::uint8_t& CurProg;
    std::uint8_t& CurPoint;
    bool& DataChanged;
    // TransCPtoCtrl, RedrawPoint, ReStateBar, EffectCheck: the editor shows CP again.
    std::function<void()> ShowCurrent;
    // The editor's current-timer display, which ReStateBar reads.
    std::function<void(const std::string&)> SetPanelCaption;
};

// Writes columns 0..4 of row r of the check list from a decoded timer; a timer without a type
// leaves columns 2..4 as they were.
void ReListCell(TForm2& form, int row, const Timer& CP);
// Loads timers 1..99 of the current program in turn into CP and lists them.
void CreatList(TForm2& form, Schedule& schedule, Timer& CP, std::uint8_t& CurProg);

// Writes one row of the weekly list from a playable record.
void ReListCellTS(TForm2& form, int day, int ordinal, int row, const Record& record);
// Lists the playable records day by day, one grid row per entry.
void CreatListTS(TForm2& form, const std::vector<Record>& playable);

// "删除定时": empties the timer of the selected row after the user confirms.
void CheckListDelete(TForm2& form, TListEditor& editor);
// "编辑定时": makes the timer of the selected row the editor's current timer and closes.
void CheckListEdit(TForm2& form, TListEditor& editor);

// The editor's "定时核对" after its commit step: a shown list window with every timer of
// CurProg, its delete and edit actions bound to the editor. onClose runs on every close.
std::unique_ptr<TForm2> OpenCheckList(TListEditor editor, std::function<void()> onClose);
// The editor's "定时排序" after its commit step: without a valid timer the user is told so and
// no window opens (nullptr); otherwise a shown list window with the week's run order.
std::unique_ptr<TForm2> OpenRunOrderList(const Schedule& schedule, std::uint8_t CurProg,
                                         Dialogs& dialogs, std::function<void()> onClose);
