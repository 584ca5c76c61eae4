#pragma once
// Where the program's windows first appear.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// Centres the window on the available area of its screen (the primary one while it has none).
void centreOnScreen(QWidget* window);

// A window beside another, both as frames within the screen's free area: on the side with more
// room, as tall as the area and as wide as wanted where the room allows, never narrower than
// least. Where neither side has room for least, the other moves aside (to otherTopLeft) as far
// as the wanted width takes; only where the area cannot hold both does the window lie over it.
struct Placement {
    QRect frame;
    std::optional<QPoint> otherTopLeft;
};
Placement placeBeside(const QRect& area, const QRect& other, const QSize& wanted,
                      const QSize& least);

// Places a window that has not been shown beside another that has, on the other's screen.
void showBeside(QWidget* window, QWidget* other);
