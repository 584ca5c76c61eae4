#include "namesedit/NamesCommand.h"

NamesCommand::NamesCommand(Document& document, Dialogs& dialogs, EditorFace& editor)
    : m_document(document), m_dialogs(dialogs), m_editor(editor) {}

// Modal for the whole program, as the other commands' dialogs: what it edits is a copy of the
// names as they are now.
void NamesCommand::run() {
    if (m_document.state() == DocumentState::None || !m_editor.commitShownTimer()) return;
    auto* dialog = new NamesDialog(m_document.names(), m_dialogs, &m_editor.window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    m_editor.addHelpKey(*dialog);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { apply(dialog->changes()); });
    dialog->show();
}

void NamesCommand::apply(const std::vector<NameChange>& changes) {
    if (changes.empty()) return;
    m_document.change(namesStepName(changes), [&](Schedule&, NameEdits& names) {
        for (const NameChange& c : changes) names.set(c.key, c.name, c.note);
    });
}

std::string namesStepName(const std::vector<NameChange>& changes) {
    if (changes.size() == 1) return "命名 " + keyText(changes.front().key);
    return "修改名称（" + std::to_string(changes.size()) + " 项）";
}
