/*
 * Each override describes its dialog in a Box, hands it to take, and turns the reply, or the lack
 * of one, into the dialog's result. take stores the box before it looks for an answer, so
 * unanswered boxes are recorded too. A scripted answer goes before fallback, and onUnexpected is
 * reached only when neither applies.
 */
#include "ScriptedDialogs.h"

namespace {

const char* kindName(ScriptedDialogs::Kind kind) {
    switch (kind) {
        case ScriptedDialogs::Kind::Message:
            return "message box";
        case ScriptedDialogs::Kind::Information:
            return "information box";
        case ScriptedDialogs::Kind::TextInput:
            return "input box";
        case ScriptedDialogs::Kind::FileDialog:
            return "file dialog";
    }
    return "?";
}

}  // namespace

std::optional<ScriptedDialogs::Reply> ScriptedDialogs::take(Box& box) {
    m_boxes.push_back(box);
    // Only the front is looked at, and an answer of another kind stays there. With a text answer
    // queued before a message answer, a message box takes neither.
    if (!m_answers.empty() && m_answers.front().kind == box.kind) {
        Reply reply = std::move(m_answers.front());
        m_answers.pop_front();
        return reply;
    }
    if (fallback) {
        // Starts as a cancel, so a fallback that changes nothing cancels the box.
        Reply reply{box.kind, Answer::Cancel, std::nullopt, std::nullopt};
        fallback(box, reply.answer, reply.text);
        return reply;
    }
    if (onUnexpected)
        onUnexpected(std::string("unexpected ") + kindName(box.kind) + ": " + box.text);
    return std::nullopt;
}

Answer ScriptedDialogs::ask(const std::string& text, MessageKind kind, Buttons buttons,
                            const MessageExtras& extras) {
    Box box{Kind::Message, text, kind, buttons, {}, {}, {}, extras};
    auto reply = take(box);
    return reply ? reply->answer : Answer::Cancel;
}

void ScriptedDialogs::inform(const std::string& text) {
    Box box{Kind::Information, text, MessageKind::Plain, Button::Ok, {}, {}, {}, {}};
    take(box);
}

std::optional<std::string> ScriptedDialogs::askText(const std::string& caption,
                                                    const std::string& prompt,
                                                    const std::string& initial) {
    Box box{Kind::TextInput,
            caption,
            MessageKind::Plain,
            Button::Ok | Button::Cancel,
            prompt,
            initial,
            {},
            {}};
    auto reply = take(box);
    if (!reply) return std::nullopt;
    // Only the text decides here, so a fallback has to set it for the box to count as accepted.
    return reply->text;
}

bool ScriptedDialogs::chooseFile(FileDialogOptions& options) {
    Box box{Kind::FileDialog, options.title, MessageKind::Plain, {}, {}, {}, options, {}};
    auto reply = take(box);
    if (!reply || !reply->text) return false;
    options.fileName = *reply->text;
    if (reply->filterIndex) options.filterIndex = *reply->filterIndex;
    return true;
}
