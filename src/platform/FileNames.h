#pragma once
// File names as the program holds them, UTF-8 on every platform, and the standard library's
// paths made of them (which on Windows would read a plain string in the ANSI code page).

#include <filesystem>
#include <string>

// The standard library's path of a UTF-8 name; on POSIX its bytes as they are.
std::filesystem::path fileSystemPath(const std::string& name);
// A standard library's path as UTF-8; on POSIX its bytes as they are.
std::string fileNameText(const std::filesystem::path& path);

// The name in a folder: "/" between them unless the folder ends in a separator already ("E:/").
std::string childPath(const std::string& folder, const std::string& name);

// The last component of a path: what follows the last "/", on Windows also "\" or a drive's ":".
std::string lastComponent(const std::string& path);

// The name beside file under which a new file is written before it replaces file: file's name
// with ".part" added, its last component cut (between characters) to the 255 bytes that most
// file systems allow a name.
std::string replacementName(const std::string& file);

// Both names lead to one file that exists (device and inode, or volume and file index).
bool sameFile(const std::string& a, const std::string& b);
