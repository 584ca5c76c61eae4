// "写入U盘…": the document onto the machine's USB stick, verified. The PC's file and the modified
// state stay as they are: the stick gets a copy.
#include "stick/StickCommand.h"

#include "stick/StickDialog.h"

StickCommand::StickCommand(const Document& document, Dialogs& dialogs, EditorFace& editor,
                           MediaSource* media, const SystemCalls& calls)
    : m_document(document), m_dialogs(dialogs), m_editor(editor), m_media(media), m_calls(calls) {}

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
    m_editor.addHelpKey(*m_dialog);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->open();
}
