// "写入U盘…": the document onto the machine's USB stick, verified. The PC's file and the modified
// state stay as they are: the stick gets a copy. The run program the year plan proposes goes
// onto the stick alone: writing a stick is no edit of the document, whose own run program stays
// what the file says until the user changes it there.
#include "stick/StickCommand.h"

#include "stick/StickDialog.h"
#include "yearplan/PlanTexts.h"
#include "yearplan/StickPlan.h"

StickCommand::StickCommand(const Document& document, Dialogs& dialogs, EditorFace& editor,
                           MediaSource* media, const SystemCalls& calls,
                           std::function<Date()> today)
    : m_document(document),
      m_dialogs(dialogs),
      m_editor(editor),
      m_media(media),
      m_calls(calls),
      m_today(std::move(today)) {}

// The window is the editor's child, so it may be gone already.
StickCommand::~StickCommand() {
    delete m_dialog;
}

StickDialog* StickCommand::dialog() const {
    return m_dialog;
}

// The shown timer is committed first, as Save does, so that the stick gets what the window
// shows; a new document needs no name on the PC for it.
void StickCommand::run() {
    if (m_document.state() == DocumentState::None) return;
    if (!m_editor.commitShownTimer()) return;
    if (!m_media) {
        m_systemMedia = systemMedia();
        m_media = m_systemMedia.get();
    }
    const QPointer<StickDialog> before = m_dialog;
    m_dialog =
        new StickDialog(m_document.schedule(), *m_media, m_dialogs, m_calls, &m_editor.window());
    delete before;
    m_dialog->takeNames(m_document.companionNames());
    // Where the last verified copy went follows the status line, as a history step's name does.
    connect(m_dialog, &StickDialog::verifiedCopy, this, [this](const QString& path) {
        m_editor.sayInStatusLine(QStringLiteral("已写入并核对：") + path);
    });
    connect(m_dialog, &StickDialog::copyFailed, this, [this] { m_editor.sayInStatusLine({}); });
    if (const std::optional<RunProgramOffer> offer = planOffer()) m_dialog->offerRunProgram(*offer);
    m_editor.addHelpKey(*m_dialog);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->open();
}

// Without a plan, or without a date, the stick gets the document's run program, as it always did.
std::optional<RunProgramOffer> StickCommand::planOffer() const {
    const YearPlan& plan = m_document.yearPlan();
    if (!m_today || (plan.periods.empty() && plan.days.empty())) return std::nullopt;
    const StickPlan stick(plan, m_document.schedule(), m_document.names());
    const StickProposal proposal = proposeStick(stick, m_today());
    RunProgramOffer offer;
    offer.planned = proposal.runProgram();
    offer.plannedText = QString::fromStdString(runTextInParentheses(stick, proposal.days.front()));
    QStringList lines;
    for (const std::string& line : proposalLines(stick, proposal))
        lines << QString::fromStdString(line);
    offer.lines = lines.join(QLatin1Char('\n'));
    return offer;
}
