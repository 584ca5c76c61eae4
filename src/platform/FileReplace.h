#pragma once
// Gives a file new content whole, so that a failure at any point leaves its old content whole:
// the bytes go to a replacement beside it (replacementName, NAME.part), which is flushed and
// then put in NAME's place in one step of the file system, and the folder is flushed so that
// the new name lasts too. Made of LockedFile's calls, so the system calls are the ones given.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/LockedFile.h"
#include "platform/SystemCalls.h"

enum class ReplaceStep : std::uint8_t { None, Create, Write, Flush, Rename, FlushFolder };

struct ReplaceResult {
    ReplaceStep failedStep = ReplaceStep::None;
    FileFault fault = FileFault::None;
    // The system's error (POSIX errno, or Windows' GetLastError()), 0 when none was kept.
    int error = 0;
    bool done() const { return failedStep == ReplaceStep::None; }
    // The name leads to the new content: done, or only the folder's flush failed, so that the
    // new name may not survive a power cut.
    bool replaced() const { return done() || failedStep == ReplaceStep::FlushFolder; }
};

// Until the rename, path keeps what it held (or stays missing), and a failed attempt removes
// its replacement. A file left under the replacement's name by an attempt cut short goes first.
ReplaceResult replaceFileContent(const std::string& path, std::string_view bytes,
                                 const SystemCalls& calls = realSystemCalls());
