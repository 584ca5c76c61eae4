#pragma once
// The system calls behind the file classes. A file object is handed the calls it uses: the
// real ones unless a test gives it others, to provoke the faults a root process cannot. Each
// platform has its own table under the same name.

#include <cstdint>
#include <string>
#include <vector>

#ifdef _WIN32

// A Windows file handle (HANDLE). The table's createFile gives NoFile where CreateFileW gives
// INVALID_HANDLE_VALUE, so that no caller needs <windows.h>.
using FileHandle = void*;
constexpr FileHandle NoFile = nullptr;

// What GetFileInformationByHandle and GetFileInformationByHandleEx(FileStandardInfo) say of an
// open file.
struct FileInformation {
    unsigned long attributes = 0;
    unsigned long volume = 0;  // with index, the file's identity
    std::uint64_t index = 0;
    unsigned long links = 0;
    bool deletePending = false;
    std::int64_t size = 0;
};

// Failures leave their code for GetLastError(), as the Windows calls do.
struct SystemCalls {
    // CreateFileW without security attributes or template; NoFile on failure.
    FileHandle (*createFile)(const wchar_t* path, unsigned long access, unsigned long share,
                             unsigned long disposition, unsigned long flags);
    // ReadFile and WriteFile at an offset (an OVERLAPPED offset on a synchronous handle); moved
    // is what the call transferred, 0 when a read starts at or beyond the end of the file.
    int (*readFile)(FileHandle file, void* buffer, unsigned long count, unsigned long* moved,
                    std::int64_t offset);
    int (*writeFile)(FileHandle file, const void* buffer, unsigned long count, unsigned long* moved,
                     std::int64_t offset);
    int (*flushFileBuffers)(FileHandle file);
    // SetFileInformationByHandle with FileEndOfFileInfo: the file's new length.
    int (*setEndOfFile)(FileHandle file, std::int64_t length);
    unsigned long (*getFileType)(FileHandle file);
    int (*getFileInformation)(FileHandle file, FileInformation* information);
    // SetFileInformationByHandle with FileDispositionInfo: the file of the handle loses its
    // name once its last handle closes.
    int (*deleteByHandle)(FileHandle file);
    // SetFileInformationByHandle with FileRenameInfo: the file of the handle (opened with DELETE
    // access) takes the whole path given, replacing a file of that name when replace is set.
    int (*renameByHandle)(FileHandle file, const wchar_t* path, int replace);
    int (*closeHandle)(FileHandle file);
    // GetFileAttributesW; INVALID_FILE_ATTRIBUTES when the name leads nowhere.
    unsigned long (*getFileAttributes)(const wchar_t* path);
    // The names in a folder (FindFirstFileExW over the whole path) as UTF-8, without "." and
    // ".."; FALSE when it cannot be read.
    int (*folderNames)(const wchar_t* folder, std::vector<std::string>* names);
};

#else

struct stat;

// A file descriptor; NoFile is what open() gives on failure.
using FileHandle = int;
constexpr FileHandle NoFile = -1;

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
    int (*fchmod)(int fd, unsigned mode);
    // posix_fadvise, but failing as the others do: -1 and errno.
    int (*fadvise)(int fd, std::int64_t offset, std::int64_t length, int advice);
    // The names in a folder without "." and ".."; -1 and errno when it cannot be read.
    int (*folderNames)(const char* path, std::vector<std::string>* names);
};

#endif

const SystemCalls& realSystemCalls();
