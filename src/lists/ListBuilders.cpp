#include "ListBuilders.h"

#include "ListTexts.h"
#include "RunOrder.h"

namespace {

constexpr int CheckRows = MaxPoint;

void writeRowTexts(TForm2& form, int row, const TRowTexts& texts) {
    form.SetCell(1, row, texts.Content);
    if (!texts.Detail) return;
    form.SetCell(2, row, texts.Detail->Time);
    form.SetCell(3, row, texts.Detail->Days);
    form.SetCell(4, row, texts.Detail->Zones);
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

void ReListCell(TForm2& form, int row, const TWorkPoint& CP) {
    form.SetCell(0, row, ListHead(row));
    writeRowTexts(form, row, RowTexts(CP));
}

void CreatList(TForm2& form, TWorkPoint& CP, std::uint8_t& CurProg, std::uint8_t CurPoint) {
    form.StringGrid1->setRowCount(CheckRows);
    for (int r = 0; r < CheckRows; ++r) {
        LoadBuftoCP(CP, CurProg, CurPoint, static_cast<std::uint8_t>(r + 1));
        ReListCell(form, r, CP);
    }
}

void ReListCellTS(TForm2& form, int day, int ordinal, int row, std::size_t record) {
    const std::uint8_t* r = EffectBuf.data() + record;
    form.SetCell(0, row, ListHeadTS(day, ordinal, r[ofsPointNo]));
    writeRowTexts(form, row, RowTexts(DecodePoint(r)));
}

void CreatListTS(TForm2& form, int n) {
    const auto entries = OrderRunList(n);
    // One row per entry, however many the week has.
    form.StringGrid1->setRowCount(static_cast<int>(entries.size()));
    int row = 0;
    for (const TRunEntry& e : entries)
        ReListCellTS(form, e.Day, e.Ordinal, row++, static_cast<std::size_t>(e.Index) * PointSize);
}

void CheckListDelete(TForm2& form, TListEditor& editor) {
    if (editor.dialogs.ask("确认清除本条定时的设置？", MessageKind::Confirmation,
                           Button::Yes | Button::No) != Answer::Yes)
        return;
    const int r = form.Row();
    const auto point = static_cast<std::uint8_t>(r + 1);
    editor.CP.PointNo = 0;
    SaveCPtoBuf(editor.CP, editor.CurProg, editor.CurPoint, point);
    LoadBuftoCP(editor.CP, editor.CurProg, editor.CurPoint, point);
    ReListCell(form, r, editor.CP);
    if (point == editor.CurPoint && editor.ShowCurrent) editor.ShowCurrent();
    editor.DataChanged = true;
}

void CheckListEdit(TForm2& form, TListEditor& editor) {
    const int r = form.Row();
    editor.CurPoint = static_cast<std::uint8_t>(r + 1);
    if (editor.SetPanelCaption) editor.SetPanelCaption(ListHead(r));
    form.close();
}

std::unique_ptr<TForm2> OpenCheckList(TListEditor editor, std::function<void()> onClose) {
    auto form = newListWindow(progCaption("定时查看－", editor.CurProg), true, std::move(onClose));
    CreatList(*form, editor.CP, editor.CurProg, editor.CurPoint);
    TForm2* f = form.get();
    form->OnButton1Click = [f, editor]() mutable { CheckListDelete(*f, editor); };
    form->OnButton2Click = [f, editor]() mutable { CheckListEdit(*f, editor); };
    return form;
}

std::unique_ptr<TForm2> OpenRunOrderList(std::uint8_t CurProg, Dialogs& dialogs,
                                         std::function<void()> onClose) {
    const int n = TransEffectPiont(CurProg);
    if (n == 0) {
        dialogs.inform("没有有效的定时！");
        return nullptr;
    }
    auto form = newListWindow(progCaption("定时排序－", CurProg), false, std::move(onClose));
    CreatListTS(*form, n);
    return form;
}
