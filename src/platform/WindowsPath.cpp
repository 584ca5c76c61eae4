#include "platform/WindowsPath.h"

#include <windows.h>

#include <array>

namespace {

constexpr std::wstring_view Verbatim = L"\\\\?\\";
constexpr std::wstring_view VerbatimUnc = L"\\\\?\\UNC\\";
constexpr std::wstring_view DeviceSpace = L"\\\\.\\";

std::wstring upperAscii(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return text;
}

// The last component names a device whatever its suffix ("nul.mtf", "COM1 .txt"): Windows
// opens the device, and not every version agrees on which suffixes count, so none is a file.
bool isReservedName(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    std::wstring name = path.substr(slash == std::wstring::npos ? 0 : slash + 1);
    name = name.substr(0, name.find(L'.'));
    while (!name.empty() && name.back() == L' ') name.pop_back();
    name = upperAscii(name);
    static const std::array<std::wstring_view, 6> plain{L"CON", L"PRN",    L"AUX",
                                                        L"NUL", L"CONIN$", L"CONOUT$"};
    for (std::wstring_view reserved : plain)
        if (name == reserved) return true;
    if (name.size() != 4 || (!name.starts_with(L"COM") && !name.starts_with(L"LPT"))) return false;
    // COM1..COM9 and LPT1..LPT9, with the superscript digits that Windows counts as well.
    const wchar_t digit = name[3];
    return (digit >= L'1' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' ||
           digit == L'\u00B3';
}

bool isDriveLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// \\?\C:\... and \\?\UNC\... are files; anything else behind \\?\ (GLOBALROOT, a volume's
// GUID name) reaches devices or whole volumes.
bool isVerbatimFilePath(const std::wstring& path) {
    if (path.starts_with(VerbatimUnc)) return true;
    const std::size_t at = Verbatim.size();
    return path.size() >= at + 3 && isDriveLetter(path[at]) && path[at + 1] == L':' &&
           path[at + 2] == L'\\';
}

std::optional<std::wstring> fullPath(const std::wstring& path) {
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return std::nullopt;
    std::wstring full(size, L'\0');
    size = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (size == 0 || size >= full.size()) return std::nullopt;
    full.resize(size);
    return full;
}

}  // namespace

std::optional<std::wstring> wideText(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                         static_cast<int>(utf8.size()), nullptr, 0);
    if (size <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                        wide.data(), size);
    return wide;
}

std::string utf8Text(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

WindowsPath windowsPath(const std::string& utf8) {
    const std::optional<std::wstring> wide = wideText(utf8);
    if (!wide || wide->empty() || wide->find(L'\0') != std::wstring::npos) return {};
    // A verbatim path is taken as it is; any other is made whole, which also turns "/" into "\"
    // and resolves "." and "..", none of which a verbatim path may hold.
    const std::optional<std::wstring> full = wide->starts_with(Verbatim) ? wide : fullPath(*wide);
    if (!full) return {};
    if (full->starts_with(DeviceSpace) || isReservedName(*full)) return {PathKind::Device, {}};
    if (full->starts_with(Verbatim))
        return isVerbatimFilePath(*full) ? WindowsPath{PathKind::File, *full}
                                         : WindowsPath{PathKind::Device, {}};
    if (full->starts_with(L"\\\\"))
        return {PathKind::File, std::wstring(VerbatimUnc) + full->substr(2)};
    return {PathKind::File, std::wstring(Verbatim) + *full};
}
