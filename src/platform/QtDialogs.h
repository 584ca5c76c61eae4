#pragma once
// The program's dialogs on Qt: message boxes, the input box and the file dialogs.

#include "Dialogs.h"

class QtDialogs final : public Dialogs {
public:
    Answer ask(const std::string& text, MessageKind kind, Buttons buttons) override;
    void inform(const std::string& text) override;
    std::optional<std::string> askText(const std::string& caption, const std::string& prompt,
                                       const std::string& initial) override;
    bool chooseFile(FileDialogOptions& options) override;
};
