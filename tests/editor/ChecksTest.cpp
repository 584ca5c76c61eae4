// The check of a box on leaving it, what a refused box does to the click that left it, and the
// validity verdict.
#include "EditorFixture.h"

namespace {

using EditorChecks = EditorFixture;

const std::string BadChars = "输入的字符错误,请重新输入。";
std::string OutOfRange(const char* range) {
    return std::string("输入的数值超出范围 (") + range + "),请重新输入。";
}

struct ExitCase {
    QRadioButton* Ui_EditorWindow::*mode;  // clicked first, or null
    int edit;
    const char* text;
    std::string message;  // empty when the text passes
};

class ExitCheck : public EditorFixture, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCheck, RefusesBadTextAndKeepsTheFocus) {
    const ExitCase& c = GetParam();
    newDocument();
    if (c.mode) click(form.get()->*c.mode);
    QLineEdit* edit = form->EditN(c.edit);
    if (!c.message.empty()) dialogs.answerMessage(Answer::Ok);
    enter(edit, QString::fromUtf8(c.text));
    EXPECT_TRUE(form->DataChanged);
    EXPECT_EQ(text(edit), c.text);
    if (c.message.empty()) {
        expectNoBox();
        EXPECT_NE(QApplication::focusWidget(), edit);
        return;
    }
    expectMessage(c.message, MessageKind::Error, Button::Ok);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText().toStdString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    EditorChecks, ExitCheck,
    ::testing::Values(
        ExitCase{nullptr, 11, "24", OutOfRange("0-23")}, ExitCase{nullptr, 11, "23", ""},
        ExitCase{nullptr, 12, "60", OutOfRange("0-59")}, ExitCase{nullptr, 13, "059", ""},
        ExitCase{&Ui_EditorWindow::periodRadio, 14, "24", OutOfRange("0-23")},
        ExitCase{&Ui_EditorWindow::periodRadio, 16, "60", OutOfRange("0-59")},
        ExitCase{nullptr, 1, "1000", OutOfRange("0-999")}, ExitCase{nullptr, 1, "0007", ""},
        ExitCase{nullptr, 10, "99999999999", OutOfRange("0-999")},
        ExitCase{nullptr, 5, "", BadChars}, ExitCase{nullptr, 2, " 5", BadChars},
        ExitCase{nullptr, 2, "5 ", BadChars}, ExitCase{nullptr, 2, "+5", BadChars},
        ExitCase{nullptr, 2, "-1", BadChars},
        ExitCase{&Ui_EditorWindow::segmentRadio, 1, "5", OutOfRange("0-3")},
        ExitCase{&Ui_EditorWindow::segmentRadio, 1, "3", ""},
        ExitCase{&Ui_EditorWindow::radioRadio, 1, "99", ""},
        ExitCase{&Ui_EditorWindow::radioRadio, 1, "100", OutOfRange("0-99")}));

// Types into startHourEdit and leaves it with a click on the given control.
void typeAndClickAway(QLineEdit* edit, const char* text, QWidget* target) {
    EditorFixture::click(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    EditorFixture::click(target);
}

TEST_F(EditorChecks, RefusedExitStopsTheButtonThatTookTheFocus) {
    newDocument();
    dialogs.answerMessage(Answer::Ok);
    typeAndClickAway(form->startHourEdit, "24", form->nextTimerButton);
    expectMessage(OutOfRange("0-23"), MessageKind::Error, Button::Ok);
    EXPECT_EQ(form->CurPoint, 1);
    EXPECT_EQ(form->timerNumberLabel->text(), "01");
    EXPECT_EQ(QApplication::focusWidget(), form->startHourEdit);
    EXPECT_EQ(form->startHourEdit->selectedText(), "24");

    typeAndClickAway(form->startHourEdit, "23", form->nextTimerButton);
    expectNoBox();
    EXPECT_EQ(form->CurPoint, 2);
    EXPECT_EQ(slot(1, 1)[Field::StartHour], 0x23);
}

TEST_F(EditorChecks, RefusedExitStopsTheRadioThatTookTheFocus) {
    newDocument();
    dialogs.answerMessage(Answer::Ok);
    typeAndClickAway(form->startMinuteEdit, "abc", form->segmentRadio);
    expectMessage(BadChars, MessageKind::Error, Button::Ok);
    EXPECT_EQ(form->CP.type, TimerType::Tracks);
    EXPECT_TRUE(form->tracksRadio->isChecked());
    EXPECT_FALSE(form->segmentRadio->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), form->startMinuteEdit);
}

