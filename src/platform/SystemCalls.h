#pragma once
// The system calls behind the file classes. A file object is handed the calls it uses: the
// real ones unless a test gives it others, to provoke the faults a root process cannot.

#include <cstdint>
#include <string>
#include <vector>

struct stat;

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
    int (*rename)(const char* from, const char* to);
    // posix_fadvise, but failing as the others do: -1 and errno.
    int (*fadvise)(int fd, std::int64_t offset, std::int64_t length, int advice);
    // The names in a folder without "." and ".."; -1 and errno when it cannot be read.
    int (*folderNames)(const char* path, std::vector<std::string>* names);
};

const SystemCalls& realSystemCalls();
