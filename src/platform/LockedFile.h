#pragma once
// A timer file held for reading and writing with an exclusive, non-blocking flock(): while one
// LockedFile holds a file, no other can open or create it, and the attempt fails at once
// instead of waiting. Failures are results, never exceptions; every system call goes through
// the calls it is given, so tests can hand it the faults a root process cannot otherwise
// provoke.

#include <cstdint>
#include <string>

#include "platform/SystemCalls.h"

class LockedFile final {
public:
    explicit LockedFile(const SystemCalls& calls = realSystemCalls()) : m_calls(&calls) {}
    ~LockedFile();
    LockedFile(LockedFile&& other) noexcept;
    LockedFile& operator=(LockedFile&& other) noexcept;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Creates the file or empties an existing one. A file that another LockedFile holds is
    // refused before it is emptied. Only regular files: a name that leads to a device, a pipe
    // or a folder is refused without being opened.
    bool create(const std::string& path);
    // Opens an existing regular file.
    bool open(const std::string& path);
    bool isOpen() const { return m_fd >= 0; }
    // The path it was opened or created with.
    const std::string& path() const { return m_path; }

    // Transfers at an offset from the start of the file, going on after short transfers and
    // interruptions. Reading gives fewer than count bytes only at the end of the file; both
    // give -1 on failure.
    int readAt(std::int64_t offset, void* buffer, int count);
    int writeAt(std::int64_t offset, const void* buffer, int count);
    // Forces written data to the disk; false when the device reports an error.
    bool flush();
    // False when the file no longer has a name: another program removed it, and whatever is
    // written to it is lost once it is closed.
    bool stillNamed() const;
    // Removes the file's name, but only while that name still leads to this file (same device
    // and inode; a symbolic link is not followed): a file that another program has put under
    // the name meanwhile is left alone. False when nothing was removed.
    bool removeName();
    // Gives the file the name path in one step of the file system, replacing what that name
    // held: a reader of path finds either the old file or this one, never a mixture. The file
    // stays held.
    bool renameTo(const std::string& path);
    // Asks the system to forget the file's cached pages, so that the next read comes from the
    // medium. Only pages already flushed can go; false where the system refuses the advice.
    bool dropCache();
    void close();
    // The system's error number of the last call that failed, 0 before any failed; a name that
    // leads to something other than a regular file gives EINVAL.
    int lastError() const { return m_error; }

private:
    int openLocked(const std::string& path, int flags);
    bool isRegularFile(int fd) const;
    // Keep the error number of the call that just failed, and give false or -1.
    bool failed(int error);
    int refused(int error);

    const SystemCalls* m_calls;
    int m_fd = -1;
    std::string m_path;
    int m_error = 0;
};
