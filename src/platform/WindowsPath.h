#pragma once
// How a path, UTF-8 inside the program, reaches the Windows API: as UTF-16, made whole, with the
// \\?\ prefix that lifts the limit of MAX_PATH characters; and which names are devices, never to
// be opened as files. Windows only.

#include <optional>
#include <string>

// The UTF-16 of UTF-8 text; nothing when the text is not valid UTF-8.
std::optional<std::wstring> wideText(const std::string& utf8);
// The UTF-8 of UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string utf8Text(const std::wstring& wide);

enum class PathKind {
    File,     // a file or a folder, which the API may be asked about
    Device,   // a reserved device name (CON, NUL.mtf, COM1 ...) or a path into the device space
    Invalid,  // empty, not UTF-8, or holding a NUL character: nothing has that name
};

struct WindowsPath {
    PathKind kind = PathKind::Invalid;
    // For a file: the whole path, \\?\C:\... or \\?\UNC\server\share\...
    std::wstring text;
};

// What a UTF-8 path names, relative paths taken from the current folder.
WindowsPath windowsPath(const std::string& utf8);
