// The check of a box on leaving it, what a refused box does to the click that left it, and the
// validity verdict.
#include "EditorFixture.h"

namespace {

using EditorChecks = EditorFixture;

// Expected when a text is not made of plain digits: the tests below get it for an empty box, a
// blank before or after the digit, a sign, and letters.
const std::string BadChars = "输入的字符错误,请重新输入。";
// The range is passed as the message spells it, hyphen included, since the tests compare the whole
// text.
std::string outOfRange(const char* range) {
    return std::string("输入的数值超出范围 (") + range + "),请重新输入。";
}

// One text typed into one numbered box. The mode names a radio button to click first, because the
// limit of a box can depend on it: box 1 takes up to 999 for tracks, 3 for a segment and 99 for a
// station.
struct ExitCase {
    const char* mode;  // clicked first, or null
    int edit;
    const char* text;
    std::string message;  // empty when the text passes
};

class ExitCheck : public EditorFixture, public ::testing::WithParamInterface<ExitCase> {};

// Both outcomes mark the document changed and leave the typed text as it is; they differ in the
// message and in where the focus ends up.
TEST_P(ExitCheck, RefusesBadTextAndKeepsTheFocus) {
    const ExitCase& c = GetParam();
    newDocument();
    if (c.mode) click(radio(c.mode));
    QLineEdit* edit = numberBox(c.edit);
    // The answer is set before the typing, since the message appears while enter() is still
    // running.
    if (!c.message.empty()) dialogs.answerMessage(Answer::Ok);
    enter(edit, QString::fromUtf8(c.text));
    EXPECT_TRUE(form->document().isModified());
    EXPECT_EQ(text(edit), c.text);
    if (c.message.empty()) {
        expectNoBox();
        EXPECT_NE(QApplication::focusWidget(), edit);
        return;
    }
    expectMessage(c.message, MessageKind::Error, Button::Ok);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // The refused text is selected whole, so the next key typed replaces it.
    EXPECT_EQ(edit->selectedText().toStdString(), c.text);
}

// The limit applies to the value, not to the number of digits: "059" passes as 59 and "0007" as 7.
// "99999999999" does not fit a 32-bit integer, yet leaving the box must give the range message and
// not a conversion error.
INSTANTIATE_TEST_SUITE_P(
    EditorChecks, ExitCheck,
    ::testing::Values(
        ExitCase{nullptr, 11, "24", outOfRange("0-23")}, ExitCase{nullptr, 11, "23", ""},
        ExitCase{nullptr, 12, "60", outOfRange("0-59")}, ExitCase{nullptr, 13, "059", ""},
        ExitCase{"periodRadio", 14, "24", outOfRange("0-23")},
        ExitCase{"periodRadio", 16, "60", outOfRange("0-59")},
        ExitCase{nullptr, 1, "1000", outOfRange("0-999")}, ExitCase{nullptr, 1, "0007", ""},
        ExitCase{nullptr, 10, "99999999999", outOfRange("0-999")},
        ExitCase{nullptr, 5, "", BadChars}, ExitCase{nullptr, 2, " 5", BadChars},
        ExitCase{nullptr, 2, "5 ", BadChars}, ExitCase{nullptr, 2, "+5", BadChars},
        ExitCase{nullptr, 2, "-1", BadChars}, ExitCase{"segmentRadio", 1, "5", outOfRange("0-3")},
        ExitCase{"segmentRadio", 1, "3", ""}, ExitCase{"radioRadio", 1, "99", ""},
        ExitCase{"radioRadio", 1, "100", outOfRange("0-99")}),
    // Named by box and place, not by the bytes of the case, which hold addresses that differ
    // between the run that lists the tests and the one that runs them.
    [](const ::testing::TestParamInfo<ExitCase>& info) {
        // The index keeps the names apart where a box has several cases; the first case becomes
        // Box11Case0.
        return "Box" + std::to_string(info.param.edit) + "Case" + std::to_string(info.index);
    });

// Types into startHourEdit and leaves it with a click on the given control.
void typeAndClickAway(QLineEdit* edit, const char* text, QWidget* target) {
    EditorFixture::click(edit);
    // Without the selection the typed keys would be added to the old text instead of replacing it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // The exit check of the box runs inside this call, when the target takes the focus, so the
    // caller has to set the answer to its message beforehand.
    EditorFixture::click(target);
}

TEST_F(EditorChecks, RefusedExitStopsTheButtonThatTookTheFocus) {
    newDocument();
    dialogs.answerMessage(Answer::Ok);
    typeAndClickAway(lineEdit("startHourEdit"), "24", button("nextTimerButton"));
    expectMessage(outOfRange("0-23"), MessageKind::Error, Button::Ok);
    // Still timer 1: a button that took the focus must not act once the text is refused.
    EXPECT_EQ(form->timerNumber(), 1);
    EXPECT_EQ(label("timerNumberLabel")->text(), "01");
    EXPECT_EQ(QApplication::focusWidget(), lineEdit("startHourEdit"));
    EXPECT_EQ(lineEdit("startHourEdit")->selectedText(), "24");

    typeAndClickAway(lineEdit("startHourEdit"), "23", button("nextTimerButton"));
    expectNoBox();
    EXPECT_EQ(form->timerNumber(), 2);
    // Moving on to timer 2 stored timer 1. The hour is packed decimal: "23" becomes the byte 0x23,
    // not the number 23, which would be 0x17.
    EXPECT_EQ(slot(1, 1)[Field::StartHour], 0x23);
}

TEST_F(EditorChecks, RefusedExitStopsTheRadioThatTookTheFocus) {
    newDocument();
    dialogs.answerMessage(Answer::Ok);
    typeAndClickAway(lineEdit("startMinuteEdit"), "abc", radio("segmentRadio"));
    expectMessage(BadChars, MessageKind::Error, Button::Ok);
    // The document and both buttons are checked, because the screen must not show a type that the
    // document does not have.
    EXPECT_EQ(form->timer().type, TimerType::Tracks);
    EXPECT_TRUE(radio("tracksRadio")->isChecked());
    EXPECT_FALSE(radio("segmentRadio")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), lineEdit("startMinuteEdit"));
}

