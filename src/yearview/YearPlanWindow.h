#pragma once
// The "学年安排" window: twelve months of the year plan, each day coloured by the program it runs;
// the periods and single days beside them, with what the plan needs and the changes of the
// stick; and what sounds on the chosen date, as the week view's column of that day. It follows
// the document and asks its owner, by its signals, to apply a change or open a timer; it
// changes nothing itself. It prints the plan as one page and writes it as PDF, and the changes
// as reminders.

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "document/Document.h"
#include "edits/TimerEdits.h"
#include "platform/Dialogs.h"
#include "yearplan/PlanClock.h"
#include "yearplan/PlanEdits.h"
#include "yearplan/YearPage.h"
#include "yearview/PlanEntryDialog.h"

namespace Ui {
class YearPlanWindow;
}

class DayColumn;
class QTreeWidgetItem;
class YearCalendar;

class YearPlanWindow final : public QWidget {
    Q_OBJECT

public:
    YearPlanWindow(const Document& document, Dialogs& dialogs, PlanClock clock,
                   QWidget* parent = nullptr);
    ~YearPlanWindow() override;

    YearCalendar& calendar() const;
    DayColumn& dayColumn() const;
    // Shows the date's day and its months; the date is focused in the calendar.
    void showDate(Date date);
    // Before it is first shown: beside `other`, never over it where the screen has room.
    void placeBeside(QWidget* other);
    // The page that printing would print: the months shown.
    YearPage page() const;

signals:
    // A change of the plan alone.
    void planEditRequested(const PlanEdit& edit);
    // A program made for the plan, and the plan's change that names it: one step.
    void programRequested(const EditPlan& timers, const PlanEdit& edit);
    // Double-click or Enter on an entry of the day: show the timer in the editor.
    void timerActivated(int program, int slot);
    void undoRequested();
    void redoRequested();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A row of the list of periods and single days.
    struct EntryRef {
        bool day = false;
        int index = 0;
    };

    void connectControls();
    void setUpKeys();
    void refresh();
    void showMonths(Month first);
    void showCalendar();
    void showProblems();
    void showEntries();
    void showSilentChoice();
    void showNotes();
    void showChanges();
    void showDay();
    void enableActions();
    QString dayTip(Date date) const;
    std::optional<EntryRef> selectedEntry() const;
    void selectEntryOf(Date date);
    Date entryDate(const EntryRef& entry) const;

    void addPeriod();
    void addDay();
    void changeEntry();
    void removeEntry();
    PlanEntryDialog* openEntryDialog();
    void takeEntryEdit(const PlanEdit& edit, PlanEntryDialog::Kind kind, Date date);
    bool needsCarrier(const YearPlan& plan, Date date) const;
    void offerCarrier(const YearPlan& plan, Date date, const std::string& stepName = {});
    void makeCarrier();
    void makeSilentProgram();
    void chooseSilentProgram(int index);

    std::string timerFileName() const;
    bool refusedAsOwnFile(const std::string& path);
    void exportReminders();
    void printPage();
    void exportPdf();
    void showResult(const QString& text);

    std::unique_ptr<Ui::YearPlanWindow> m_ui;
    const Document& m_document;
    Dialogs& m_dialogs;
    PlanClock m_clock;
    Document::Subscription m_subscription;
    // The plan against the schedule as the document holds them now, made again on each change.
    std::optional<StickPlan> m_stick;
    std::vector<StickChange> m_changes;
    Month m_first;
    bool m_placed = false;
    bool m_syncing = false;
};
