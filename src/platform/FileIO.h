#pragma once
// File functions of the timer file: handles are POSIX descriptors, every failure gives -1.
// "No sharing" is an exclusive, non-blocking flock() on the open file: a second open or
// create of a file that another handle holds fails instead of waiting.

#include <cstdint>
#include <string>

struct stat;

constexpr unsigned fmOpenRead = 0;
constexpr unsigned fmOpenWrite = 1;
constexpr unsigned fmOpenReadWrite = 2;

// Creates the file or empties an existing one; read and write access, no sharing.
int FileCreate(const std::string& FileName);
// Opens an existing file; fmOpenReadWrite (2) gives read and write access, no sharing.
int FileOpen(const std::string& FileName, unsigned Mode);
// Origin 0 counts from the start of the file, 1 from the current position, 2 from the end.
std::int64_t FileSeek(int Handle, std::int64_t Offset, int Origin);
int FileRead(int Handle, void* Buffer, int Count);
int FileWrite(int Handle, const void* Buffer, int Count);
// Read and write at Offset from the start of the file, leaving the handle's position alone: one
// system call where a seek and a transfer took two. Like FileRead and FileWrite they go on after
// short transfers and interruptions; reading gives fewer than Count bytes only at the end of the
// file, and -1 on failure.
int FileReadAt(int Handle, void* Buffer, int Count, std::int64_t Offset);
int FileWriteAt(int Handle, const void* Buffer, int Count, std::int64_t Offset);
// Forces written data to the disk; false when the device reports an error.
bool FileFlush(int Handle);
void FileClose(int Handle);
// False when the open file no longer has a name: another program removed it, and whatever is
// written through the handle is lost when it closes.
bool FileStillNamed(int Handle);
// Removes FileName, but only while that name still refers to the file open as Handle (same
// device and inode; a symbolic link is not followed): a file that another program has put under
// the name meanwhile is left alone. Call it while holding the handle, whose lock keeps other
// editors away. False when nothing was removed.
bool FileRemoveHeld(int Handle, const std::string& FileName);

// The system calls behind the file functions. Tests replace entries to inject faults that a
// root process cannot otherwise provoke (a read-only file, an I/O error).
struct TFileSysCalls {
    int (*open)(const char* path, int flags, unsigned mode);
    int (*flock)(int fd, int op);
    int (*ftruncate)(int fd, std::int64_t length);
    std::int64_t (*lseek)(int fd, std::int64_t offset, int whence);
    long (*read)(int fd, void* buf, unsigned long count);
    long (*write)(int fd, const void* buf, unsigned long count);
    long (*pread)(int fd, void* buf, unsigned long count, std::int64_t offset);
    long (*pwrite)(int fd, const void* buf, unsigned long count, std::int64_t offset);
    int (*fsync)(int fd);
    int (*close)(int fd);
    long (*links)(int fd);  // names the open file has in the file system, -1 when unknown
    int (*fstat)(int fd, struct stat* st);
    int (*lstat)(const char* path, struct stat* st);
    int (*unlink)(const char* path);
};
const TFileSysCalls& DefaultFileSysCalls();
TFileSysCalls& FileSysCalls();
