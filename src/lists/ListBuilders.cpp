/*
 * Fills list windows with one program's timers in two forms: a check list with a row for each
 * slot, and a run order with a row for each entry of the analysed week. Opening either one creates
 * the window, connects its actions and writes rows, marks, summary and legend from a WeekAnalysis.
 * The actions work on the editor through an EditorLink: they pick its current timer or clear one
 * in its schedule. In the check list row r stands for slot r + 1; in the run order the slot has to
 * be looked up from the entry.
 */
#include "lists/ListBuilders.h"

#include <QDate>
#include <filesystem>

#include "analysis/ListRows.h"
#include "analysis/WeekSheet.h"
#include "lists/WeekSheetActions.h"
#include "platform/TextFormat.h"

namespace {

constexpr int CheckListRows = TimersPerProgram;

void showRow(ListWindow& window, int row, const ListRow& cells) {
    window.setCell(0, row, cells.label);
    window.setCell(1, row, cells.texts.content);
    if (!cells.texts.detail) return;
    window.setCell(2, row, cells.texts.detail->time);
    window.setCell(3, row, cells.texts.detail->days);
    window.setCell(4, row, cells.texts.detail->zones);
}

void showRows(ListWindow& window, const std::vector<ListRow>& rows) {
    // The rows must exist before their cells are written.
    window.setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) showRow(window, static_cast<int>(r), rows[r]);
}

// The number is printed as an integer although it is a uint8_t: program 2 gives "定时查看－程序（2）".
std::string programCaption(const char* title, std::uint8_t program) {
    return std::string(title) + "程序（" + std::to_string(program) + "）";
}

// The caller owns the window. The close handler is in place before the window is shown.
std::unique_ptr<ListWindow> newListWindow(const std::string& caption,
                                          std::function<void()> onClose) {
    auto window = std::make_unique<ListWindow>();
    window->setCloseHandler(std::move(onClose));
    window->show();
    window->setWindowTitle(QString::fromStdString(caption));
    return window;
}

// The line break goes before each line, so an empty list leaves the head alone with no break after
// it.
std::string joinLines(const std::string& head, const std::vector<std::string>& lines) {
    std::string text = head;
    for (const std::string& line : lines) text += "\n" + line;
    return text;
}

// The flags are added up as 0 or 1. With 12 defined timers, 3 of which never run, none silent and
// 5 blank, the text is "已定义 12 条定时，其中 3 条无效；空白定时 5 条": the last two counts appear only when above
// zero.
std::string checkListSummary(const WeekAnalysis& analysis) {
    int defined = 0, neverRun = 0, silent = 0, blank = 0;
    for (int slot = 1; slot <= CheckListRows; ++slot) {
        const TimerVerdict& v = analysis.timer(slot);
        defined += v.defined;
        neverRun += v.defined && !v.runs();
        silent += v.silent;
        blank += v.blank;
    }
    std::string text = "已定义 " + std::to_string(defined) + " 条定时，其中 " +
                       std::to_string(neverRun) + " 条无效";
    if (silent > 0) text += "，" + std::to_string(silent) + " 条整周都被跳过";
    if (blank > 0) text += "；空白定时 " + std::to_string(blank) + " 条";
    return text;
}

// Why a timer is marked: a silent one's skipped starts, then its reasons and notes.
std::vector<std::string> timerLines(const WeekAnalysis& analysis, const TimerVerdict& v) {
    std::vector<std::string> lines;
    if (v.silent) lines = skippedStartLines(analysis, v.slot);
    for (std::string& line : timerExplanations(v)) lines.push_back(std::move(line));
    return lines;
}

// The timers the weekly list leaves out because they never run, each with its reasons, and
// those none of whose starts runs, with why.
std::string leftOutToolTip(const WeekAnalysis& analysis) {
    std::vector<std::string> invalid, silent;
    for (const TimerVerdict& v : analysis.timers) {
        if (v.defined && !v.runs()) {
            // The reasons of one timer share a line; the comma goes before each one but the first.
            std::string reasons;
            for (Reason reason : v.reasons.list())
                reasons += (reasons.empty() ? "" : "，") + reasonText(reason);
            invalid.push_back(timerName(v) + "：" + reasons);
        }
        if (!v.silent) continue;
        for (const std::string& line : skippedStartLines(analysis, v.slot))
            silent.push_back(timerName(v) + "，" + line);
    }
    std::vector<std::string> parts;
    if (!invalid.empty()) parts.push_back(joinLines("无效的定时：", invalid));
    if (!silent.empty()) parts.push_back(joinLines("整周都被跳过的定时：", silent));
    // The first part serves as the head and a second one, if there is one, follows on a new line.
    // With nothing to tell the text is empty.
    return parts.empty() ? std::string()
                         : joinLines(parts.front(), {parts.begin() + 1, parts.end()});
}

