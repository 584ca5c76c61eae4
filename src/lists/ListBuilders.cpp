#include "ListBuilders.h"

#include "ListRows.h"

namespace {

void showRow(ListWindow& window, int row, const ListRow& cells) {
    window.setCell(0, row, cells.label);
    window.setCell(1, row, cells.texts.content);
    if (!cells.texts.detail) return;
    window.setCell(2, row, cells.texts.detail->time);
    window.setCell(3, row, cells.texts.detail->days);
    window.setCell(4, row, cells.texts.detail->zones);
}

void showRows(ListWindow& window, const std::vector<ListRow>& rows) {
    window.setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) showRow(window, static_cast<int>(r), rows[r]);
}

std::string programCaption(const char* title, std::uint8_t program) {
    return std::string(title) + "程序（" + std::to_string(program) + "）";
}

std::unique_ptr<ListWindow> newListWindow(const std::string& caption,
                                          std::function<void()> onClose) {
    auto window = std::make_unique<ListWindow>();
    window->setCloseHandler(std::move(onClose));
    window->show();
    window->setWindowTitle(QString::fromStdString(caption));
    return window;
}

}  // namespace

void showCheckListRow(ListWindow& window, int row, const Timer& timer) {
    showRow(window, row, checkListRow(row, timer));
}

void fillCheckList(ListWindow& window, Schedule& schedule, Timer& timer, std::uint8_t& program) {
    const std::vector<ListRow> rows = checkListRows(schedule, timer, program);
    showRows(window, rows);
}

void showRunOrderRow(ListWindow& window, int day, int ordinal, int row, const Record& record) {
    showRow(window, row, runOrderRow(day, ordinal, record));
}

void fillRunOrder(ListWindow& window, const std::vector<Record>& playable) {
    const std::vector<ListRow> rows = runOrderRows(playable);
    // One row per entry, however many the week has.
    showRows(window, rows);
}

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
    if (number == editor.timerNumber && editor.showTimer) editor.showTimer();
    editor.modified = true;
}

void editSelectedTimer(ListWindow& window, EditorLink& editor) {
    const int r = window.currentRow();
    editor.timerNumber = static_cast<std::uint8_t>(r + 1);
    if (editor.setTimerNumberLabel) editor.setTimerNumberLabel(checkListLabel(r));
    window.close();
}

std::unique_ptr<ListWindow> openCheckList(EditorLink editor, std::function<void()> onClose) {
    auto window = newListWindow(programCaption("定时查看－", editor.program), std::move(onClose));
    ListWindow* w = window.get();
    window->setTimerActions([w, editor]() mutable { deleteSelectedTimer(*w, editor); },
                            [w, editor]() mutable { editSelectedTimer(*w, editor); });
    fillCheckList(*window, editor.schedule, editor.timer, editor.program);
    return window;
}

std::unique_ptr<ListWindow> openRunOrder(const Schedule& schedule, std::uint8_t program,
                                         Dialogs& dialogs, std::function<void()> onClose) {
    const std::vector<Record> playable = playableTimers(schedule, program);
    if (playable.empty()) {
        dialogs.inform(NoPlayableTimersText);
        return nullptr;
    }
    auto window = newListWindow(programCaption("定时排序－", program), std::move(onClose));
    window->hideTimerActions();
    fillRunOrder(*window, playable);
    return window;
}
