// "写入U盘…": the document onto the machine's USB stick, verified. The PC's file and the modified
// state stay as they are: the stick gets a copy.
#include <QPushButton>

#include "editor/EditorWindow.h"
#include "media/Media.h"
#include "stick/StickDialog.h"
#include "ui_EditorWindow.h"

void EditorWindow::useMedia(MediaSource& media, const SystemCalls& calls) {
    m_media = &media;
    m_stickCalls = &calls;
}

// The shown timer is committed first, as Save does, so that the stick gets what the window
// shows; a new document needs no name on the PC for it.
void EditorWindow::writeToStick() {
    if (m_document.state() == DocumentState::None) return;
    commitShownTimer();
    if (!m_media) {
        m_systemMedia = systemMedia();
        m_media = m_systemMedia.get();
    }
    m_stickDialog = std::make_unique<StickDialog>(m_document.schedule(), *m_media, m_dialogs,
                                                  *m_stickCalls, this);
    // Where the last verified copy went follows the status line, as a history step's name does.
    connect(m_stickDialog.get(), &StickDialog::verifiedCopy, this, [this](const QString& path) {
        setStatusNote(QStringLiteral("已写入并核对：") + path);
    });
    connect(m_stickDialog.get(), &StickDialog::copyFailed, this, [this] { setStatusNote({}); });
    addHelpKey(m_stickDialog.get());
    m_stickDialog->setWindowModality(Qt::WindowModal);
    m_stickDialog->open();
}
