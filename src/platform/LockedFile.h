#pragma once
// A timer file held for reading and writing, shared with no other writer: on POSIX with an
// exclusive, non-blocking flock(), on Windows with a share mode that lets others only read.
// While one LockedFile holds a file, no other can open or create it, and the attempt fails at
// once instead of waiting. Failures are results, never exceptions; every system call goes
// through the calls it is given, so tests can hand it the faults a root process cannot
// otherwise provoke. Paths are UTF-8 on Windows.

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
    // Creates a file as create() does, to be renamed over another once written (renameTo). On
    // Windows it is held with the access that renaming needs, so a program that reads it must
    // share its removal; on POSIX it is create().
    bool createTemporary(const std::string& path);
    // Opens an existing regular file.
    bool open(const std::string& path);
    bool isOpen() const { return m_file != NoFile; }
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
    // and inode, or volume and file index; a symbolic link is not followed): a file that
    // another program has put under the name meanwhile is left alone. False when nothing was
    // removed. On Windows, where no one can remove a held file's name, the file is closed
    // first.
    bool removeName();
    // Gives the file the name path in one step of the file system, replacing what that name
    // held: a reader of path finds either the old file or this one, never a mixture. The file
    // stays held. On Windows only a file made by createTemporary() can be renamed, and a file
    // under path that another program holds open is not replaced.
    bool renameTo(const std::string& path);
#ifndef _WIN32
    // Asks the system to forget the file's cached pages, so that the next read comes from the
    // medium. Only pages already flushed can go; false where the system refuses the advice.
    bool dropCache();
#endif
    void close();
    // The system's error number of the last call that failed (errno, or GetLastError() on
    // Windows), 0 before any failed; a name that leads to something other than a regular file
    // gives EINVAL (ERROR_INVALID_PARAMETER).
    int lastError() const {
        return m_error;
    }

private:
    // how: the open flags on POSIX; on Windows the creation disposition, with DELETE added for a
    // file that is to be renamed.
    FileHandle openLocked(const std::string& path, int how);
#ifdef _WIN32
    bool createHeld(const std::string& path, unsigned long access);
#endif
    bool isRegularFile(FileHandle file) const;
    // Keep the error number of the call that just failed, and give false or NoFile.
    bool failed(int error);
    FileHandle refused(int error);

    const SystemCalls* m_calls;
    FileHandle m_file = NoFile;
    std::string m_path;
    int m_error = 0;
};
