/*
 * Lets Return and Enter press the focused push button and Escape press a chosen button, through
 * one event filter on the window and its buttons. The window owns the filter, so it goes when the
 * window does.
 */
#include "widgets/WindowKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace {

class WindowKeyFilter final : public QObject {
public:
    WindowKeyFilter(QWidget* window, QAbstractButton* escapeButton)
        : QObject(window), m_window(window), m_escapeButton(escapeButton) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier, so that one is let through; with Ctrl, Alt or
        // Shift the key is left alone.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // For the window itself the cast gives null, and press passes the key on.
                return press(qobject_cast<QPushButton*>(watched), key);
            case Qt::Key_Escape:
                // Reaches the window once the focused control has passed it on.
                return watched == m_window && press(m_escapeButton, key);
            default:
                return false;
        }
    }

private:
    // A held key presses once, as Space does.
    static bool press(QAbstractButton* button, const QKeyEvent* key) {
        if (!button) return false;
        if (!key->isAutoRepeat()) button->click();
        return true;
    }

    QWidget* m_window;
    QPointer<QAbstractButton> m_escapeButton;
};

}  // namespace

void installWindowKeys(QWidget* window, QAbstractButton* escapeButton) {
    auto* keys = new WindowKeyFilter(window, escapeButton);
    window->installEventFilter(keys);
    // Only buttons that exist now are found, so call this after they are made.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->installEventFilter(keys);
}
