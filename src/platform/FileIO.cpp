/*
 * Gives locked access to files through plain descriptors, with the system calls going through one
 * replaceable table. Opening and creating share a helper that hands out a descriptor only once its
 * lock is taken. The caller passes that descriptor to the other functions and ends with FileClose,
 * which also gives up the lock. Sequential transfers move the position that FileSeek sets, while
 * positioned ones carry their own offset; both kinds run through one loop.
 */
#include "FileIO.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

int sysOpen(const char* path, int flags, unsigned mode) {
    return ::open(path, flags, mode);
}
int sysFtruncate(int fd, std::int64_t length) {
    return ::ftruncate(fd, length);
}
std::int64_t sysLseek(int fd, std::int64_t offset, int whence) {
    return ::lseek(fd, offset, whence);
}
long sysRead(int fd, void* buf, unsigned long count) {
    return ::read(fd, buf, count);
}
long sysWrite(int fd, const void* buf, unsigned long count) {
    return ::write(fd, buf, count);
}
long sysPread(int fd, void* buf, unsigned long count, std::int64_t offset) {
    return ::pread(fd, buf, count, offset);
}
long sysPwrite(int fd, const void* buf, unsigned long count, std::int64_t offset) {
    return ::pwrite(fd, buf, count, offset);
}
// A failed fstat gives -1 rather than 0, so FileStillNamed does not mistake an unknown count for a
// removed file.
long sysLinks(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? static_cast<long>(st.st_nlink) : -1;
}

int sysFstat(int fd, struct stat* st) {
    return ::fstat(fd, st);
}
int sysLstat(const char* path, struct stat* st) {
    return ::lstat(path, st);
}

const TFileSysCalls kDefault{sysOpen,  ::flock,  sysFtruncate, sysLseek, sysRead,
                             sysWrite, sysPread, sysPwrite,    ::fsync,  ::close,
                             sysLinks, sysFstat, sysLstat,     ::unlink};
// Shared by the whole process and looked up at each call, so a replaced entry also affects handles
// that are already open.
TFileSysCalls current = kDefault;

// Moves Count bytes with as many calls of transfer(done) as it takes, going on after short
// transfers and interruptions. A call that moves nothing ends a read (the end of the file) and
// fails a write.
template <typename Transfer>
int transferAll(int Count, bool reading, Transfer transfer) {
    int done = 0;
    while (done < Count) {
        long n = transfer(done);
        // An interrupted call moved nothing, so it is repeated with the same done.
        if (n < 0 && errno == EINTR) continue;
        // An error after a partial transfer still gives -1: if 4 of 10 bytes were written before
        // it, those 4 stay in the file but are not reported.
        if (n < 0 || (n == 0 && !reading)) return -1;
        if (n == 0) break;
        done += static_cast<int>(n);
    }
    return done;
}

// Opens and takes the exclusive lock; the descriptor is closed again when the lock is held
// elsewhere, so the caller never owns an unlocked handle.
int openLocked(const std::string& name, int flags) {
    if (name.empty()) return -1;
    int fd;
    do {
        // O_CLOEXEC matters for the lock too: a program started by this one would otherwise
        // inherit the descriptor and keep the flock held after FileClose.
        fd = current.open(name.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    int rc;
    do {
        rc = current.flock(fd, LOCK_EX | LOCK_NB);
    } while (rc < 0 && errno == EINTR);
    if (rc < 0) {
        current.close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

const TFileSysCalls& DefaultFileSysCalls() {
    return kDefault;
}
TFileSysCalls& FileSysCalls() {
    return current;
}

int FileCreate(const std::string& FileName) {
    // No O_TRUNC: a file held by another editor must be refused before it is emptied.
    int fd = openLocked(FileName, O_RDWR | O_CREAT);
    if (fd < 0) return -1;
    if (current.ftruncate(fd, 0) < 0) {
        current.close(fd);
        return -1;
    }
    return fd;
}

int FileOpen(const std::string& FileName, unsigned Mode) {
    static const int kAccess[] = {O_RDONLY, O_WRONLY, O_RDWR};
    // Only the two low bits count, and the value 3 is refused because kAccess has no entry for it.
    if ((Mode & 3) > 2) return -1;
    return openLocked(FileName, kAccess[Mode & 3]);
}

std::int64_t FileSeek(int Handle, std::int64_t Offset, int Origin) {
    if (Handle < 0 || Origin < 0 || Origin > 2) return -1;
    static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    std::int64_t pos = current.lseek(Handle, Offset, kWhence[Origin]);
    return pos < 0 ? -1 : pos;
}

int FileRead(int Handle, void* Buffer, int Count) {
    if (Handle < 0 || Count < 0) return -1;
    auto* p = static_cast<char*>(Buffer);
    // The kernel advances the position with each read, so only the buffer pointer needs shifting
    // by done.
    return transferAll(Count, true, [&](int done) {
        return current.read(Handle, p + done, static_cast<unsigned long>(Count - done));
    });
}

int FileWrite(int Handle, const void* Buffer, int Count) {
    if (Handle < 0 || Count < 0) return -1;
    auto* p = static_cast<const char*>(Buffer);
    return transferAll(Count, false, [&](int done) {
        return current.write(Handle, p + done, static_cast<unsigned long>(Count - done));
    });
}

int FileReadAt(int Handle, void* Buffer, int Count, std::int64_t Offset) {
    if (Handle < 0 || Count < 0 || Offset < 0) return -1;
    auto* p = static_cast<char*>(Buffer);
    // The position does not move here, so the offset must advance as well: with Offset 100 and
    // Count 10, a first call giving 4 bytes is followed by one for 6 bytes at 104.
    return transferAll(Count, true, [&](int done) {
        return current.pread(Handle, p + done, static_cast<unsigned long>(Count - done),
                             Offset + done);
    });
}

int FileWriteAt(int Handle, const void* Buffer, int Count, std::int64_t Offset) {
    if (Handle < 0 || Count < 0 || Offset < 0) return -1;
    auto* p = static_cast<const char*>(Buffer);
    return transferAll(Count, false, [&](int done) {
        return current.pwrite(Handle, p + done, static_cast<unsigned long>(Count - done),
                              Offset + done);
    });
}

bool FileFlush(int Handle) {
    return Handle >= 0 && current.fsync(Handle) == 0;
}

bool FileStillNamed(int Handle) {
    // Only a count of 0 means removed; -1, when the count is unknown, passes as still named.
    return Handle >= 0 && current.links(Handle) != 0;
}

bool FileRemoveHeld(int Handle, const std::string& FileName) {
    if (Handle < 0 || FileName.empty()) return false;
    struct stat held {};
    struct stat named {};
    if (current.fstat(Handle, &held) != 0 || current.lstat(FileName.c_str(), &named) != 0)
        return false;
    // Both numbers are compared because an inode number is unique only within its device.
    if (held.st_dev != named.st_dev || held.st_ino != named.st_ino) return false;
    return current.unlink(FileName.c_str()) == 0;
}

void FileClose(int Handle) {
    if (Handle >= 0) current.close(Handle);
}
