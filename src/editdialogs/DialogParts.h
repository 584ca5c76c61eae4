#pragma once
// What the dialogs of many timers share: their number boxes checked as the editor checks its
// own, and the preview of a plan in a table.

#include <QList>
#include <QString>
#include <string>

#include "edits/NumberList.h"
#include "edits/Preview.h"
#include "platform/Dialogs.h"
#include "widgets/WeekdayBoxes.h"

class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

// A click into one of the boxes selects its text, so that typing replaces it as after a Tab.
void selectTextOnClick(const QList<QLineEdit*>& boxes);

// Reads the boxes of a form and keeps the first text that fails its check, with the message
// the editor gives for it.
class BoxChecks final {
public:
    // The box's number, or low when it fails.
    int number(QLineEdit* box, int low, int high);
    NumberList list(QLineEdit* box, int low, int high, bool rangesAllowed);
    // A number with an optional sign whose size is at most limit; 0 for an empty box.
    int signedNumber(QLineEdit* box, int limit);
    // A failure of the box's own; name is what the line under the preview calls it, the
    // box's accessible name when empty (a row of check boxes is named by its group).
    void refuse(QWidget* box, const std::string& message, const QString& name = {});
    // Put before the names of the boxes refused from now on, for a second set of boxes with
    // the same captions: "下课铃 曲目1".
    void setNamePrefix(const QString& prefix) { m_prefix = prefix; }

    bool passed() const { return m_box == nullptr; }
    // "课间：输入的字符错误,请重新输入。", for the line under the preview.
    QString problemLine() const;
    // The error box as a refused editor box shows it, then the box gets the focus, a text box
    // with its text selected. False when a box failed.
    bool confirm(Dialogs& dialogs) const;

private:
    QWidget* m_box = nullptr;
    QString m_prefix;
    QString m_name;
    std::string m_message;
};

// The rows in the table with their marks' colours, symbols and explanations; rows of timers the
// plan does not write say so beside their number. The column after the marks holds what the plan
// changes in each timer, or with names the name it gives each.
void showPreviewRows(QTableWidget& table, const Preview& preview, int shownProgram,
                     bool names = false);
// Why the preview's row is marked, for the line under the table that a keyboard reaches.
void showRowReason(QLabel& label, const Preview& preview, int row);
// The summary under the table: what the plan makes and its notes, or why it cannot.
void showPlanSummary(QLabel& label, const EditPlan& plan, const std::string& made);
// Shows a refusal or a problem in the summary, in the colour of a mark that never runs.
void showProblem(QLabel& label, const QString& text);
