#include "platform/FileNames.h"

#include <string_view>
#include <system_error>

std::filesystem::path fileSystemPath(const std::string& name) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
#else
    return std::filesystem::path(name);
#endif
}

std::string fileNameText(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

std::string childPath(const std::string& folder, const std::string& name) {
    const bool ends = !folder.empty() && (folder.back() == '/'
#ifdef _WIN32
                                          || folder.back() == '\\'
#endif
                                         );
    return ends ? folder + name : folder + "/" + name;
}

std::string lastComponent(const std::string& path) {
#ifdef _WIN32
    const auto end = path.find_last_of("/\\:");
#else
    const auto end = path.find_last_of('/');
#endif
    // "/tmp/a.pdf" gives "a.pdf"; a path that ends in a separator gives an empty string.
    return end == std::string::npos ? path : path.substr(end + 1);
}

std::string replacementName(const std::string& file) {
    constexpr std::size_t LongestName = 255;
    constexpr std::string_view Suffix = ".part";
    const std::size_t nameLength = lastComponent(file).size();
    std::string name = file;
    if (nameLength + Suffix.size() > LongestName) {
        std::size_t cut = file.size() - nameLength + (LongestName - Suffix.size());
        // Not inside a UTF-8 character: back to the byte that begins one.
        while (cut > file.size() - nameLength &&
               (static_cast<unsigned char>(file[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return name + std::string(Suffix);
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // The error_code overload turns a failed lookup, such as a missing file, into false instead of
    // an exception.
    return std::filesystem::equivalent(fileSystemPath(a), fileSystemPath(b), error) && !error;
}
