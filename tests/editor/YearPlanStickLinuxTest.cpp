// The school's exam week entered in "学年安排…", after which "写入U盘…" proposes the exam week's
// program for the stick, asks before it writes a run program other than the file's, and writes it
// onto the stick alone.
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>

#include "EditorStickFixture.h"
#include "yearview/PlanEntryDialog.h"
#include "yearview/YearPlanWindow.h"

namespace {

// Today is the Tuesday of the exam week.
class EditorYearPlan : public EditorStick {
protected:
    EditorYearPlan() {
        planClock.today = [] { return *Date::fromParts(2027, 6, 22); };
    }

    // Programs 1 and 2 a bell each school day in their second timer (the first is the form's,
    // which the commit before the stick's write would put back); run program 1.
    void prepareSchool() {
        prepare([](Schedule& s) {
            for (int p = 1; p <= 2; ++p) {
                std::uint8_t* r = s.record(p, 2);
                std::fill(r, r + RecordSize, 0);
                r[Field::Number] = 2;
                r[Field::Type] = toByte(TimerType::Tracks);
                r[Field::StartHour] = 0x08;
                r[Field::StartMinute] = static_cast<std::uint8_t>(p == 1 ? 0x00 : 0x30);
                r[Field::TypeArea] = 1;
                r[Field::WeekDays] = 0x1F;
                r[Field::Devices] = AllDevices;
                writeWord(r + Field::Zones, 0x0F);
            }
            s.setRunProgram(1);
        });
    }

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

    // Through the window's "添加时段…", as a user enters it.
    void addPeriod(YearPlanWindow& window, const char* start, const char* end, int program,
                   const QString& name) {
        click(::button(window, "addPeriodButton"));
        QPointer<PlanEntryDialog> dialog;
        for (PlanEntryDialog* d : window.findChildren<PlanEntryDialog*>())
            if (d->isVisible()) dialog = d;
        ASSERT_TRUE(dialog);
        type(::lineEdit(*dialog, "startEdit"), QString::fromLatin1(start));
        type(::lineEdit(*dialog, "endEdit"), QString::fromLatin1(end));
        auto* run = findWidget<QComboBox>(*dialog, "runCombo");
        run->setCurrentIndex(run->findData(program));
        type(::lineEdit(*dialog, "nameEdit"), name);
        click(::button(*dialog, "okButton"));
        // Accepted, the dialog closes and deletes itself.
        ASSERT_TRUE(!dialog || !dialog->isVisible());
    }
};

TEST_F(EditorYearPlan, AnExamWeekEnteredMakesTheStickWindowProposeItsProgram) {
    newDocument();
    prepareSchool();
    // Last week's file on the stick, with run program 1 and the form's timer as it stands.
    form->commitShownTimer();
    writeFile(onStick(), newTimerFileBytes(document.schedule()));

    click(button("yearPlanButton"));
    YearPlanWindow* window = commands->yearPlan().window();
    ASSERT_TRUE(window);
    addPeriod(*window, "2027-02-20", "2027-07-10", 1, QStringLiteral("第二学期"));
    addPeriod(*window, "2027-06-21", "2027-06-25", 2, QStringLiteral("期中考试周"));
    ASSERT_EQ(document.yearPlan().periods.size(), 2u);
    EXPECT_EQ(document.undoName(), "添加时段 2027-06-21 至 2027-06-25（期中考试周）");
    window->close();
    activate();

    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    StickDialog* dialog = commands->stick().dialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_TRUE(findWidget<QWidget>(*dialog, "runProgramGroup")->isVisible());
    EXPECT_EQ(::label(*dialog, "proposalLabel")->text().toStdString(),
              "今天 2027-06-22 星期二：程序 2（期中考试周）\n"
              "下次更换：2027-06-26，程序 1（第二学期），还有 4 天");
    QRadioButton* planned = ::radio(*dialog, "plannedRadio");
    EXPECT_TRUE(planned->isChecked());
    EXPECT_EQ(planned->text().toStdString(), "按年度安排：程序 2（期中考试周）");
    EXPECT_EQ(::radio(*dialog, "fileRadio")->text().toStdString(), "文件中的运行程序：程序 1");
    auto* changes = findWidget<QListWidget>(*dialog, "changesList");
    ASSERT_EQ(changes->count(), 1);
    EXPECT_EQ(changes->item(0)->text().toStdString(), "运行程序：1 → 2");

    // The file's own run program chosen instead: nothing would change on the stick.
    click(::radio(*dialog, "fileRadio"));
    EXPECT_EQ(changes->count(), 0);
    click(planned);
    ASSERT_EQ(changes->count(), 1);

    dialogs.answerMessage(Answer::Yes);
    click(::button(*dialog, "writeButton"));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.lastBox().text,
              "U盘上已有定时文件 tltiming.mtf，写入将替换它（变化见列表）。\n"
              "U盘上的运行程序将是年度安排的程序 2（期中考试周），与文件中的运行程序 1 不同；"
              "电脑上的文件不变。\n是否写入？");
    dialogs.clearBoxes();
    Schedule onTheStick = document.schedule();
    onTheStick.setRunProgram(2);
    EXPECT_EQ(readFile(onStick()), newTimerFileBytes(onTheStick));
    EXPECT_EQ(document.schedule().runProgram(), 1) << "the document keeps its own";
    EXPECT_EQ(document.undoName(), "添加时段 2027-06-21 至 2027-06-25（期中考试周）")
        << "writing the stick is no step";
    dialog->close();
}

// Without a plan the stick window is as it always was.
TEST_F(EditorYearPlan, WithoutAPlanTheStickGetsTheFilesRunProgram) {
    newDocument();
    prepareSchool();
    writeToStick();
    StickDialog* dialog = commands->stick().dialog();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(findWidget<QWidget>(*dialog, "runProgramGroup")->isVisibleTo(dialog));
    EXPECT_EQ(readFile(onStick()), newTimerFileBytes(document.schedule()));
}

}  // namespace
