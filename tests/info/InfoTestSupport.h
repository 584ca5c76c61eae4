#pragma once
// Helpers shared by the help and About window tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

// What the window manager does when the user clicks the close box.
inline void clickCloseBox(QWidget* window) {
    QCloseEvent event;
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

// The user tabs to the button and presses Enter.
inline void pressEnterOn(QWidget* button) {
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Return);
}

// Runs pending deleteLater() calls.
inline void deleteLaterNow() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void expectCentredOnScreen(QWidget* window) {
    const QRect area = window->screen()->availableGeometry();
    EXPECT_NEAR(window->x() - area.x(), (area.width() - window->width()) / 2, 1);
    EXPECT_NEAR(window->y() - area.y(), (area.height() - window->height()) / 2, 1);
}

// The application's palette, replaced for the life of the object.
class ApplicationPalette {
public:
    explicit ApplicationPalette(const QPalette& palette) : saved(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~ApplicationPalette() { QApplication::setPalette(saved); }

private:
    QPalette saved;
};

// Relative luminance and contrast ratio as WCAG 2 defines them.
inline double luminance(const QColor& c) {
    auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

inline double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a widget's background is painted with: its own if it fills it, else its parent's.
inline QColor paintedBackground(const QWidget* w) {
    while (!w->autoFillBackground() && !w->isWindow()) w = w->parentWidget();
    return w->palette().color(w->backgroundRole());
}

// The colour of most pixels, for a picture of mostly background.
inline QColor mostCommonColour(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) best = it.key(), most = it.value();
    return QColor::fromRgb(best);
}
