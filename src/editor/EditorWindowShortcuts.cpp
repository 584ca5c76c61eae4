// Keyboard shortcuts for the commands that have a button, each pressing its button as a click
// does, and the tool tips that name them.
#include <QAbstractButton>
#include <QShortcut>

#include "editor/EditorWindow.h"
#include "ui_EditorWindow.h"

namespace {

// The button's own tip keeps its first line; the shortcut goes below it.
QString tipWithShortcut(const QString& tip, const QKeySequence& keys) {
    const QString line = QStringLiteral("快捷键：") + keys.toString(QKeySequence::NativeText);
    return tip.isEmpty() ? line : tip + QLatin1Char('\n') + line;
}

}  // namespace

void EditorWindow::setUpShortcuts() {
    const struct {
        QAbstractButton* button;
        QKeySequence keys;
        bool repeats;  // a held key steps on; a held Ctrl+S saves once
    } shortcuts[] = {
        {m_ui->newFileButton, QKeySequence(Qt::CTRL | Qt::Key_N), false},
        {m_ui->openFileButton, QKeySequence(Qt::CTRL | Qt::Key_O), false},
        {m_ui->saveFileButton, QKeySequence(Qt::CTRL | Qt::Key_S), false},
        {m_ui->helpButton, QKeySequence(Qt::Key_F1), false},
        {m_ui->goToTimerButton, QKeySequence(Qt::CTRL | Qt::Key_G), false},
        {m_ui->previousTimerButton, QKeySequence(Qt::Key_PageUp), true},
        {m_ui->nextTimerButton, QKeySequence(Qt::Key_PageDown), true},
    };
    for (const auto& s : shortcuts) {
        auto* shortcut = new QShortcut(s.keys, this);
        shortcut->setAutoRepeat(s.repeats);
        QAbstractButton* button = s.button;
        connect(shortcut, &QShortcut::activated, this, [this, button] { pressByShortcut(button); });
        button->setToolTip(tipWithShortcut(button->toolTip(), s.keys));
    }
}

// As a mouse click: the button takes the focus first, which runs the exit check of the box that
// had it; a box that refuses keeps the focus and the command does not run.
void EditorWindow::pressByShortcut(QAbstractButton* button) {
    if (!button->isVisible() || !button->isEnabled()) return;
    m_exitRefused = false;
    if (button->focusPolicy() & Qt::ClickFocus) button->setFocus(Qt::MouseFocusReason);
    if (!m_exitRefused) button->click();
}
