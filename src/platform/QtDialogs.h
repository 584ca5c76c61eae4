#pragma once
// The program's dialogs on Qt: message boxes, the input box and the file dialogs.

#include "Dialogs.h"

class TQtDialogs : public TDialogs {
public:
    int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   int HelpCtx) override;
    void ShowMessage(const std::string& Msg) override;
    std::string InputBox(const std::string& Caption, const std::string& Prompt,
                         const std::string& Default) override;
    bool InputQuery(const std::string& Caption, const std::string& Prompt,
                    std::string& Value) override;
    bool ExecuteFileDialog(TFileDialog& Dialog) override;
};
