#include "widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void centreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / 2);
}

Placement placeBeside(const QRect& area, const QRect& other, const QSize& wanted,
                      const QSize& least) {
    const int leftRoom = std::max(0, other.left() - area.left());
    const int rightRoom = std::max(0, area.right() - other.right());
    const bool right = rightRoom >= leftRoom;
    const int height = std::max(least.height(), area.height());
    const auto frameAt = [&](int x, int width) { return QRect(x, area.top(), width, height); };
    const int room = right ? rightRoom : leftRoom;
    if (room >= least.width()) {
        const int width = std::min(wanted.width(), room);
        return {frameAt(right ? other.right() + 1 : other.left() - width, width), std::nullopt};
    }
    const int width = std::max(least.width(), std::min(wanted.width(), area.width()));
    if (area.width() < other.width() + least.width())
        return {frameAt(right ? area.right() + 1 - width : area.left(), width), std::nullopt};
    // Both fit once the other moves aside, as far as the window's wanted width takes.
    const int besideWidth = std::min(width, area.width() - other.width());
    const int shift = besideWidth - room;
    const int otherX = right ? std::clamp(other.left() - shift, area.left(),
                                          area.right() + 1 - other.width() - besideWidth)
                             : std::clamp(other.left() + shift, area.left() + besideWidth,
                                          area.right() + 1 - other.width());
    const int x = right ? otherX + other.width() : otherX - besideWidth;
    return {frameAt(x, besideWidth), QPoint(otherX, other.top())};
}

void showBeside(QWidget* window, QWidget* other) {
    QScreen* screen = other->screen() ? other->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // A window not yet shown has no frame: it gets the other's.
    const QRect otherFrame = other->frameGeometry();
    const QRect inner = other->geometry();
    const QMargins frame(inner.left() - otherFrame.left(), inner.top() - otherFrame.top(),
                         otherFrame.right() - inner.right(), otherFrame.bottom() - inner.bottom());
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // A layout sets the window's minimum size only once it is shown: ask it now, so that the
    // window is never placed narrower than its layout lets it be, and so past the screen's edge.
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    const Placement placement =
        placeBeside(screen->availableGeometry(), otherFrame,
                    window->size().expandedTo(least) + frameSize, least + frameSize);
    if (placement.otherTopLeft) other->move(*placement.otherTopLeft);
    window->setGeometry(placement.frame.marginsRemoved(frame));
}
