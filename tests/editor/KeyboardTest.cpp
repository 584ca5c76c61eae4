// The editor without a mouse: Enter on a focused button does what its click does.
#include "EditorFixture.h"
#include "ListWindow.h"
#include "WindowParts.h"

namespace {

using EditorKeyboard = EditorFixture;

void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    QApplication::processEvents();
}

TEST_F(EditorKeyboard, EnterOnAFocusedButtonRunsItsClick) {
    newDocument();
    click(form->nextTimerButton);  // the click leaves the focus on "下一定时"
    ASSERT_EQ(QApplication::focusWidget(), form->nextTimerButton);
    EXPECT_EQ(form->CurPoint, 2);
    key(Qt::Key_Return);
    EXPECT_EQ(form->CurPoint, 3);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form->CurPoint, 4);
    EXPECT_EQ(form->timerNumberLabel->text(), "04");
    expectNoBox();
}

TEST_F(EditorKeyboard, EnterAfterARefusedExitStaysInTheBox) {
    newDocument();
    dialogs.answerMessage(Answer::Ok);
    click(form->startHourEdit);
    form->startHourEdit->selectAll();
    QTest::keyClicks(form->startHourEdit, "24");
    key(Qt::Key_Tab);
    expectMessage("输入的数值超出范围 (0-23),请重新输入。", MessageKind::Error, Button::Ok);
    ASSERT_EQ(QApplication::focusWidget(), form->startHourEdit);
    key(Qt::Key_Return);
    expectNoBox();
    EXPECT_EQ(form->CurPoint, 1);
    EXPECT_EQ(QApplication::focusWidget(), form->startHourEdit);
}

TEST_F(EditorKeyboard, CheckListOpensAndClosesByKeys) {
    newDocument();
    click(form->mondayBox);
    form->checkListButton->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    ASSERT_TRUE(form->Form2);
    ListWindow& list = *form->Form2;
    EXPECT_TRUE(list.isVisible());
    EXPECT_FALSE(form->isEnabled());
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    grid(list)->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_Escape);
    EXPECT_FALSE(list.isVisible());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(form->mondayBox->isChecked());
}

}  // namespace
