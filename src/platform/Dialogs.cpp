#include "platform/Dialogs.h"

#include <filesystem>
#include <system_error>

#include "platform/FileNames.h"

namespace {

namespace fs = std::filesystem;

// Any entry counts, a dangling symbolic link too: creating through it would make a file.
bool nameIsTaken(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(fileSystemPath(path), error));
}

// The pattern of the filter at index ("*.pdf"), "" when there is none.
std::string patternAt(const std::string& filter, int index) {
    if (index < 0) return {};
    std::size_t start = 0;
    for (int field = 0; field < 2 * index + 1; ++field) {
        start = filter.find('|', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    return filter.substr(start, filter.find('|', start) - start);
}

// Replacing a name that the dialog did not return is for the user to confirm here.
bool mayWriteTo(Dialogs& dialogs, const FileDialogOptions& options, const std::string& chosen,
                const std::string& path) {
    if (path == chosen || !options.confirmOverwrite || !nameIsTaken(path)) return true;
    return dialogs.ask(overwriteQuestion(path), MessageKind::Warning, Button::Yes | Button::No) ==
           Answer::Yes;
}

}  // namespace

std::string chosenSuffix(const FileDialogOptions& options) {
    const std::string pattern = patternAt(options.filter, options.filterIndex);
    if (!pattern.starts_with("*.")) return options.defaultSuffix;
    const std::string suffix = pattern.substr(2);
    if (suffix.empty() || suffix.find_first_of("*?; ") != std::string::npos)
        return options.defaultSuffix;
    return suffix;
}

std::string withChosenSuffix(const FileDialogOptions& options) {
    const std::string suffix = chosenSuffix(options);
    const std::string name = fileNameText(fileSystemPath(options.fileName).filename());
    if (suffix.empty() || name.empty() || name.find('.') != std::string::npos)
        return options.fileName;
    return options.fileName + "." + suffix;
}

std::string overwriteQuestion(const std::string& path) {
    return fileNameText(fileSystemPath(path).filename()) + " 已存在。\n您想要替换它吗？";
}

bool chooseFileToSave(Dialogs& dialogs, FileDialogOptions& options, const SavePath& savePath) {
    while (dialogs.chooseFile(options)) {
        const std::string chosen = options.fileName;
        const std::string path = savePath(options);
        if (mayWriteTo(dialogs, options, chosen, path)) {
            options.fileName = path;
            return true;
        }
        // "否" goes back to the dialog, which shows the name as the user gave it.
    }
    return false;
}
