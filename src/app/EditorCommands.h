#pragma once
// The commands beyond the editor's form, made for one editor and its document: each is handed
// what it works with and the editor's face, and tied to its button in the editor's strip or to
// the window that asks for it.

#include "document/Document.h"
#include "editdialogs/BulkChangeCommand.h"
#include "editdialogs/CopyTimerCommand.h"
#include "editdialogs/DeleteTimersCommand.h"
#include "editdialogs/SeriesCommand.h"
#include "editor/EditorWindow.h"
#include "importer/ImportCommand.h"
#include "media/Media.h"
#include "namesedit/NamesCommand.h"
#include "platform/Dialogs.h"
#include "platform/SystemCalls.h"
#include "stick/StickCommand.h"
#include "verdict/ShownTimerVerdict.h"
#include "weekview/WeekViewCommand.h"
#include "yearplan/PlanClock.h"
#include "yearview/YearPlanCommand.h"

class EditorCommands final {
public:
    // The editor, document and dialogs must outlive the commands. "写入U盘…" lists the sticks of
    // media (the system's own when null) and writes through calls; it and "学年安排…" take the
    // date from clock (the system's own when it has none).
    EditorCommands(EditorWindow& editor, Document& document, Dialogs& dialogs,
                   MediaSource* media = nullptr, const SystemCalls& calls = realSystemCalls(),
                   PlanClock clock = {});

    StickCommand& stick() { return m_stick; }
    WeekViewCommand& weekView() { return m_weekView; }
    YearPlanCommand& yearPlan() { return m_yearPlan; }

private:
    void tieToCheckList(ListWindow& list);

    PlanClock m_clock;
    StickCommand m_stick;
    SeriesCommand m_series;
    CopyTimerCommand m_copyTimer;
    DeleteTimersCommand m_deleteTimers;
    BulkChangeCommand m_bulkChange;
    WeekViewCommand m_weekView;
    NamesCommand m_names;
    YearPlanCommand m_yearPlan;
    ImportCommand m_import;
    ShownTimerVerdict m_verdict;
};

// Today and now from the system's clock: today in the local time, now in UTC.
PlanClock systemPlanClock();
