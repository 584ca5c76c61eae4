#include "tool/CompanionLookup.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include <unordered_map>
#include <unordered_set>

#include "names/CompanionFile.h"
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

// Whether the name ends in the companions' suffix, in any case of ASCII letters: tested on the
// listing's own path, of whatever characters the system's names are made, before any copy.
template <typename Char>
bool endsWithSuffix(const std::basic_string<Char>& name) {
    const std::string_view suffix = Suffix;
    if (name.size() < suffix.size()) return false;
    const std::size_t from = name.size() - suffix.size();
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        Char c = name[from + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<Char>(c - 'A' + 'a');
        if (c != static_cast<Char>(suffix[i])) return false;
    }
    return true;
}

// The companions among the folder's entries; nothing when it cannot be listed, or holds far more
// than the files to be read from it, whose looks would cost less than the listing: an entry
// listed costs about a quarter of a look for a name that is not there.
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
        if (endsWithSuffix(it->path().native()))
            companions.insert(folded(fileNameText(it->path().filename())));
    }
    if (error) return std::nullopt;
    return companions;
}

}  // namespace

CompanionLookup::CompanionLookup(const std::vector<std::string>& timerPaths)
    : m_mayExist(timerPaths.size(), true) {
    std::unordered_map<std::string, std::vector<std::size_t>> byFolder;
    for (std::size_t i = 0; i < timerPaths.size(); ++i)
        byFolder[folderOf(timerPaths[i])].push_back(i);
    for (const auto& [folder, files] : byFolder) {
        if (files.size() < FilesWorthAListing) continue;
        const auto companions = listCompanions(folder, files.size());
        if (!companions) continue;
        for (std::size_t i : files) {
            // Most folders hold none: then no name needs making.
            if (companions->empty()) {
                m_mayExist[i] = false;
                continue;
            }
            const std::string name = lastComponent(companionPath(timerPaths[i]));
            // Beyond ASCII a file system may fold letters in ways of its own.
            m_mayExist[i] = !isAscii(name) || companions->contains(folded(name));
        }
    }
}
