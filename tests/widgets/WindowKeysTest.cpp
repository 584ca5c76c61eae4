// Enter and Esc as every window of the program takes them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "widgets/WindowKeys.h"

namespace {

// Checks what installWindowKeys does to a real, shown window by sending key events to its widgets
// and counting the clicks that come out. SetUp builds the window and ties two buttons to the
// counters, press delivers one key to a chosen widget, and the tests compare the counters
// afterwards. Each test installs the keys itself, since SetUp leaves that out, so the close button
// can be given or omitted.
class WindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&Window);
        // addWidget makes Window the parent of each widget, so Window deletes them and the fixture
        // needs no cleanup.
        for (QWidget* w : {static_cast<QWidget*>(Edit), static_cast<QWidget*>(Check),
                           static_cast<QWidget*>(Action), static_cast<QWidget*>(Close)})
            layout->addWidget(w);
        QObject::connect(Action, &QPushButton::clicked, [this] { ++actions; });
        QObject::connect(Close, &QPushButton::clicked, [this] { ++closes; });
        Window.show();
        Window.activateWindow();
        // Keyboard focus exists only in an active window, so the focusWidget check in press
        // depends on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    // A key pressed and released where the focus is, as the keyboard delivers it.
    static void press(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers,
                      bool autoRepeat = false) {
        focus->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), focus);
        QKeyEvent down(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
        // sendEvent runs the handlers before it returns, so the counters are final when press ends
        // and both events can live on the stack.
        QApplication::sendEvent(focus, &down);
        QApplication::sendEvent(focus, &up);
    }

    QWidget Window;
    QLineEdit* Edit = new QLineEdit;
    QCheckBox* Check = new QCheckBox(QStringLiteral("box"));
    QPushButton* Action = new QPushButton(QStringLiteral("act"));
    QPushButton* Close = new QPushButton(QStringLiteral("close"));
    int actions = 0;
    int closes = 0;
};

TEST_F(WindowKeysTest, EnterPressesTheFocusedPushButtonAndEscTheCloseButton) {
    installWindowKeys(&Window, Close);
    const struct {
        const char* what;
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        int actions, closes;
    } cases[] = {
        {"Return on a button", Action, Qt::Key_Return, Qt::NoModifier, false, 1, 0},
        {"keypad Enter on a button", Action, Qt::Key_Enter, Qt::KeypadModifier, false, 1, 0},
        {"Return on the close button", Close, Qt::Key_Return, Qt::NoModifier, false, 0, 1},
        {"held Return", Action, Qt::Key_Return, Qt::NoModifier, true, 0, 0},
        {"Ctrl+Return", Action, Qt::Key_Return, Qt::ControlModifier, false, 0, 0},
        {"Return in a box", Edit, Qt::Key_Return, Qt::NoModifier, false, 0, 0},
        {"Return on a check box", Check, Qt::Key_Return, Qt::NoModifier, false, 0, 0},
        {"Esc in a box", Edit, Qt::Key_Escape, Qt::NoModifier, false, 0, 1},
        {"Esc on a button", Action, Qt::Key_Escape, Qt::NoModifier, false, 0, 1},
        {"Esc on a check box", Check, Qt::Key_Escape, Qt::NoModifier, false, 0, 1},
        {"Shift+Esc", Edit, Qt::Key_Escape, Qt::ShiftModifier, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The window is shared by all rows, so the counts start from zero for each one.
        actions = closes = 0;
        press(c.focus, c.key, c.modifiers, c.autoRepeat);
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(closes, c.closes);
        // Never reset between rows: a tick set by one key would still show in the next.
        EXPECT_FALSE(Check->isChecked());
    }
    // Nothing that changes how a button is drawn.
    EXPECT_FALSE(Action->autoDefault() || Action->isDefault());
    EXPECT_FALSE(Close->autoDefault() || Close->isDefault());
}

TEST_F(WindowKeysTest, WithoutACloseButtonEscDoesNothing) {
    installWindowKeys(&Window);
    press(Edit, Qt::Key_Escape, Qt::NoModifier);
    press(Close, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(closes, 0);
    // Enter still works without a close button, and the count going from 0 to 1 proves that the
    // zero above wasn't due to a dead connection.
    press(Close, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(closes, 1);
}

}  // namespace
