#pragma once
// A timer file held for reading and writing with an exclusive, non-blocking flock(): while one
// LockedFile holds a file, no other can open or create it, and the attempt fails at once
// instead of waiting. Failures are results, never exceptions; every system call goes through
// systemCalls(), so tests can inject the faults a root process cannot otherwise provoke.

#include <cstdint>
#include <string>

struct stat;

class LockedFile final {
public:
    LockedFile() = default;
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
    void close();

private:
    int m_fd = -1;
    std::string m_path;
};

// The system calls behind LockedFile.
struct SystemCalls {
    int (*open)(const char* path, int flags, unsigned mode);
    int (*flock)(int fd, int op);
    int (*ftruncate)(int fd, std::int64_t length);
    long (*pread)(int fd, void* buf, unsigned long count, std::int64_t offset);
    long (*pwrite)(int fd, const void* buf, unsigned long count, std::int64_t offset);
    int (*fsync)(int fd);
    int (*close)(int fd);
    long (*links)(int fd);  // names the open file has in the file system, -1 when unknown
    int (*fstat)(int fd, struct stat* st);
    int (*lstat)(const char* path, struct stat* st);
    int (*unlink)(const char* path);
};
// The real ones, and the ones in use, which tests may replace.
const SystemCalls& realSystemCalls();
SystemCalls& systemCalls();
