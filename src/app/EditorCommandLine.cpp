/*
 * Reads the editor's arguments into an action, a file name and an error text, without printing or
 * opening anything itself. Help and version are looked for first, anywhere before "--"; then the
 * arguments are walked in order, Qt's own options are passed over, and the first mistake ends the
 * walk. The list must not contain the program's name, since the walk starts at its first element
 * and would take it for the file.
 */
#include "app/EditorCommandLine.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "Version.h"

namespace {

// A lone "-" is not an option and so counts as a file name.
bool isOption(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-';
}

// Qt takes these out of the command line when it starts, with one dash or two. They are known
// here so that every mistake is reported before Qt needs a display.
const char* const QtOptionsWithValue[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "qwindowicon",
                                          "qwindowtitle",
                                          "session",
                                          "display",
                                          "geometry",
                                          "title",
                                          "icon",
                                          "name",
                                          "visual",
                                          "style",
                                          "stylesheet"};
const char* const QtFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync"};
const char* const QtOptionsJoinedToValue[] = {"style=", "stylesheet=", "qmljsdebugger="};

// The option's name without its one or two leading dashes.
std::string_view optionName(const std::string& arg) {
    std::string_view name(arg);
    // Expects an argument that passed isOption. The view points into arg and must not outlive it.
    name.remove_prefix(name.starts_with("--") ? 2 : 1);
    return name;
}

// The auto parameter keeps the array's length, which std::end needs; a plain pointer would lose
// it.
bool isAmong(std::string_view name, const auto& names) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* n) { return name == n; });
}

// Only the bare name matches, its value being the next argument: "-style" is found here,
// "-style=fusion" by isQtFlag.
bool isQtOptionWithValue(const std::string& arg) {
    return isAmong(optionName(arg), QtOptionsWithValue);
}

// A Qt option without a value, or with its value after "=".
bool isQtFlag(const std::string& arg) {
    const std::string_view name = optionName(arg);
    return isAmong(name, QtFlags) ||
           std::any_of(std::begin(QtOptionsJoinedToValue), std::end(QtOptionsJoinedToValue),
                       [&](const char* prefix) { return name.starts_with(prefix); });
}

// The arguments before "--", where options stand.
std::vector<std::string> optionPart(const std::vector<std::string>& args) {
    // Without "--" the search returns the end, and all arguments are copied.
    auto end = std::find(args.begin(), args.end(), "--");
    return {args.begin(), end};
}

bool has(const std::vector<std::string>& args, std::initializer_list<const char*> names) {
    return std::any_of(args.begin(), args.end(), [&](const std::string& arg) {
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return arg == n; });
    });
}

// Leaves the file empty, so a name already read is dropped with the mistake.
EditorCommandLine error(std::string text) {
    return {EditorCommandLine::Action::Error, {}, std::move(text)};
}

}  // namespace

EditorCommandLine parseEditorCommandLine(const std::vector<std::string>& args) {
    const std::vector<std::string> options = optionPart(args);
    // Asked before the walk, so help is shown even beside an unknown option or a second file.
    if (has(options, {"--help", "-h"})) return {EditorCommandLine::Action::Help, {}, {}};
    if (has(options, {"--version"})) return {EditorCommandLine::Action::Version, {}, {}};
    EditorCommandLine result;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only the first "--" is special; after it, "-x.mtf" is a file name.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && isOption(arg)) {
            if (isQtFlag(arg)) continue;
            if (!isQtOptionWithValue(arg))
                return error("未知选项：" + arg + "\nunknown option: " + arg);
            // Steps onto the value, which the loop then passes over unread. With "-platform
            // offscreen a.mtf", i goes from 0 to 1 and the loop goes on to 2, the file.
            if (++i == args.size())
                return error("选项缺少参数：" + arg + "\noption needs a value: " + arg);
        } else if (!result.file.empty()) {
            // A non-empty name means that a file was already given; this holds because empty names
            // are refused below.
            return error("只能打开一个定时文件。\nonly one timer file can be opened.");
        } else if (arg.empty()) {
            return error("文件名为空。\nthe file name is empty.");
        } else {
            result.file = arg;
        }
    }
    // No file at all is no mistake: the name is simply empty.
    return result;
}

// The text stands in Chinese and again in English, so a new option needs a line in both halves as
// well as in the parser. Qt's options are accepted but not listed.
std::string editorHelpText() {
    return "用法：timer-editor [文件]\n"
           "编辑MP3播放机的每周定时文件（.mtf）。给出文件时，启动后即打开它，如同“打开文件”。\n"
           "\n"
           "  -h, --help     显示本帮助并退出\n"
           "      --version  显示版本并退出\n"
           "\n"
           "Usage: timer-editor [FILE]\n"
           "Edits the weekly timer file (.mtf) of an automatic MP3 playback machine. Given a\n"
           "FILE, opens it once started, as the open-file button does.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "Without a display, use timer-file to check, show or compare timer files.\n";
}

std::string editorVersionText() {
    return std::string("timer-editor ") + ProjectVersion + "\n";
}
