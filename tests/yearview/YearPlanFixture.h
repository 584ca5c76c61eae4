#pragma once
// The year plan's window over a document of a school's programs and a school year, opened by its
// command through a scripted face of the editor, driven with real mouse and key events, every
// box answered from a script. Today is 2027-06-09.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "PlanFixture.h"
#include "ScriptedDialogs.h"
#include "ScriptedFace.h"
#include "WindowParts.h"
#include "document/Document.h"
#include "yearview/DayColumn.h"
#include "yearview/PlanEntryDialog.h"
#include "yearview/ProgramDialog.h"
#include "yearview/YearCalendar.h"
#include "yearview/YearPlanCommand.h"
#include "yearview/YearPlanWindow.h"

// The spring and autumn terms, the summer and the national holiday (silent), Labour Day silent
// and a make-up Saturday whose program the schedule has (program 4).
inline YearPlan schoolTerms() {
    YearPlan plan;
    plan.periods = {period("2027-02-20", "2027-07-10", 1, "第二学期"),
                    silentPeriod("2027-07-11", "2027-08-31", "暑假"),
                    period("2027-09-01", "2028-01-20", 1, "第一学期"),
                    silentPeriod("2027-10-01", "2027-10-07", "国庆假期")};
    plan.days = {silentDay("2027-05-01", "劳动节"), makeUpDay("2027-10-09", 5, 0, "调休上课")};
    sortPlan(plan);
    return plan;
}

class YearPlanFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
        document.startNew();
        prepare(schoolPrograms(), schoolTerms());
        command = std::make_unique<YearPlanCommand>(document, dialogs, face, clock);
        command->run();
        window = command->window();
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        face.clearRequests();
    }

    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w) && w->isVisible()) w->close();
        command.reset();
        EXPECT_EQ(dialogs.pending(), 0u) << "scripted answers left unused";
    }

    // The schedule and plan as if the file held them: no step of the user's.
    void prepare(const Schedule& schedule, const YearPlan& plan) {
        document.change(
            "prepare",
            [&](Schedule& s, NameEdits&, YearPlan& p) {
                s = schedule;
                p = plan;
            },
            Document::StepKind::Quiet);
    }

    YearCalendar& calendar() const { return window->calendar(); }
    QPushButton* button(const char* name) const { return ::button(*window, name); }
    QTreeWidget* entryList() const { return findWidget<QTreeWidget>(*window, "entryList"); }
    QListWidget* list(const char* name) const { return findWidget<QListWidget>(*window, name); }
    std::string labelText(const char* name) const { return labelTextOf(*window, name); }
    static std::string labelTextOf(const QObject& w, const char* name) {
        return ::label(w, name)->text().toStdString();
    }

    static void click(QWidget* w, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(w, Qt::LeftButton, modifiers, w->rect().center());
        QApplication::processEvents();
    }
    void clickDate(const char* text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QRectF cell = calendar().cellOf(date(text));
        ASSERT_FALSE(cell.isEmpty()) << text << " is not shown";
        QTest::mouseClick(&calendar(), Qt::LeftButton, modifiers, cell.center().toPoint());
        QApplication::processEvents();
    }

    // The dialog of the given kind that is open now.
    template <typename Dialog>
    Dialog* openDialog() const {
        for (Dialog* d : window->findChildren<Dialog*>())
            if (d->isVisible()) return d;
        return nullptr;
    }
    // Typed: Chinese comes as an input method commits it.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(box, c.toLatin1());
                continue;
            }
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(box, &commit);
        }
    }
    static void choose(QComboBox* combo, int data) {
        const int index = combo->findData(data);
        ASSERT_GE(index, 0) << data;
        combo->setCurrentIndex(index);
        QApplication::processEvents();
    }

    // The slots whose entries the day's column shows, in its order.
    std::vector<int> columnSlots() const {
        std::vector<int> shown;
        for (const PictureEntry& e : window->dayColumn().picture().entries) shown.push_back(e.slot);
        return shown;
    }

    std::vector<std::string> rows(const QListWidget* list) const {
        std::vector<std::string> texts;
        for (int i = 0; i < list->count(); ++i)
            texts.push_back(list->item(i)->text().toStdString());
        return texts;
    }

    PlanClock clock{[] { return date("2027-06-09"); },
                    [] {
                        return UtcTime{date("2027-06-09"), 8 * 3600};
                    }};
    ScriptedFace face;
    ScriptedDialogs dialogs;
    Document document;
    std::unique_ptr<YearPlanCommand> command;
    YearPlanWindow* window = nullptr;
};