TEST_F(EditorChecks, RefusedExitByTabDoesNotCheckTheNextBox) {
    newDocument();
    lineEdit("startMinuteEdit")->setText("99");  // would be refused if its exit were run
    dialogs.answerMessage(Answer::Ok);
    click(lineEdit("startHourEdit"));
    lineEdit("startHourEdit")->selectAll();
    QTest::keyClicks(lineEdit("startHourEdit"), "30");
    // Tab moves the focus on, and the refusal takes it back. If that return counted as an exit of
    // startMinuteEdit, its 99 would bring up a second message.
    QTest::keyClick(lineEdit("startHourEdit"), Qt::Key_Tab);
    QApplication::processEvents();
    expectMessage(outOfRange("0-23"), MessageKind::Error, Button::Ok);
    EXPECT_EQ(QApplication::focusWidget(), lineEdit("startHourEdit"));
    // Puts back a text that passes, so that nothing running after the test meets the 99.
    lineEdit("startMinuteEdit")->setText("00");
}

TEST_F(EditorChecks, LeavingABoxUnchangedMarksTheDocumentChanged) {
    newDocument();
    click(lineEdit("startSecondEdit"));
    // No key is typed into the box: the exit itself marks the change, without comparing the text
    // with the old one.
    QTest::keyClick(lineEdit("startSecondEdit"), Qt::Key_Tab);
    EXPECT_TRUE(form->document().isModified());
    dialogs.answerMessage(Answer::No);
    click(button("newFileButton"));
    expectMessage("是否保存对当前定时数据的修改？", MessageKind::Confirmation,
                  Button::Yes | Button::No | Button::Cancel);
}

TEST_F(EditorChecks, WeekdaysRefreshTheIndicatorZonesDoNot) {
    newDocument();
    // Gives the timer a track, so that the weekday alone decides the verdict in the steps below.
    enter(lineEdit("trackEdit4"), "9");
    click(checkBox("sundayBox"));
    EXPECT_EQ(panel(0), "此定时有效");
    click(checkBox("sundayBox"));
    EXPECT_EQ(panel(0), "此定时无效");
    // A weekday set from code leaves the indicator behind; a zone click does not refresh it.
    checkBox("sundayBox")->setChecked(true);
    click(checkBox("zoneBox1"));
    EXPECT_EQ(panel(0), "此定时无效");
    EXPECT_TRUE(form->document().isModified());
    // The timer has been complete since Sunday was ticked from code; this click brings the
    // indicator up to date.
    click(checkBox("mondayBox"));
    EXPECT_EQ(panel(0), "此定时有效");
}

// Entries left out of a row are null and are entered as zeros: {"06"} means the time 06:00:00, and
// an empty track list means ten boxes of "000".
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

// Tracks has no case of its own and falls to the default.
const char* typeRadio(TimerType type) {
    switch (type) {
        case TimerType::Device:
            return "deviceRadio";
        case TimerType::Segment:
            return "segmentRadio";
        case TimerType::Radio:
            return "radioRadio";
        default:
            return "tracksRadio";
    }
}

// A timer needs a weekday and something to play. Times are compared as text and only for being
// equal: 10:00:00 to 10:00:00 is invalid, 10:30 to 09:00 is valid, and so is "8" to "08". A track
// range takes its ends from boxes 1 and 3, and again only equal ends fail: 5 to 5 is invalid, 9 to
// 3 is valid.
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
        SCOPED_TRACE(c.name);
        // Clears the texts of the previous case before the type is clicked, because changing the
        // type stores the timer and so has to read the boxes.
        for (int n = 1; n <= 16; ++n) numberBox(n)->setText(n <= 10 ? "000" : "00");
        click(radio(typeRadio(c.type)));
        // The modes are applied for tracks alone; in the station and device rows the Period flag
        // clicks nothing.
        if (c.type == TimerType::Tracks) {
            click(radio(c.modes & ModeFlag::Period ? "periodRadio" : "momentRadio"));
            click(radio(c.modes & ModeFlag::Range ? "trackRangeRadio" : "tenTracksRadio"));
        }
        for (int i = 0; i < 3; ++i) {
            numberBox(11 + i)->setText(c.start[i] ? c.start[i] : "00");
            numberBox(14 + i)->setText(c.end[i] ? c.end[i] : "00");
        }
        for (int i = 0; i < 10; ++i) numberBox(1 + i)->setText(c.tracks[i] ? c.tracks[i] : "000");
        // A click on a weekday refreshes the indicator.
        checkBox("wednesdayBox")->setChecked(!c.weekday);
        click(checkBox("wednesdayBox"));
        EXPECT_EQ(panel(0), c.valid ? "此定时有效" : "此定时无效") << c.name;
    }
}

}  // namespace
