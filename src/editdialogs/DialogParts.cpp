/*
 * Checks the boxes of a form and shows a plan's preview in a table and labels that the dialog
 * owns. A form reads its boxes through one BoxChecks, which lets reading go on after a failure but
 * remembers only the first. The dialog then shows that failure with problemLine, or with confirm
 * as an error box. The preview functions only fill the widgets they are given and keep no state.
 */
#include "editdialogs/DialogParts.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>

#include "platform/NumberCheck.h"
#include "print/WeekSheetPainter.h"

namespace {

// The last column has two uses, changes or names, so both names share index 6.
enum Column {
    LabelColumn,
    ContentColumn,
    TimeColumn,
    DaysColumn,
    ZonesColumn,
    MarkColumn,
    ChangesColumn,
    NameColumn = ChangesColumn
};
// Indexed by Column, in pixels: a new column needs its width at the same place here.
constexpr int ColumnWidths[] = {96, 330, 118, 96, 80, 100, 260};

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString joined(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) list << text(line);
    return list.join(QLatin1Char('\n'));
}

// The changes first, then why the row is marked.
QString rowToolTip(const PreviewRow& r) {
    std::vector<std::string> lines = r.changes;
    lines.insert(lines.end(), r.explanations.begin(), r.explanations.end());
    return joined(lines);
}

// The table takes ownership of the item. A row without a mark keeps the table's own colours.
void setCell(QTableWidget& table, int row, int column, const QString& value, const PreviewRow& r) {
    auto* item = new QTableWidgetItem(value);
    if (r.mark != Mark::None) {
        const MarkColours colours = markColours(r.mark);
        item->setBackground(colours.background);
        item->setForeground(colours.text);
    }
    const QString tip = rowToolTip(r);
    if (!tip.isEmpty()) item->setToolTip(tip);
    table.setItem(row, column, item);
}

// Selects the text once the click that gave the box the focus is over: the press itself places
// the cursor and would take the selection away again.
class SelectOnClick final : public QObject {
public:
    using QObject::QObject;

protected:
    // Focus that comes by Tab has another reason and sets nothing. A click into a box that already
    // has the focus brings no FocusIn, so it places the cursor as usual. Returning false lets the
    // box handle each event itself too.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            m_focusedByClick = box;
        if (event->type() == QEvent::MouseButtonRelease && m_focusedByClick == box) {
            m_focusedByClick = nullptr;
            box->selectAll();
        }
        return false;
    }

private:
    QLineEdit* m_focusedByClick = nullptr;
};

}  // namespace

void selectTextOnClick(const QList<QLineEdit*>& boxes) {
    for (QLineEdit* box : boxes) {
        // Each box gets a filter of its own as its child, so the filter is deleted with the box.
        auto* filter = new SelectOnClick(box);
        box->installEventFilter(filter);
    }
}

// A negative result of checkNumber is the code of the failure, which numberCheckMessage turns into
// text. Returning low gives the caller a value within the bounds, so it can read on and ask for
// the outcome at the end.
int BoxChecks::number(QLineEdit* box, int low, int high) {
    const int n = checkNumber(box->text().toStdString(), low, high);
    if (n >= 0) return n;
    refuse(box, numberCheckMessage(n, low, high));
    return low;
}

NumberList BoxChecks::list(QLineEdit* box, int low, int high, bool rangesAllowed) {
    NumberList list = parseNumberList(box->text().toStdString(), low, high, rangesAllowed);
    // The list is returned even when it failed, so the caller has to look at passed() or at the
    // list's check before using it.
    if (list.check != 0) refuse(box, numberCheckMessage(list.check, low, high));
    return list;
}

// The sign is taken off before the check, so the limit holds for the size alone: with a limit of
// 10, "-5" is checked as 5 and comes back as -5.
int BoxChecks::signedNumber(QLineEdit* box, int limit) {
    std::string digits = box->text().toStdString();
    if (digits.empty()) return 0;
    const bool negative = digits.front() == '-';
    if (negative || digits.front() == '+') digits.erase(0, 1);
    const int n = checkNumber(digits, 0, limit);
    if (n >= 0) return negative ? -n : n;
    refuse(box, numberCheckMessage(n, 0, limit));
    return 0;
}