// Needs at least one legend line, since the first becomes the head.
std::string legendToolTip() {
    const std::vector<std::string> lines = legendLines();
    return joinLines(lines.front(), {lines.begin() + 1, lines.end()});
}

std::string sheetFileName(const std::string& path) {
    if (path.empty()) return "（未保存的新文件）";
    return std::filesystem::path(path).filename().string();
}

// "tltiming-程序1.csv" beside the timer file.
std::string proposedExportName(const std::string& path, int program) {
    std::filesystem::path name(path.empty() ? std::string("tltiming.mtf") : path);
    // Changes only the last part of the path, so the folder stays: "plans/week.mtf" with program 2
    // gives "plans/week-程序2.csv".
    name.replace_filename(name.stem().string() + "-程序" + std::to_string(program) + ".csv");
    return name.string();
}

// A double-click on a row makes its timer current, as "编辑定时" does; slot 100 is beyond the
// editor's reach.
void editEntryTimer(ListWindow& window, EditorLink& editor, int slot) {
    if (slot < 1 || slot > TimersPerProgram) return;
    editor.timerNumber = static_cast<std::uint8_t>(slot);
    // The label callback may be unset; the timer number changes either way.
    if (editor.setTimerNumberLabel) editor.setTimerNumberLabel(twoDigits(slot));
    window.close();
}

void addSheetActions(ListWindow& window, EditorLink& editor, const WeekAnalysis& analysis,
                     const std::string& fileName) {
    const std::string date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    // Built once, when the list opens, and shared by both handlers, so printing and exporting use
    // the same sheet and date. The shared pointer keeps it alive after this function returns.
    auto sheet = std::make_shared<WeekSheet>(
        buildWeekSheet(analysis, sheetFileName(fileName), editor.schedule.runProgram(), date));
    const std::string proposed = proposedExportName(fileName, analysis.program);
    Dialogs* dialogs = &editor.dialogs;
    ListWindow* w = &window;
    window.setSheetActions(
        [w, sheet] { printWeekSheet(w, *sheet); },
        [dialogs, sheet, proposed] { exportWeekSheet(*dialogs, *sheet, proposed); });
}

}  // namespace

// The row counts from 0, so slot 5 is written to row 4.
void showCheckListRow(ListWindow& window, int row, const Timer& timer) {
    showRow(window, row, checkListRow(row, timer));
}

void fillCheckList(ListWindow& window, Schedule& schedule, Timer& timer, std::uint8_t& program) {
    const std::vector<ListRow> rows = checkListRows(schedule, timer, program);
    showRows(window, rows);
    markCheckList(window, schedule, program);
}

// Analyses the whole program again on each call, so the marks follow what the schedule holds at
// that moment. Call it after a timer is stored, not before.
void markCheckList(ListWindow& window, const Schedule& schedule, std::uint8_t program) {
    const WeekAnalysis analysis = analyzeWeek(schedule, program);
    // Without verdicts there is nothing to look up by slot, so marks, summary and legend stay as
    // they were.
    if (analysis.timers.empty()) return;
    for (int r = 0; r < CheckListRows; ++r) {
        const TimerVerdict& v = analysis.timer(r + 1);
        const Mark mark = timerMark(v);
        window.setRowMark(r, mark, joinLines(markName(mark), timerLines(analysis, v)));
    }
    window.setSummary(checkListSummary(analysis));
    window.setLegend({Mark::NeverRuns, Mark::Silent, Mark::Note}, "", "");
}

void showRunOrderRow(ListWindow& window, int day, int ordinal, int row, const Record& record) {
    showRow(window, row, runOrderRow(day, ordinal, record));
}

