#pragma once
// The modal boxes and file dialogs, behind one interface so that the schedule core stays free
// of any window toolkit and tests can answer every box from a script.

#include <string>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
};
using TMsgDlgButtons = unsigned;  // a set of TMsgDlgBtn

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// What a file dialog shows before it runs; on success FileName holds the chosen path.
struct TFileDialog {
    bool SaveMode = false;
    std::string Title;
    std::string DefaultExt;
    std::string FileName;
    std::string Filter;  // "description|pattern|description|pattern"
    bool OverwritePrompt = false;
    bool HideReadOnly = false;
    bool EnableSizing = false;

    // Shows the dialog modally; true when the user confirmed a file name.
    bool Execute();
};

class TDialogs {
public:
    virtual ~TDialogs() = default;
    // Returns the modal result of the pressed button; mrCancel (or mrNone) when closed without.
    virtual int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           int HelpCtx) = 0;
    // A box with the text and OK, without an icon, captioned with the application title.
    virtual void ShowMessage(const std::string& Msg) = 0;
    // The edited text on OK, the default on Cancel.
    virtual std::string InputBox(const std::string& Caption, const std::string& Prompt,
                                 const std::string& Default) = 0;
    // Like InputBox, but tells OK (true, Value holds the edited text) from Cancel (false,
    // Value unchanged).
    virtual bool InputQuery(const std::string& Caption, const std::string& Prompt,
                            std::string& Value) = 0;
    virtual bool ExecuteFileDialog(TFileDialog& Dialog) = 0;
};

// The implementation in use; the program installs the window toolkit's, tests a scripted one.
TDialogs& Dialogs();
void SetDialogs(TDialogs* dialogs);

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
void ShowMessage(const std::string& Msg);
std::string InputBox(const std::string& Caption, const std::string& Prompt,
                     const std::string& Default);
bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value);
