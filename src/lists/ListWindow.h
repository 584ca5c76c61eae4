#pragma once
// The list window: a read-only five-column grid under a header, shared by the check list and
// the weekly run-order list, with a column of the timers' names after the five where they have
// names. The opener sets the caption, the actions and the rows; the window tells by its signals
// what the user asks for and changes nothing itself.

#include <QList>
#include <QStandardItemModel>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/WeekAnalysis.h"
#include "print/WeekSheetPainter.h"

namespace Ui {
class ListWindow;
}

class QHeaderView;
class QTableWidgetItem;

// A timer's name as a list's name column shows it, and its note.
struct ShownName {
    std::string text;
    std::string note;
};

class ListWindow final : public QWidget {
    Q_OBJECT

public:
    explicit ListWindow(QWidget* parent = nullptr);
    ~ListWindow() override;

    void setRowCount(int rows);
    int rowCount() const;
    // Writes one cell; a cell outside the grid is ignored.
    void setCell(int column, int row, const std::string& text);
    std::string cell(int column, int row) const;
    // The grid's current row; 0 until the user focuses a cell.
    int currentRow() const;

    // "删除定时" and "编辑定时", shown unless hidden here.
    void showTimerActions(bool shown);
    // Whole rows selected several at a time (Ctrl, Shift), how many the summary says, and
    // "批量修改…" for them.
    void allowSeveralRows();
    // The rows with a selected cell, in order.
    QList<int> selectedRows() const;

    // A mark on a row: its cells coloured, the mark's symbol beside the first column's text,
    // the explanation as every cell's tool tip; Mark::None takes it away.
    void setRowMark(int row, Mark mark, const std::string& toolTip);
    // A row written whole, as setCell for each written cell (a null one stays as it is) and
    // setRowMark would write it; each cell is made complete before it goes into the grid, the
    // quickest way to fill a list.
    void setRow(int row, const std::array<const std::string*, 5>& cells, Mark mark,
                const std::string& toolTip, const ShownName* name = nullptr);
    // The timer's name after the five columns, its note as the cell's tool tip; null for none.
    void setName(int row, const ShownName* name);
    // The name column, hidden until shown; the grid scrolls across to reach it.
    void showNameColumn(bool shown);
    bool isNameColumnShown() const;
    // A sentence on the timer of each row, made when a tool tip asks for it, which comes first
    // in every cell's tool tip of the row.
    void setRowSummaries(std::function<std::string(int row)> summary);
    // The tool tip the cell shows: the row's sentence, then the cell's own (why the row is
    // marked, the name's note).
    QString toolTipAt(int row, int column) const;
    Mark rowMark(int row) const;
    // The lines beside the buttons: the list in one line, and the marks it uses with their
    // meaning, the note after them and the full legend as tool tip.
    void setSummary(const std::string& summary, const std::string& toolTip = {});
    void setLegend(const std::vector<Mark>& marks, const std::string& note,
                   const std::string& toolTip);
    // "打印…" and "导出…", hidden unless shown here.
    void showSheetActions(bool shown);
    // "撤销" and "重做" beside the buttons, for the steps that undo and redo would take back or do
    // again ("" for none): enabled while there is one, the tool tip naming it and the keys.
    void showHistory(const std::string& undoStep, const std::string& redoStep);
    // What undo or redo did ("已撤销：删除定时 05（程序 1）"), said beside the buttons until the
    // selection changes or the list is asked for something else.
    void sayHistoryNote(const std::string& note);
    // Ctrl+V asks for the clipboard's cells to be imported.
    void allowPaste();

signals:
    // "删除定时" and "编辑定时" for the grid's current row.
    void deleteRequested(int row);
    void editRequested(int row);
    // "删除定时" while several rows are selected, and "批量修改…" for the selected rows (the
    // current row while fewer than two are selected).
    void deleteSeveralRequested(const QList<int>& rows);
    void bulkChangeRequested(const QList<int>& rows);
    // A double-click on a row.
    void rowActivated(int row);
    void printRequested();
    void exportRequested();
    // Ctrl+V, once allowed.
    void pasteRequested();
    // "撤销" or Ctrl+Z; "重做", Ctrl+Y or Ctrl+Shift+Z: the document's undo and redo, the list
    // follows.
    void undoRequested();
    void redoRequested();
    // Every close, whatever closes the window.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void layOutAsDesigned();
    void layOutForSize();
    void copySectionWidths();
    static QTableWidgetItem* nameItem(const ShownName* name, Mark mark, const MarkColours& colours);
    void requestDelete();
    QList<int> rowsToChange() const;
    void placeHistoryButtons(int left);
    void showSummaryLine();
    void showLegendLine();
    void forgetHistoryNote();

    std::unique_ptr<Ui::ListWindow> m_ui;
    QStandardItemModel m_headerModel;
    bool m_severalRows = false;
    int m_infoLeft = 0;
    std::string m_summary;
    QString m_legendMarks, m_legendNote;  // as rich text
    QString m_historyNote;
    // A standalone header: uic cannot pass the orientation that QHeaderView needs, so it is
    // made here rather than in the form.
    QHeaderView* m_header;
    std::function<std::string(int row)> m_rowSummary;
};
