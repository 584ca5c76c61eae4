#include "Dialogs.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Without an installed implementation a box would silently pick an answer; refuse loudly.
class TNoDialogs : public TDialogs {
public:
    int MessageDlg(const std::string& Msg, TMsgDlgType, TMsgDlgButtons, int) override { fail(Msg); }
    void ShowMessage(const std::string& Msg) override { fail(Msg); }
    std::string InputBox(const std::string& Caption, const std::string&,
                         const std::string&) override {
        fail(Caption);
    }
    bool InputQuery(const std::string& Caption, const std::string&, std::string&) override {
        fail(Caption);
    }
    bool ExecuteFileDialog(TFileDialog& Dialog) override { fail(Dialog.Title); }

private:
    [[noreturn]] static void fail(const std::string& what) {
        std::fprintf(stderr, "no dialog implementation installed for: %s\n", what.c_str());
        std::abort();
    }
};

TNoDialogs noDialogs;
TDialogs* installed = &noDialogs;

}  // namespace

TDialogs& Dialogs() {
    return *installed;
}

void SetDialogs(TDialogs* dialogs) {
    installed = dialogs ? dialogs : &noDialogs;
}

bool TFileDialog::Execute() {
    return Dialogs().ExecuteFileDialog(*this);
}

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
    return Dialogs().MessageDlg(Msg, DlgType, Buttons, HelpCtx);
}

void ShowMessage(const std::string& Msg) {
    Dialogs().ShowMessage(Msg);
}

std::string InputBox(const std::string& Caption, const std::string& Prompt,
                     const std::string& Default) {
    return Dialogs().InputBox(Caption, Prompt, Default);
}

bool InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value) {
    return Dialogs().InputQuery(Caption, Prompt, Value);
}
