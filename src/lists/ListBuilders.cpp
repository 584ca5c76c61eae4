#include "ListBuilders.h"

#include "ListTexts.h"

namespace {

constexpr int CheckListRows = TimersPerProgram;

void showRowTexts(ListWindow& window, int row, const RowTexts& texts) {
    window.setCell(1, row, texts.content);
    if (!texts.detail) return;
    window.setCell(2, row, texts.detail->time);
    window.setCell(3, row, texts.detail->days);
    window.setCell(4, row, texts.detail->zones);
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
    window.setCell(0, row, checkListLabel(row));
    showRowTexts(window, row, rowTexts(timer));
}

void fillCheckList(ListWindow& window, Schedule& schedule, Timer& timer, std::uint8_t& program) {
    window.setRowCount(CheckListRows);
    for (int r = 0; r < CheckListRows; ++r) {
        loadTimer(timer, schedule, program, r + 1);
        showCheckListRow(window, r, timer);
    }
}

void showRunOrderRow(ListWindow& window, int day, int ordinal, int row, const Record& record) {
    window.setCell(0, row, runOrderLabel(day, ordinal, record[Field::Number]));
    showRowTexts(window, row, rowTexts(decodeTimer(record.data())));
}

void fillRunOrder(ListWindow& window, const std::vector<Record>& playable) {
    const auto entries = weeklyRunOrder(playable);
    // One row per entry, however many the week has.
    window.setRowCount(static_cast<int>(entries.size()));
    int row = 0;
    for (const RunEntry& e : entries)
        showRunOrderRow(window, e.day, e.ordinal, row++,
                        playable[static_cast<std::size_t>(e.index)]);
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
        dialogs.inform("没有有效的定时！");
        return nullptr;
    }
    auto window = newListWindow(programCaption("定时排序－", program), std::move(onClose));
    window->hideTimerActions();
    fillRunOrder(*window, playable);
    return window;
}
