#pragma once
// Dialogs for tests: records every box and answers from a queue. A box that the script did not
// expect is reported through onUnexpected and answered as if cancelled.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind { Message, Information, TextInput, FileDialog };

    struct Box {
        Kind kind;
        std::string text;  // message, input caption, or file dialog title
        MessageKind messageKind = MessageKind::Plain;
        Buttons buttons;
        std::string prompt;
        std::string initial;
        FileDialogOptions file;  // as the caller set it up
        MessageExtras extras;    // of a message box
    };

    // Answers, consumed in order.
    void answerMessage(Answer answer) { push({Kind::Message, answer, {}, {}}); }
    void answerInform() { push({Kind::Information, Answer::Ok, {}, {}}); }
    // std::nullopt presses Cancel.
    void answerText(std::optional<std::string> text) {
        push({Kind::TextInput, Answer::Ok, std::move(text), {}});
    }
    // The path as the dialog returns it, and the filter chosen when it is not the one shown.
    void answerFile(std::optional<std::string> path, std::optional<int> filterIndex = {}) {
        push({Kind::FileDialog, Answer::Ok, std::move(path), filterIndex});
    }

    const std::vector<Box>& boxes() const { return m_boxes; }
    const Box& lastBox() const { return m_boxes.back(); }
    void clearBoxes() { m_boxes.clear(); }
    std::size_t pending() const { return m_answers.size(); }

    // Called with a description of each box that had no matching answer.
    std::function<void(const std::string&)> onUnexpected;
    // When set, boxes without a scripted answer are answered by this instead of reported.
    std::function<void(Box&, Answer&, std::optional<std::string>&)> fallback;

    using Dialogs::ask;
    Answer ask(const std::string& text, MessageKind kind, Buttons buttons,
               const MessageExtras& extras) override;
    void inform(const std::string& text) override;
    std::optional<std::string> askText(const std::string& caption, const std::string& prompt,
                                       const std::string& initial) override;
    bool chooseFile(FileDialogOptions& options) override;

private:
    struct Reply {
        Kind kind;
        Answer answer;
        std::optional<std::string> text;
        std::optional<int> filterIndex;
    };

    void push(Reply reply) { m_answers.push_back(std::move(reply)); }
    // The next answer when it is of the box's kind; otherwise the fallback's or none.
    std::optional<Reply> take(Box& box);

    std::deque<Reply> m_answers;
    std::vector<Box> m_boxes;
};
