#pragma once
// A file opened for reading only and without the lock that LockedFile takes (on Windows, sharing
// reading, writing and removal with everyone): looking at a file that an editor holds neither
// waits for it nor disturbs it, nor keeps the editor from opening it, and nothing is ever
// written. Its system calls are the ones it is given, as LockedFile's are.

#include <cstdint>
#include <string>

#include "platform/SystemCalls.h"

class ReadOnlyFile final {
public:
    // Why an open failed.
    enum class Failure { None, Missing, NoPermission, Folder, NotAFile, Other };

    explicit ReadOnlyFile(const SystemCalls& calls = realSystemCalls()) : m_calls(&calls) {}
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Opens a regular file; a folder, a device or a pipe is refused without being opened.
    bool open(const std::string& path);
    Failure failure() const { return m_failure; }
    // The length when it was opened.
    std::int64_t size() const { return m_size; }
    // Reads at an offset as LockedFile::readAt does: fewer than count bytes only at the end of
    // the file, -1 on failure.
    int readAt(std::int64_t offset, void* buffer, int count);
    void close();

private:
    const SystemCalls* m_calls;
    FileHandle m_file = NoFile;
    std::int64_t m_size = 0;
    Failure m_failure = Failure::None;
};
