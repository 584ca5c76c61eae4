#include "app/EditorCommands.h"

EditorCommands::EditorCommands(EditorWindow& editor, Document& document, Dialogs& dialogs,
                               MediaSource* media, const SystemCalls& calls)
    : m_stick(document, dialogs, editor.face(), media, calls) {
    using Button = EditorWindow::StripCommand;
    editor.tieCommand(Button::WriteToStick, [this] { m_stick.run(); });
}
