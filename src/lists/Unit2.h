#pragma once
// The list window: a read-only five-column grid under a header, shared by the check list and
// the weekly run-order list. The opener sets the caption, the buttons and the rows.

#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

namespace Ui {
class TForm2;
}

class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Writes one cell; a cell outside the grid is ignored.
    void SetCell(int col, int row, const std::string& text);
    std::string Cell(int col, int row) const;
    // The grid's current row; 0 until the user focuses a cell.
    int Row() const;

    void FormCreate();
    void FormResize();
    void HeaderControl1SectionResize();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void FormClose();

    // Set by the opener: the actions of "删除定时" and "编辑定时", and what runs on every close.
    std::function<void()> OnButton1Click;
    std::function<void()> OnButton2Click;
    std::function<void()> OnFormClose;

private:
    std::unique_ptr<Ui::TForm2> ui;
    QStandardItemModel headerModel;

public:
    QFrame* Panel1;
    // A standalone header: uic cannot pass the orientation that QHeaderView needs, so it is
    // made here rather than in the form.
    QHeaderView* HeaderControl1;
    QTableWidget* StringGrid1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
