#include "verdict/ShownTimerVerdict.h"

#include <QLabel>

#include "print/WeekSheetPainter.h"

namespace {

const char* const WhatItSays = "本条定时在一周中的情况，与定时排序和周视图的判断相同";

}  // namespace

ShownTimerVerdict::ShownTimerVerdict(const Document& document, EditorFace& editor, QLabel& label)
    : m_document(document), m_editor(editor), m_label(label) {
    m_subscription = document.observe([this](const ScheduleChange&) { update(); });
    update();
}

// Untouched, the timer is judged as its slot holds it; edited, as a commit would store it now.
void ShownTimerVerdict::update() {
    if (m_document.state() == DocumentState::None) {
        show({});
        return;
    }
    const int program = m_editor.shownProgram();
    const int number = m_editor.shownNumber();
    if (!m_editor.hasEdits()) {
        show(m_judge.judgeStored(m_document.schedule(), program, number));
        return;
    }
    if (const std::optional<Timer> timer = m_editor.shownTimerAsStored()) {
        show(m_judge.judgeEdited(m_document.schedule(), program, number, *timer));
        return;
    }
    showUnjudged();
}

// In the colours the lists mark it with, so the strip and the lists read alike.
void ShownTimerVerdict::show(const SlotVerdict& verdict) {
    m_label.setText(QString::fromStdString(verdict.line));
    QString tip = QString::fromUtf8(WhatItSays);
    for (const std::string& line : verdict.details) tip += '\n' + QString::fromStdString(line);
    m_label.setToolTip(verdict.line.empty() ? QString() : tip);
    m_label.setAccessibleDescription(m_label.toolTip());
    const bool marked = verdict.mark != Mark::None;
    QPalette palette = m_label.parentWidget() ? m_label.parentWidget()->palette() : QPalette();
    if (marked) {
        const MarkColours colours = markColours(verdict.mark);
        palette.setColor(QPalette::Window, colours.background);
        palette.setColor(QPalette::WindowText, colours.text);
    }
    m_label.setPalette(palette);
    m_label.setAutoFillBackground(marked);
}

// A box holds text that its check refuses: no verdict is better than one of another timer.
void ShownTimerVerdict::showUnjudged() {
    show({});
    m_label.setText(QStringLiteral("（输入未完成，暂不判断）"));
}
