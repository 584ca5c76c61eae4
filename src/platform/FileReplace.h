#pragma once
// Gives a file new content whole, so that a failure at any point leaves its old content whole:
// the bytes go to a temporary file beside it (NAME.part), which is flushed and then put in
// NAME's place in one step of the file system, and the folder is flushed so that the new name
// lasts too. The system calls are the ones given, as the file classes' are.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/SystemCalls.h"

enum class ReplaceStep : std::uint8_t { None, Create, Write, Flush, Rename, FlushFolder };

struct ReplaceResult {
    ReplaceStep failedStep = ReplaceStep::None;
    // The system's error number (POSIX errno, or Windows' GetLastError()), 0 when none was kept.
    int error = 0;
    bool done() const { return failedStep == ReplaceStep::None; }
    // The name leads to the new content: done, or only the folder's flush failed, so that the
    // new name may not survive a power cut.
    bool replaced() const { return done() || failedStep == ReplaceStep::FlushFolder; }
};

// The temporary name beside path. One name, not a fresh one each time: a file left there by a
// save cut short is reused by the next one instead of piling up.
inline std::string temporaryNameFor(const std::string& path) {
    return path + ".part";
}

// Until the rename, path keeps what it held (or stays missing), and a failed attempt removes
// its temporary file. Only a regular file at the temporary name is ever written.
ReplaceResult replaceFileContent(const std::string& path, std::string_view bytes,
                                 const SystemCalls& calls = realSystemCalls());
