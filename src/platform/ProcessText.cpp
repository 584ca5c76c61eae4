/*
 * Gives the program its arguments as UTF-8 words and keeps its output streams in UTF-8, once for
 * Windows and once for the other platforms.
 */
#include "platform/ProcessText.h"

#include <iostream>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/WindowsPath.h"

std::vector<std::string> commandLineWords(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> words;
    // Word 0 is the program's name. A failed split leaves wide null and the list empty.
    for (int i = 1; wide && i < count; ++i) words.push_back(utf8Text(wide[i]));
    LocalFree(wide);
    return words;
}

Utf8StandardStreams::Utf8StandardStreams() : m_consoleCodePage(GetConsoleOutputCP()) {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (m_consoleCodePage != 0) SetConsoleOutputCP(CP_UTF8);
}

// The buffers are emptied before the code page goes back; text written later would be shown in the
// old one.
Utf8StandardStreams::~Utf8StandardStreams() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    if (m_consoleCodePage != 0) SetConsoleOutputCP(m_consoleCodePage);
}

#else

std::vector<std::string> commandLineWords(int argc, char** argv) {
    // With argc 0 there is no name to skip, and argv + 1 would start beyond the end.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

Utf8StandardStreams::Utf8StandardStreams() = default;

Utf8StandardStreams::~Utf8StandardStreams() {
    std::cout.flush();
    std::cerr.flush();
}

#endif
