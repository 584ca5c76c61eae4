#pragma once
// Dialogs for tests and fuzzing: records every box and answers from a queue. A box that the
// script did not expect is reported through OnUnexpected and answered as if cancelled.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Dialogs.h"

class TScriptedDialogs : public TDialogs {
public:
    enum TKind { kMessageDlg, kShowMessage, kInputBox, kFileDialog };

    struct TBox {
        TKind Kind;
        std::string Text;  // message, input caption, or file dialog title
        TMsgDlgType DlgType = mtCustom;
        TMsgDlgButtons Buttons = 0;
        std::string Prompt;
        std::string Default;
        TFileDialog Dialog;  // as the caller set it up
    };

    // Answers, consumed in order.
    void AnswerMessage(int Result) { push({kMessageDlg, Result, {}}); }
    void AnswerShowMessage() { push({kShowMessage, mrOk, {}}); }
    // For InputBox and InputQuery alike; std::nullopt presses Cancel.
    void AnswerInput(std::optional<std::string> Text) { push({kInputBox, 0, std::move(Text)}); }
    void AnswerFile(std::optional<std::string> Path) { push({kFileDialog, 0, std::move(Path)}); }

    const std::vector<TBox>& Boxes() const { return boxes; }
    const TBox& LastBox() const { return boxes.back(); }
    void ClearBoxes() { boxes.clear(); }
    std::size_t Pending() const { return answers.size(); }

    // Called with a description of each box that had no matching answer.
    std::function<void(const std::string&)> OnUnexpected;
    // When set, boxes without a scripted answer are answered by this instead of reported.
    std::function<void(TBox&, int& Result, std::optional<std::string>& Text)> Fallback;

    int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   int HelpCtx) override;
    void ShowMessage(const std::string& Msg) override;
    std::string InputBox(const std::string& Caption, const std::string& Prompt,
                         const std::string& Default) override;
    bool InputQuery(const std::string& Caption, const std::string& Prompt,
                    std::string& Value) override;
    bool ExecuteFileDialog(TFileDialog& Dialog) override;

private:
    struct TAnswer {
        TKind Kind;
        int Result;
        std::optional<std::string> Text;
    };

    void push(TAnswer a) { answers.push_back(std::move(a)); }
    // The next answer when it is of the box's kind; otherwise the fallback's or none.
    std::optional<TAnswer> take(TBox& box);

    std::deque<TAnswer> answers;
    std::vector<TBox> boxes;
};
