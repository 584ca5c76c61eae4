/*
 * Plays the user without showing anything: each dialog method describes its box as a TBox and
 * passes it to take(), which records it and finds the answer. A queued answer of the same kind
 * comes first, then Fallback, and failing both the box is reported and treated as cancelled.
 * Answers must be queued in the order in which the boxes will appear.
 */
#include "ScriptedDialogs.h"

namespace {

const char* kindName(TScriptedDialogs::TKind kind) {
    switch (kind) {
        case TScriptedDialogs::kMessageDlg:
            return "MessageDlg";
        case TScriptedDialogs::kShowMessage:
            return "ShowMessage";
        case TScriptedDialogs::kInputBox:
            return "InputBox";
        case TScriptedDialogs::kFileDialog:
            return "file dialog";
    }
    return "?";
}

}  // namespace

std::optional<TScriptedDialogs::TAnswer> TScriptedDialogs::take(TBox& box) {
    boxes.push_back(box);
    // An answer of another kind stays at the front and holds back those behind it until a box of
    // its kind comes.
    if (!answers.empty() && answers.front().Kind == box.Kind) {
        TAnswer a = std::move(answers.front());
        answers.pop_front();
        return a;
    }
    if (Fallback) {
        // The fallback starts from a cancel, so one that sets nothing cancels the box.
        TAnswer a{box.Kind, mrCancel, std::nullopt};
        Fallback(box, a.Result, a.Text);
        return a;
    }
    if (OnUnexpected)
        OnUnexpected(std::string("unexpected ") + kindName(box.Kind) + ": " + box.Text);
    return std::nullopt;
}

int TScriptedDialogs::MessageDlg(const std::string& Msg, TMsgDlgType DlgType,
                                 TMsgDlgButtons Buttons, int) {
    TBox box{kMessageDlg, Msg, DlgType, Buttons, {}, {}, {}};
    auto a = take(box);
    return a ? a->Result : mrCancel;
}

// The answer is not looked at, but a queued one is used up.
void TScriptedDialogs::ShowMessage(const std::string& Msg) {
    TBox box{kShowMessage, Msg, mtCustom, mbOK, {}, {}, {}};
    take(box);
}

std::string TScriptedDialogs::InputBox(const std::string& Caption, const std::string& Prompt,
                                       const std::string& Default) {
    TBox box{kInputBox, Caption, mtCustom, mbOK | mbCancel, Prompt, Default, {}};
    auto a = take(box);
    // A cancel gives Default here, while InputQuery reports it as false.
    return (a && a->Text) ? *a->Text : Default;
}

bool TScriptedDialogs::InputQuery(const std::string& Caption, const std::string& Prompt,
                                  std::string& Value) {
    TBox box{kInputBox, Caption, mtCustom, mbOK | mbCancel, Prompt, Value, {}};
    auto a = take(box);
    if (!a || !a->Text) return false;
    Value = *a->Text;
    return true;
}

bool TScriptedDialogs::ExecuteFileDialog(TFileDialog& Dialog) {
    // The box keeps a copy of Dialog, so the FileName set below does not alter the record.
    TBox box{kFileDialog, Dialog.Title, mtCustom, 0, {}, {}, Dialog};
    auto a = take(box);
    if (!a || !a->Text) return false;
    Dialog.FileName = *a->Text;
    return true;
}
