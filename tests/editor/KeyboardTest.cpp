// The editor without a mouse: Enter on a focused button does what its click does.
#include "EditorFixture.h"
#include "WindowParts.h"
#include "editdialogs/CopyTimerDialog.h"
#include "lists/ListWindow.h"
#include "weekview/WeekViewWindow.h"

namespace {

using EditorKeyboard = EditorFixture;

// Sends the key to the focused widget rather than to a named one, so a test fails if the focus is
// not where it should be.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    QApplication::processEvents();
}

TEST_F(EditorKeyboard, EnterOnAFocusedButtonRunsItsClick) {
    newDocument();
    click(button("nextTimerButton"));  // the click leaves the focus on "下一定时"
    ASSERT_EQ(QApplication::focusWidget(), button("nextTimerButton"));
    EXPECT_EQ(form->timerNumber(), 2);
    key(Qt::Key_Return);
    EXPECT_EQ(form->timerNumber(), 3);
    // Return and the Enter of the keypad are different keys in Qt, so each is tried. The focus
    // stays on the button between them.
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form->timerNumber(), 4);
    EXPECT_EQ(label("timerNumberLabel")->text(), "04");
    expectNoBox();
}

// The desktop's key scheme may give some of the editor's keys a meaning in text (on X11, Ctrl+E
// goes to the line's end and Ctrl+D deletes); in a number box they still run the commands. The
// test has its teeth on X11: tests/editor runs it there too, under a virtual display.
TEST_F(EditorKeyboard, TheEditorsKeysWinInANumberBox) {
    newDocument();
    click(lineEdit("startHourEdit"));
    key(Qt::Key_E, Qt::ControlModifier);
    WeekViewWindow* view = commands->weekView().window();
    ASSERT_TRUE(view && view->isVisible()) << "Ctrl+E opens the week view";
    view->close();
    activate();
    click(lineEdit("startHourEdit"));
    key(Qt::Key_D, Qt::ControlModifier);
    QWidget* copy = QApplication::activeModalWidget();
    ASSERT_TRUE(qobject_cast<CopyTimerDialog*>(copy)) << "Ctrl+D opens the copy";
    copy->close();
    expectNoBox();
}

TEST_F(EditorKeyboard, EnterAfterARefusedExitStaysInTheBox) {
    newDocument();
    // Queued for the error box that leaving the field with 24 brings up.
    dialogs.answerMessage(Answer::Ok);
    click(lineEdit("startHourEdit"));
    lineEdit("startHourEdit")->selectAll();
    QTest::keyClicks(lineEdit("startHourEdit"), "24");
    key(Qt::Key_Tab);
    expectMessage("输入的数值超出范围 (0-23),请重新输入。", MessageKind::Error, Button::Ok);
    ASSERT_EQ(QApplication::focusWidget(), lineEdit("startHourEdit"));
    // The refused text is still in the box. Enter there must neither move on to the next timer nor
    // check the text again and bring a second error.
    key(Qt::Key_Return);
    expectNoBox();
    EXPECT_EQ(form->timerNumber(), 1);
    EXPECT_EQ(QApplication::focusWidget(), lineEdit("startHourEdit"));
}

TEST_F(EditorKeyboard, CheckListOpensAndClosesByKeys) {
    newDocument();
    click(checkBox("mondayBox"));
    button("checkListButton")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    ASSERT_TRUE(form->listWindow());
    ListWindow& list = *form->listWindow();
    EXPECT_TRUE(list.isVisible());
    EXPECT_FALSE(form->isEnabled());
    // Escape has to reach the list, so its window is made active and its grid focused first.
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    grid(list)->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_Escape);
    EXPECT_FALSE(list.isVisible());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(checkBox("mondayBox")->isChecked());
}

}  // namespace