void fillRunOrder(ListWindow& window, const WeekAnalysis& analysis) {
    // One row per entry, however many the week has.
    window.setRowCount(static_cast<int>(analysis.entries.size()));
    int row = 0;
    for (const WeekEntry& e : analysis.entries) {
        // The index points into the playable timers, not the slots: index 0 is the first playable
        // timer, whatever its slot.
        const Record& record = analysis.playable[static_cast<std::size_t>(e.order.index)];
        showRunOrderRow(window, e.order.day, e.order.ordinal, row, record);
        const Mark mark = entryMark(analysis, e);
        // The row moves on only here, after both its cells and its mark have used the same number.
        window.setRowMark(row++, mark, joinLines(markName(mark), entryExplanations(analysis, e)));
    }
    window.setSummary(summaryText(analysis.summary), leftOutToolTip(analysis));
    window.setLegend({Mark::NotExecuted, Mark::Clash, Mark::Note}, legendLines().back(),
                     legendToolTip());
}

// Runs only after a "yes". The order matters: the empty timer is stored first, then read back for
// the row, and the marks come last because they are worked out from the stored schedule.
void deleteSelectedTimer(ListWindow& window, EditorLink& editor) {
    if (editor.dialogs.ask("确认清除本条定时的设置？", MessageKind::Confirmation,
                           Button::Yes | Button::No) != Answer::Yes)
        return;
    const int r = window.currentRow();
    const int number = r + 1;
    // Whatever the scratch record holds, number 0 stores it as an empty slot.
    editor.timer.number = 0;
    storeTimer(editor.timer, editor.schedule, editor.program, number);
    loadTimer(editor.timer, editor.schedule, editor.program, number);
    showCheckListRow(window, r, editor.timer);
    markCheckList(window, editor.schedule, editor.program);
    // The editor redraws only when the cleared timer is the one it has current.
    if (number == editor.timerNumber && editor.showTimer) editor.showTimer();
    editor.modified = true;
}

void editSelectedTimer(ListWindow& window, EditorLink& editor) {
    const int r = window.currentRow();
    // Row 0 is timer 1. Closing the window then leaves the editor on that timer.
    editor.timerNumber = static_cast<std::uint8_t>(r + 1);
    if (editor.setTimerNumberLabel) editor.setTimerNumberLabel(checkListLabel(r));
    window.close();
}

std::unique_ptr<ListWindow> openCheckList(EditorLink editor, std::function<void()> onClose) {
    auto window = newListWindow(programCaption("定时查看－", editor.program), std::move(onClose));
    ListWindow* w = window.get();
    // Each handler keeps its own copy of the link, and is mutable because the functions take it by
    // non-const reference. The window is captured as a plain pointer, since ownership goes to the
    // caller.
    window->setTimerActions([w, editor]() mutable { deleteSelectedTimer(*w, editor); },
                            [w, editor]() mutable { editSelectedTimer(*w, editor); });
    fillCheckList(*window, editor.schedule, editor.timer, editor.program);
    return window;
}

// Returns null, after telling the user, when the program has no playable timer; onClose is then
// not called. The analysis therefore comes before the window is made.
std::unique_ptr<ListWindow> openRunOrder(EditorLink editor, const std::string& fileName,
                                         std::function<void()> onClose) {
    const WeekAnalysis analysis = analyzeWeek(editor.schedule, editor.program);
    if (analysis.playable.empty()) {
        editor.dialogs.inform(NoPlayableTimersText);
        return nullptr;
    }
    auto window = newListWindow(programCaption("定时排序－", editor.program), std::move(onClose));
    ListWindow* w = window.get();
    window->hideTimerActions();
    fillRunOrder(*window, analysis);
    // The analysis ends with this function, so the handler gets its own list of slots in row
    // order. With slots 5, 2, 9 a double-click on row 1 picks timer 2.
    std::vector<int> rowSlots;
    for (const WeekEntry& e : analysis.entries) rowSlots.push_back(e.slot);
    window->setRowActivation([w, editor, rowSlots](int row) mutable {
        // A row outside the list is ignored rather than used as an index.
        if (row >= 0 && row < static_cast<int>(rowSlots.size()))
            editEntryTimer(*w, editor, rowSlots[static_cast<std::size_t>(row)]);
    });
    addSheetActions(*window, editor, analysis, fileName);
    return window;
}
