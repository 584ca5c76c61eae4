// Where a window opens beside another: the side with room, the other moved aside when neither
// side has enough, over it only when the screen cannot hold both.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "widgets/WindowPlacement.h"

namespace {

TEST(PlaceBeside, NeverOverTheOtherWhereTheAreaHoldsBoth) {
    const QRect area(0, 0, 1280, 1000);
    const QSize wanted(960, 720), least(360, 360);
    const struct {
        const char* what;
        QRect other;
        QRect frame;
        std::optional<QPoint> otherMovedTo;
    } cases[] = {
        {"room on the right", QRect(0, 100, 600, 600), QRect(600, 0, 680, 1000), std::nullopt},
        {"room on the left", QRect(700, 100, 580, 600), QRect(0, 0, 700, 1000), std::nullopt},
        {"more room than wanted", QRect(0, 0, 200, 600), QRect(200, 0, 960, 1000), std::nullopt},
        // Centred, with less than the least on either side: moved left as far as needed.
        {"centred", QRect(232, 100, 816, 600), QRect(816, 0, 464, 1000), QPoint(0, 100)},
        {"more room on the left", QRect(250, 50, 800, 600), QRect(0, 0, 480, 1000),
         QPoint(480, 50)},
        // No room for both: over the other, on the side with more room.
        {"too wide to share", QRect(100, 0, 1000, 600), QRect(320, 0, 960, 1000), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Placement p = placeBeside(area, c.other, wanted, least);
        EXPECT_EQ(p.frame, c.frame);
        EXPECT_EQ(p.otherTopLeft, c.otherMovedTo);
        EXPECT_TRUE(area.contains(p.frame));
        const QRect other(p.otherTopLeft.value_or(c.other.topLeft()), c.other.size());
        EXPECT_TRUE(area.contains(other));
        if (area.width() >= c.other.width() + least.width()) {
            EXPECT_FALSE(p.frame.intersects(other));
        }
    }
}

// On the offscreen platform's screen, a window not yet shown beside one that is.
TEST(ShowBeside, TheWindowLandsBesideTheOther) {
    QWidget other;
    other.resize(300, 200);
    other.move(20, 40);
    other.show();
    QWidget window;
    window.setMinimumSize(200, 200);
    window.resize(960, 720);
    showBeside(&window, &other);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect free = other.screen()->availableGeometry();
    EXPECT_TRUE(free.contains(window.frameGeometry()));
    EXPECT_FALSE(window.frameGeometry().intersects(other.frameGeometry()));
    EXPECT_EQ(window.frameGeometry().left(), other.frameGeometry().right() + 1);
    EXPECT_EQ(window.frameGeometry().height(), free.height());
}

// A window whose layout wants more than the room beside the other: placed as wide as its layout
// lets it be, within the screen, rather than cut off at the screen's edge once shown.
TEST(ShowBeside, TheLayoutsLeastWidthCountsBeforeTheWindowIsShown) {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget other;
    other.resize(free.width() / 2, 200);
    other.move(free.topLeft());
    other.show();
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* wide = new QWidget;
    wide->setMinimumWidth(free.width() * 2 / 3);
    layout->addWidget(wide);
    showBeside(&window, &other);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_GE(window.width(), wide->minimumWidth());
    EXPECT_TRUE(free.contains(window.frameGeometry()));
}

}  // namespace
