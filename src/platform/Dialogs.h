#pragma once
// The modal boxes and file dialogs, behind one interface so that windows can be given the
// program's Qt dialogs or a test's scripted ones, and the plain C++ core needs neither.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// What a file dialog shows before it runs, and what the user chose in it.
struct FileDialogOptions {
    bool saving = false;
    bool folder = false;  // an existing folder is chosen instead of a file
    std::string title;
    // Added to a name without a suffix: by the open dialog itself, and for a save by
    // chooseFileToSave, which asks about the name it makes.
    std::string defaultSuffix;
    std::string fileName;  // the proposed name (the folder shown first); the chosen path afterwards
    std::string filter;    // "description|pattern|description|pattern"
    int filterIndex = 0;   // of the description shown first; the one chosen afterwards
    bool confirmOverwrite = false;
    bool hideReadOnly = false;
    bool resizable = false;
};

// What a message box may show beyond its text: a line under it that says more (why something
// failed), and captions of its own for buttons whose standard words would not say what they do.
struct MessageExtras {
    std::string detail;
    std::vector<std::pair<Button, std::string>> captions;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box of the kind with the buttons; the answer is the button pressed.
    Answer ask(const std::string& text, MessageKind kind, Buttons buttons) {
        return ask(text, kind, buttons, MessageExtras{});
    }
    virtual Answer ask(const std::string& text, MessageKind kind, Buttons buttons,
                       const MessageExtras& extras) = 0;
    // A box with the text and OK, without an icon, captioned with the application's name.
    virtual void inform(const std::string& text) = 0;
    // The edited text on OK; nothing on Cancel.
    virtual std::optional<std::string> askText(const std::string& caption,
                                               const std::string& prompt,
                                               const std::string& initial) = 0;
    // True when the user confirmed a file name, which options.fileName then holds, and
    // options.filterIndex the filter chosen. A save dialog adds no suffix to the name.
    virtual bool chooseFile(FileDialogOptions& options) = 0;
};

// The suffix of the chosen filter ("pdf" of "*.pdf"); the default suffix when that filter names
// no single suffix.
std::string chosenSuffix(const FileDialogOptions& options);
// The chosen name with the chosen filter's suffix added when its file name has none.
std::string withChosenSuffix(const FileDialogOptions& options);

// The question before the file at path is replaced, in the words of Qt's own save dialog.
std::string overwriteQuestion(const std::string& path);

// Turns the name chosen in a save dialog into the path to write.
using SavePath = std::function<std::string(const FileDialogOptions&)>;
// Shows the save dialog until the user confirms a name or cancels; options.fileName then holds
// savePath of it. A dialog can confirm the replacing of only the name it returns, so when
// savePath makes that the name of an existing file, the overwrite question is asked here, and
// "否" shows the dialog again.
bool chooseFileToSave(Dialogs& dialogs, FileDialogOptions& options,
                      const SavePath& savePath = withChosenSuffix);
