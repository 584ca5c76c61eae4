#pragma once
// Helpers shared by the help and About window tests.

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

// What the window manager does when the user clicks the close box.
inline void ClickCloseBox(QWidget* window) {
    QCloseEvent event;
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

// The user tabs to the button and presses Enter.
inline void PressEnterOn(QWidget* button) {
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Return);
}

// Runs pending deleteLater() calls.
inline void DeleteLaterNow() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void ExpectCentredOnScreen(QWidget* window) {
    const QRect area = window->screen()->availableGeometry();
    EXPECT_NEAR(window->x() - area.x(), (area.width() - window->width()) / 2, 1);
    EXPECT_NEAR(window->y() - area.y(), (area.height() - window->height()) / 2, 1);
}
