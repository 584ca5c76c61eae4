#pragma once
// The modal boxes and file dialogs, behind one interface so that windows can be given the
// program's Qt dialogs or a test's scripted ones, and the plain C++ core needs neither.

#include <optional>
#include <string>

enum class MessageKind { Warning, Error, Information, Confirmation, Plain };

enum class Button : unsigned { Yes = 1u << 0, No = 1u << 1, Ok = 1u << 2, Cancel = 1u << 3 };

// A set of buttons, written Button::Yes | Button::No.
class Buttons {
public:
    constexpr Buttons() = default;
    constexpr Buttons(Button button) : m_bits(static_cast<unsigned>(button)) {}
    constexpr bool has(Button button) const { return m_bits & static_cast<unsigned>(button); }
    constexpr Buttons operator|(Button button) const {
        return Buttons(m_bits | Buttons(button).m_bits);
    }
    constexpr bool operator==(const Buttons&) const = default;

private:
    constexpr explicit Buttons(unsigned bits) : m_bits(bits) {}
    unsigned m_bits = 0;
};

constexpr Buttons operator|(Button a, Button b) {
    return Buttons(a) | b;
}

// The button that closed a box; Cancel also when the box was closed without one.
enum class Answer { Ok, Cancel, Yes, No };

// What a file dialog shows before it runs.
struct FileDialogOptions {
    bool saving = false;
    std::string title;
    std::string defaultSuffix;
    std::string fileName;  // the proposed name; the chosen path afterwards
    std::string filter;    // "description|pattern|description|pattern"
    bool confirmOverwrite = false;
    bool hideReadOnly = false;
    bool resizable = false;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box of the kind with the buttons; the answer is the button pressed.
    virtual Answer ask(const std::string& text, MessageKind kind, Buttons buttons) = 0;
    // A box with the text and OK, without an icon, captioned with the application's name.
    virtual void inform(const std::string& text) = 0;
    // The edited text on OK; nothing on Cancel.
    virtual std::optional<std::string> askText(const std::string& caption,
                                               const std::string& prompt,
                                               const std::string& initial) = 0;
    // True when the user confirmed a file name, which options.fileName then holds.
    virtual bool chooseFile(FileDialogOptions& options) = 0;
};
