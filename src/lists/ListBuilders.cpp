#include "ListBuilders.h"

#include "ListTexts.h"
#include "RunOrder.h"

namespace {

constexpr int CheckRows = TimersPerProgram;

void writeRowTexts(TForm2& form, int row, const RowTexts& texts) {
    form.SetCell(1, row, texts.content);
    if (!texts.detail) return;
    form.SetCell(2, row, texts.detail->time);
    form.SetCell(3, row, texts.detail->days);
    form.SetCell(4, row, texts.detail->zones);
}

std::string progCaption(const char* title, std::uint8_t CurProg) {
    return std::string(title) + "程序（" + std::to_string(CurProg) + "）";
}

std::unique_ptr<TForm2> newListWindow(const std::string& caption, bool actions,
                                      std::function<void()> onClose) {
    auto form = std::make_unique<TForm2>();
    form->OnFormClose = std::move(onClose);
    form->show();
    form->setWindowTitle(QString::fromStdString(caption));
    form->Button1->setVisible(actions);
    form->Button2->setVisible(actions);
    return form;
}

}  // namespace

void ReListCell(TForm2& form, int row, const Timer& CP) {
    form.SetCell(0, row, checkListLabel(row));
    writeRowTexts(form, row, rowTexts(CP));
}

void CreatList(TForm2& form, Schedule& schedule, Timer& CP, std::uint8_t& CurProg) {
    form.StringGrid1->setRowCount(CheckRows);
    for (int r = 0; r < CheckRows; ++r) {
        loadTimer(CP, schedule, CurProg, r + 1);
        ReListCell(form, r, CP);
    }
}

void ReListCellTS(TForm2& form, int day, int ordinal, int row, const Record& record) {
    form.SetCell(0, row, runOrderLabel(day, ordinal, record[Field::Number]));
    writeRowTexts(form, row, rowTexts(decodeTimer(record.data())));
}

void CreatListTS(TForm2& form, const std::vector<Record>& playable) {
    const auto entries = weeklyRunOrder(playable);
    // One row per entry, however many the week has.
    form.StringGrid1->setRowCount(static_cast<int>(entries.size()));
    int row = 0;
    for (const RunEntry& e : entries)
        ReListCellTS(form, e.day, e.ordinal, row++, playable[static_cast<std::size_t>(e.index)]);
}

void CheckListDelete(TForm2& form, TListEditor& editor) {
    if (editor.dialogs.ask("确认清除本条定时的设置？", MessageKind::Confirmation,
                           Button::Yes | Button::No) != Answer::Yes)
        return;
    const int r = form.Row();
    const auto point = static_cast<std::uint8_t>(r + 1);
    editor.CP.number = 0;
    storeTimer(editor.CP, editor.schedule, editor.CurProg, point);
    loadTimer(editor.CP, editor.schedule, editor.CurProg, point);
    ReListCell(form, r, editor.CP);
    if (point == editor.CurPoint && editor.ShowCurrent) editor.ShowCurrent();
    editor.DataChanged = true;
}

void CheckListEdit(TForm2& form, TListEditor& editor) {
    const int r = form.Row();
    editor.CurPoint = static_cast<std::uint8_t>(r + 1);
    if (editor.SetPanelCaption) editor.SetPanelCaption(checkListLabel(r));
    form.close();
}

std::unique_ptr<TForm2> OpenCheckList(TListEditor editor, std::function<void()> onClose) {
    auto form = newListWindow(progCaption("定时查看－", editor.CurProg), true, std::move(onClose));
    CreatList(*form, editor.schedule, editor.CP, editor.CurProg);
    TForm2* f = form.get();
    form->OnButton1Click = [f, editor]() mutable { CheckListDelete(*f, editor); };
    form->OnButton2Click = [f, editor]() mutable { CheckListEdit(*f, editor); };
    return form;
}

std::unique_ptr<TForm2> OpenRunOrderList(const Schedule& schedule, std::uint8_t CurProg,
                                         Dialogs& dialogs, std::function<void()> onClose) {
    const std::vector<Record> playable = playableTimers(schedule, CurProg);
    if (playable.empty()) {
        dialogs.inform("没有有效的定时！");
        return nullptr;
    }
    auto form = newListWindow(progCaption("定时排序－", CurProg), false, std::move(onClose));
    CreatListTS(*form, playable);
    return form;
}
