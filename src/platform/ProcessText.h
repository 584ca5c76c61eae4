#pragma once
// A program's command line and standard streams in UTF-8 on every platform.

#include <string>
#include <vector>

// The words after the program's name. On POSIX argv as it is; on Windows the wide command line
// in UTF-8, so that every name survives whatever the code page.
std::vector<std::string> commandLineWords(int argc, char** argv);

// While it lives, standard output and error carry UTF-8 bytes unchanged. On Windows their line
// ends are not translated, and a console shows UTF-8: its output code page is UTF-8 until the
// object goes, which flushes both streams and gives the console its code page back.
class Utf8StandardStreams final {
public:
    Utf8StandardStreams();
    ~Utf8StandardStreams();
    Utf8StandardStreams(const Utf8StandardStreams&) = delete;
    Utf8StandardStreams& operator=(const Utf8StandardStreams&) = delete;

private:
    [[maybe_unused]] unsigned m_consoleCodePage = 0;  // the console's before, 0 without one
};
