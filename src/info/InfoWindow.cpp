/*
 * Builds pixel-sized fonts from a family list and centres a window on its screen's available area.
 */
#include "InfoWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QStringList SongFamilies() {
    return {"SimSun", "NSimSun", "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC"};
}

QFont InfoFont(int pixelSize, const QStringList& families) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    return font;
}

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->availableGeometry();
    // Taking off the window's own centre turns the area's centre into a top left corner.
    window->move(area.center() - window->rect().center());
}
