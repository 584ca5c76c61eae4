#pragma once
// What writing onto the machine's medium needs of the system, one implementation per system
// (MediumCopyPosix.cpp, MediumCopyWindows.cpp) behind the sequence that MediumCopy.cpp keeps.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/LockedFile.h"
#include "platform/SystemCalls.h"
#include "schedule/MediumCopy.h"

namespace medium {

// The error of the system call that just failed: errno, or GetLastError() on Windows.
int lastError();
// The error of a name that is gone (ENOENT, ERROR_FILE_NOT_FOUND).
int nameGone();
CopyFailure failureOf(int error);
// Renaming over the machine's file; on Windows a refusal there means another program holds it.
CopyFailure renameFailureOf(int error);

// The names in the root folder; false when it cannot be read.
bool folderNames(const std::string& root, const SystemCalls& calls,
                 std::vector<std::string>* names);

struct ReadBack {
    bool read = false;  // false: the file could not be opened or read (error says why)
    int error = 0;
    bool pastCache = false;  // the bytes came from the medium, not the system's cache
    std::vector<std::uint8_t> bytes;
};
// Reads the flushed file part afresh, past the system's cache where the system allows it: up to
// length bytes and one more, which shows a file that is too long.
ReadBack readPastCache(LockedFile& part, std::size_t length, const SystemCalls& calls);

}  // namespace medium
