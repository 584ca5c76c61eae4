#include "tool/CompanionLookup.h"

#include <filesystem>
#include <optional>

#include "platform/FileNames.h"

namespace {

// Fewer files in a folder are looked for one by one: a listing costs more than a few looks.
constexpr std::size_t FilesWorthAListing = 8;
constexpr const char* Suffix = ".names.json";

std::string folderOf(const std::string& path) {
    return path.substr(0, path.size() - lastComponent(path).size());
}

// ASCII letters in lower case, as FAT and Windows compare them.
std::string folded(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

bool isAscii(const std::string& name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool endsWithSuffix(const std::string& foldedName) {
    const std::string suffix = Suffix;
    return foldedName.size() >= suffix.size() &&
           foldedName.compare(foldedName.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The companions among the folder's entries; nothing when it cannot be listed, or holds far more
// than the files to be read from it, whose looks would cost less than the listing.
std::optional<std::unordered_set<std::string>> listCompanions(const std::string& folder,
                                                              std::size_t files) {
    const std::size_t mostEntries = 4 * files + 64;
    std::error_code error;
    std::filesystem::directory_iterator it(fileSystemPath(folder.empty() ? "." : folder), error);
    if (error) return std::nullopt;
    std::unordered_set<std::string> companions;
    std::size_t entries = 0;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        if (error || ++entries > mostEntries) return std::nullopt;
        std::string name = folded(fileNameText(it->path().filename()));
        if (endsWithSuffix(name)) companions.insert(std::move(name));
    }
    if (error) return std::nullopt;
    return companions;
}

}  // namespace

CompanionLookup::CompanionLookup(const std::vector<std::string>& timerPaths) {
    std::unordered_map<std::string, std::size_t> files;
    for (const std::string& path : timerPaths) ++files[folderOf(path)];
    for (const auto& [folder, count] : files) {
        if (count < FilesWorthAListing) continue;
        if (auto companions = listCompanions(folder, count))
            m_listed.emplace(folder, std::move(*companions));
    }
}

bool CompanionLookup::mayExist(const std::string& companionPath) const {
    const auto listed = m_listed.find(folderOf(companionPath));
    if (listed == m_listed.end()) return true;
    const std::string name = lastComponent(companionPath);
    // Beyond ASCII a file system may fold letters in ways of its own.
    return !isAscii(name) || listed->second.contains(folded(name));
}