TEST_F(EditorChecks, RefusedExitByTabDoesNotCheckTheNextBox) {
    newDocument();
    form->startMinuteEdit->setText("99");  // would be refused if its exit were run
    dialogs.answerMessage(Answer::Ok);
    click(form->startHourEdit);
    form->startHourEdit->selectAll();
    QTest::keyClicks(form->startHourEdit, "30");
    QTest::keyClick(form->startHourEdit, Qt::Key_Tab);
    QApplication::processEvents();
    expectMessage(OutOfRange("0-23"), MessageKind::Error, Button::Ok);
    EXPECT_EQ(QApplication::focusWidget(), form->startHourEdit);
    form->startMinuteEdit->setText("00");
}

TEST_F(EditorChecks, LeavingABoxUnchangedMarksTheDocumentChanged) {
    newDocument();
    click(form->startSecondEdit);
    QTest::keyClick(form->startSecondEdit, Qt::Key_Tab);
    EXPECT_TRUE(form->DataChanged);
    dialogs.answerMessage(Answer::No);
    click(form->newFileButton);
    expectMessage("是否保存对当前定时数据的修改？", MessageKind::Confirmation,
                  Button::Yes | Button::No | Button::Cancel);
}

TEST_F(EditorChecks, WeekdaysRefreshTheIndicatorZonesDoNot) {
    newDocument();
    enter(form->trackEdit4, "9");
    click(form->sundayBox);
    EXPECT_EQ(panel(0), "此定时有效");
    click(form->sundayBox);
    EXPECT_EQ(panel(0), "此定时无效");
    form->setStatusText(0, "?");
    click(form->zoneBox1);
    EXPECT_EQ(panel(0), "?");
    EXPECT_TRUE(form->DataChanged);
}

struct VerdictCase {
    const char* name;
    bool weekday;
    TimerType type;
    std::uint8_t modes;
    const char* start[3];
    const char* end[3];
    const char* tracks[10];
    bool valid;
};

TEST_F(EditorChecks, VerdictOfTheIndicator) {
    const VerdictCase cases[] = {
        {"no weekday",
         false,
         TimerType::Tracks,
         0,
         {"00", "00", "00"},
         {"00", "00", "00"},
         {"5"},
         false},
        {"one track",
         true,
         TimerType::Tracks,
         0,
         {"00", "00", "00"},
         {"00", "00", "00"},
         {"0", "7"},
         true},
        {"no track", true, TimerType::Tracks, 0, {"00", "00", "00"}, {"00", "00", "00"}, {}, false},
        {"period ends at its start",
         true,
         TimerType::Tracks,
         ModeFlag::Period,
         {"10", "00", "00"},
         {"10", "00", "00"},
         {"5"},
         false},
        {"end before start",
         true,
         TimerType::Tracks,
         ModeFlag::Period,
         {"10", "30", "00"},
         {"09", "00", "00"},
         {"5"},
         true},
        {"same time, other text",
         true,
         TimerType::Tracks,
         ModeFlag::Period,
         {"8", "00", "00"},
         {"08", "00", "00"},
         {"5"},
         true},
        {"range 5 to 5", true, TimerType::Tracks, ModeFlag::Range, {}, {}, {"5", "0", "5"}, false},
        {"range 0 to 7", true, TimerType::Tracks, ModeFlag::Range, {}, {}, {"0", "0", "7"}, true},
        {"range 9 to 3", true, TimerType::Tracks, ModeFlag::Range, {}, {}, {"9", "0", "3"}, true},
        {"segment 00", true, TimerType::Segment, 0, {}, {}, {"00"}, false},
        {"segment 2", true, TimerType::Segment, 0, {}, {}, {"2"}, true},
        {"station 00", true, TimerType::Radio, ModeFlag::Period, {"06"}, {"07"}, {"00"}, false},
        {"device", true, TimerType::Device, ModeFlag::Period, {"06"}, {"07"}, {}, true},
    };
    newDocument();
    for (const auto& c : cases) {
        form->wednesdayBox->setChecked(c.weekday);
        form->CP.type = c.type;
        form->CP.modes = c.modes;
        for (int i = 0; i < 3; ++i) {
            form->EditN(11 + i)->setText(c.start[i] ? c.start[i] : "00");
            form->EditN(14 + i)->setText(c.end[i] ? c.end[i] : "00");
        }
        for (int i = 0; i < 10; ++i) form->EditN(1 + i)->setText(c.tracks[i] ? c.tracks[i] : "000");
        form->updateValidityIndicator();
        EXPECT_EQ(panel(0), c.valid ? "此定时有效" : "此定时无效") << c.name;
    }
}

}  // namespace