void BoxChecks::refuse(QWidget* box, const std::string& message, const QString& name) {
    // The first refusal wins, so the order in which a form reads its boxes decides which problem
    // the user sees. The name is put together now, and a later setNamePrefix does not alter it.
    if (m_box) return;
    m_box = box;
    m_name = m_prefix + (name.isEmpty() ? box->accessibleName() : name);
    m_message = message;
}

QString BoxChecks::problemLine() const {
    if (!m_box) return {};
    return m_name + QStringLiteral("：") + text(m_message);
}

bool BoxChecks::confirm(Dialogs& dialogs) const {
    if (!m_box) return true;
    dialogs.ask(m_message, MessageKind::Error, Button::Ok);
    // The focus moves only after the message has been answered.
    m_box->setFocus(Qt::OtherFocusReason);
    if (auto* textBox = qobject_cast<QLineEdit*>(m_box)) textBox->selectAll();
    return false;
}

void showPreviewRows(QTableWidget& table, const Preview& preview, int shownProgram, bool names) {
    table.setRowCount(static_cast<int>(preview.rows.size()));
    // A table may have fewer columns than there are widths; the extra widths are then left unused.
    const int columns = std::min(table.columnCount(), static_cast<int>(std::size(ColumnWidths)));
    for (int c = 0; c < columns; ++c) table.setColumnWidth(c, ColumnWidths[c]);
    int row = 0;
    for (const PreviewRow& r : preview.rows) {
        QString label = text(r.row.label);
        // With program 1 shown, a row of program 2 starts with "程序2：".
        if (r.program != shownProgram) label = QStringLiteral("程序%1：").arg(r.program) + label;
        if (!r.written || r.original) label += QStringLiteral("（原有）");
        setCell(table, row, LabelColumn, label, r);
        setCell(table, row, ContentColumn, text(r.row.texts.content), r);
        // A row without detail gets an empty one, which leaves its time, days and zones cells
        // blank.
        const RowDetail detail = r.row.texts.detail.value_or(RowDetail{});
        setCell(table, row, TimeColumn, text(detail.time), r);
        setCell(table, row, DaysColumn, text(detail.days), r);
        setCell(table, row, ZonesColumn, text(detail.zones), r);
        const QString mark = r.mark == Mark::None ? QString()
                                                  : text(markSymbol(r.mark)) + QLatin1Char(' ') +
                                                        text(markName(r.mark));
        setCell(table, row, MarkColumn, mark, r);
        // A table with the column says what changes in each timer, fields the other columns
        // do not show included.
        if (names && table.columnCount() > NameColumn) {
            setCell(table, row, NameColumn, text(r.name), r);
        } else if (table.columnCount() > ChangesColumn) {
            // One cell holds all changes, so they are joined with "；" between them and none at the
            // end.
            std::string changes;
            for (const std::string& line : r.changes)
                changes += (changes.empty() ? "" : "；") + line;
            setCell(table, row, ChangesColumn, text(changes), r);
        }
        ++row;
    }
}

void showRowReason(QLabel& label, const Preview& preview, int row) {
    // Row -1, as a table gives it when it has no current row, clears the line.
    if (row < 0 || row >= static_cast<int>(preview.rows.size())) {
        label.clear();
        return;
    }
    const PreviewRow& r = preview.rows[static_cast<std::size_t>(row)];
    std::string line = "定时 " + r.row.label + "：";
    // Each change ends with its own "；" while explanations get one only between them: change a
    // with explanations b and c reads "a；b；c".
    for (const std::string& change : r.changes) line += change + "；";
    if (r.explanations.empty()) line += "没有需要留意的地方";
    for (std::size_t i = 0; i < r.explanations.size(); ++i)
        line += (i ? "；" : "") + r.explanations[i];
    label.setText(text(line));
}

void showPlanSummary(QLabel& label, const EditPlan& plan, const std::string& made) {
    if (plan.refused()) {
        showProblem(label, text(plan.refusal));
        return;
    }
    std::string summary = made;
    for (const std::string& note : plan.notes) summary += "\n" + note;
    // Takes away the colour that showProblem may have left on the same label.
    label.setStyleSheet(QString());
    label.setText(text(summary));
}

void showProblem(QLabel& label, const QString& problem) {
    label.setStyleSheet(
        QStringLiteral("color: %1;").arg(markColours(Mark::NeverRuns).symbol.name()));
    label.setText(problem);
}
