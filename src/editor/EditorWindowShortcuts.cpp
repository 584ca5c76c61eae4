// Keyboard shortcuts for the commands that have a button, each pressing its button as a click
// does, and the tool tips that name them.
#include <QAbstractButton>
#include <QShortcut>
#include <algorithm>
#include <vector>

#include "editor/EditorWindow.h"
#include "ui_EditorWindow.h"

// The button's own tip keeps its first line; the shortcut goes below it.
QString EditorWindow::withShortcutLine(const QString& tip, const QAbstractButton* button) const {
    const auto keys = m_shortcutLines.find(button);
    if (keys == m_shortcutLines.end()) return tip;
    const QString line = QStringLiteral("快捷键：") + keys->second;
    return tip.isEmpty() ? line : tip + QLatin1Char('\n') + line;
}

void EditorWindow::setUpShortcuts() {
    struct Shortcut {
        QAbstractButton* button;
        QKeySequence keys;
        bool repeats;  // a held key steps on; a held Ctrl+S saves once
    };
    std::vector<Shortcut> shortcuts = {
        {m_ui->undoButton, QKeySequence(Qt::CTRL | Qt::Key_Z), true},
        {m_ui->redoButton, QKeySequence(Qt::CTRL | Qt::Key_Y), true},
        {m_ui->redoButton, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), true},
        {m_ui->newFileButton, QKeySequence(Qt::CTRL | Qt::Key_N), false},
        {m_ui->openFileButton, QKeySequence(Qt::CTRL | Qt::Key_O), false},
        {m_ui->saveFileButton, QKeySequence(Qt::CTRL | Qt::Key_S), false},
        {m_ui->stickButton, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), false},
        {m_ui->helpButton, QKeySequence(Qt::Key_F1), false},
        {m_ui->goToTimerButton, QKeySequence(Qt::CTRL | Qt::Key_G), false},
        {m_ui->previousTimerButton, QKeySequence(Qt::Key_PageUp), true},
        {m_ui->nextTimerButton, QKeySequence(Qt::Key_PageDown), true},
        {m_ui->seriesButton, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), false},
        {m_ui->copyTimerButton, QKeySequence(Qt::CTRL | Qt::Key_D), false},
        {m_ui->weekViewButton, QKeySequence(Qt::CTRL | Qt::Key_E), false},
        {m_ui->namesButton, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), false},
        {m_ui->saveAsButton, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), false},
        {m_ui->yearPlanButton, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Y), false},
        {m_ui->importButton, QKeySequence(Qt::CTRL | Qt::Key_I), false},
    };
    // The platform's Save As key too, unless a command had it first (Ctrl+Shift+S is the stick's
    // on Linux): two shortcuts on one key would leave both dead.
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::SaveAs))
        if (std::none_of(shortcuts.begin(), shortcuts.end(),
                         [&](const Shortcut& s) { return s.keys == keys; }))
            shortcuts.push_back({m_ui->saveAsButton, keys, false});
    for (const auto& s : shortcuts) {
        auto* shortcut = new QShortcut(s.keys, this);
        shortcut->setAutoRepeat(s.repeats);
        QAbstractButton* button = s.button;
        connect(shortcut, &QShortcut::activated, this, [this, button] { pressByShortcut(button); });
        QString& line = m_shortcutLines[button];
        line += (line.isEmpty() ? QString() : QStringLiteral(", ")) +
                s.keys.toString(QKeySequence::NativeText);
    }
    for (const auto& [button, line] : m_shortcutLines)
        if (button != m_ui->undoButton && button != m_ui->redoButton)
            const_cast<QAbstractButton*>(button)->setToolTip(
                withShortcutLine(button->toolTip(), button));
    updateHistoryButtons();
}

// As a mouse click: the button takes the focus first, which runs the exit check of the box that
// had it; a box that refuses keeps the focus and the command does not run.
void EditorWindow::pressByShortcut(QAbstractButton* button) {
    if (!button->isVisible() || !button->isEnabled()) return;
    m_exitRefused = false;
    if (button->focusPolicy() & Qt::ClickFocus) button->setFocus(Qt::MouseFocusReason);
    if (!m_exitRefused) button->click();
}
