#include "platform/LockedFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/FileNames.h"
#include "platform/Transfer.h"

namespace {

int sysOpen(const char* path, int flags, unsigned mode) {
    return ::open(path, flags, mode);
}
int sysFtruncate(int fd, std::int64_t length) {
    return ::ftruncate(fd, length);
}
long sysPread(int fd, void* buf, unsigned long count, std::int64_t offset) {
    return ::pread(fd, buf, count, offset);
}
long sysPwrite(int fd, const void* buf, unsigned long count, std::int64_t offset) {
    return ::pwrite(fd, buf, count, offset);
}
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
int sysFadvise(int fd, std::int64_t offset, std::int64_t length, int advice) {
    const int error = ::posix_fadvise(fd, offset, length, advice);
    if (error == 0) return 0;
    errno = error;
    return -1;
}
int sysFolderNames(const char* path, std::vector<std::string>* names) {
    DIR* folder = ::opendir(path);
    if (!folder) return -1;
    names->clear();
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names->push_back(name);
    }
    const int error = errno;
    ::closedir(folder);
    errno = error;
    return error == 0 ? 0 : -1;
}

int sysFchmod(int fd, unsigned mode) {
    return ::fchmod(fd, static_cast<mode_t>(mode));
}

const SystemCalls RealCalls{sysOpen,  ::flock,  sysFtruncate, sysPread,   sysPwrite,
                            ::fsync,  ::close,  sysLinks,     sysFstat,   sysLstat,
                            ::unlink, ::rename, sysFchmod,    sysFadvise, sysFolderNames};

// Opening a device may act on it (rewind a tape, arm a watchdog) and saving into one would
// overwrite what it holds, so a name that leads to anything but a regular file is not opened.
bool namesOtherThanARegularFile(const std::string& path) {
    struct stat named {};
    return ::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A file reached through a symbolic link is replaced where it lies, so that the link stays.
std::string fileBehind(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string file = resolved;
    ::free(resolved);
    return file;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

const SystemCalls& realSystemCalls() {
    return RealCalls;
}

// Opens and takes the exclusive lock; the descriptor is closed again when the lock is held
// elsewhere, so the caller never owns an unlocked one. Only a regular file is kept: the name
// may have been given to something else between the look and the open.
FileHandle LockedFile::openLocked(const std::string& path, int flags) {
    if (path.empty()) return refused(ENOENT);
    if (namesOtherThanARegularFile(path)) return refused(EINVAL);
    const SystemCalls& sys = *m_calls;
    int fd;
    do {
        // Non-blocking, so that a pipe put there meanwhile does not make the open wait; a
        // regular file reads and writes the same either way.
        fd = sys.open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return refused(errno);
    if (!isRegularFile(fd)) {
        sys.close(fd);
        return refused(EINVAL);
    }
    int rc;
    do {
        rc = sys.flock(fd, LOCK_EX | LOCK_NB);
    } while (rc < 0 && errno == EINTR);
    if (rc < 0) {
        const int error = errno;
        sys.close(fd);
        return refused(error);
    }
    return fd;
}

FileHandle LockedFile::refused(int error) {
    m_error = error;
    return NoFile;
}

bool LockedFile::failed(int error) {
    m_error = error;
    return false;
}

bool LockedFile::isRegularFile(FileHandle fd) const {
    struct stat opened {};
    return m_calls->fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
}

LockedFile::~LockedFile() {
    close();
}

LockedFile::LockedFile(LockedFile&& other) noexcept
    : m_calls(other.m_calls),
      m_file(std::exchange(other.m_file, NoFile)),
      m_path(std::move(other.m_path)),
      m_error(other.m_error),
      m_readOnly(std::exchange(other.m_readOnly, false)) {}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
    if (this != &other) {
        close();
        m_calls = other.m_calls;
        m_file = std::exchange(other.m_file, NoFile);
        m_path = std::move(other.m_path);
        m_error = other.m_error;
        m_readOnly = std::exchange(other.m_readOnly, false);
    }
    return *this;
}

bool LockedFile::create(const std::string& path) {
    close();
    // No O_TRUNC: a file held by another editor must be refused before it is emptied.
    int fd = openLocked(path, O_RDWR | O_CREAT);
    if (fd < 0) return false;
    if (m_calls->ftruncate(fd, 0) < 0) {
        failed(errno);
        m_calls->close(fd);
        return false;
    }
    m_file = fd;
    m_path = path;
    return true;
}

// Only the one who holds the file to be replaced, or claims its name, makes its replacement, so
// a file under the replacement's name is a leftover of a save that never ended.
bool LockedFile::createReplacement(const std::string& path) {
    close();
    if (path.empty()) return failed(ENOENT);
    const std::string name = replacementName(fileBehind(path));
    struct stat leftover {};
    if (m_calls->lstat(name.c_str(), &leftover) == 0 && m_calls->unlink(name.c_str()) != 0)
        return failed(errno);
    const int fd = openLocked(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd < 0) return false;
    m_file = fd;
    m_path = name;
    return true;
}

bool LockedFile::open(const std::string& path) {
    close();
    m_file = openLocked(path, O_RDWR);
    if (m_file >= 0) m_path = path;
    return m_file >= 0;
}

bool LockedFile::openReadOnly(const std::string& path) {
    close();
    m_file = openLocked(path, O_RDONLY);
    if (m_file < 0) return false;
    m_path = path;
    m_readOnly = true;
    return true;
}

int LockedFile::readAt(std::int64_t offset, void* buffer, int count) {
    const int read = readAtOffset(*m_calls, m_file, offset, buffer, count);
    if (read < 0) failed(errno);
    return read;
}

int LockedFile::writeAt(std::int64_t offset, const void* buffer, int count) {
    if (m_file < 0 || count < 0 || offset < 0) return refused(EBADF);
    auto* p = static_cast<const char*>(buffer);
    errno = 0;
    const int written = transferAll(count, false, [&](int done) {
        return m_calls->pwrite(m_file, p + done, static_cast<unsigned long>(count - done),
                               offset + done);
    });
    // A write that moved nothing set no error number; the medium took no more.
    if (written < 0) failed(errno ? errno : EIO);
    return written;
}

bool LockedFile::flush() {
    if (m_file < 0) return failed(EBADF);
    return m_calls->fsync(m_file) == 0 || failed(errno);
}

bool LockedFile::stillNamed() const {
    return m_file >= 0 && m_calls->links(m_file) != 0;
}

bool LockedFile::removeName() {
    if (m_file < 0 || m_path.empty()) return false;
    struct stat held {};
    struct stat named {};
    const SystemCalls& sys = *m_calls;
    if (sys.fstat(m_file, &held) != 0 || sys.lstat(m_path.c_str(), &named) != 0) return false;
    if (held.st_dev != named.st_dev || held.st_ino != named.st_ino) return false;
    return sys.unlink(m_path.c_str()) == 0 || failed(errno);
}

bool LockedFile::isAt(const std::string& path) const {
    struct stat held {};
    struct stat named {};
    return m_file >= 0 && m_calls->fstat(m_file, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           sameFile(held, named);
}

bool LockedFile::renameTo(const std::string& path) {
    if (m_file < 0 || m_path.empty()) return failed(EBADF);
    if (m_calls->rename(m_path.c_str(), path.c_str()) != 0) return failed(errno);
    m_path = path;
    return true;
}

// Both files stay locked, so no other editor can take either: whoever opens the name afterwards
// meets this file's lock.
bool LockedFile::replace(LockedFile& held) {
    if (m_file < 0 || !held.isOpen()) return failed(EBADF);
    if (!held.pathLeadsHere()) return failed(ENOENT);
    struct stat old {};
    if (m_calls->fstat(held.m_file, &old) != 0) return failed(errno);
    // A file system without permission bits (FAT) refuses to set them; the replace goes on.
    m_calls->fchmod(m_file, static_cast<unsigned>(old.st_mode & 07777));
    if (m_calls->rename(m_path.c_str(), fileBehind(held.m_path).c_str()) != 0) return failed(errno);
    m_path = held.m_path;
    held.close();
    return true;
}

bool LockedFile::flushFolder() {
    if (m_file < 0 || m_path.empty()) return failed(EBADF);
    const std::string folder = folderOf(fileBehind(m_path));
    const int fd = m_calls->open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return failed(errno);
    const bool flushed = m_calls->fsync(fd) == 0 || errno == EINVAL || failed(errno);
    m_calls->close(fd);
    return flushed;
}

bool LockedFile::dropCache() {
    if (m_file < 0) return failed(EBADF);
    return m_calls->fadvise(m_file, 0, 0, POSIX_FADV_DONTNEED) == 0 || failed(errno);
}

void LockedFile::close() {
    if (m_file >= 0) m_calls->close(m_file);
    m_file = NoFile;
    m_path.clear();
    m_readOnly = false;
}

FileFault LockedFile::fault() const {
    switch (m_error) {
        case 0:
            return FileFault::None;
        case EWOULDBLOCK:
            return FileFault::HeldElsewhere;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileFault::DiskFull;
        case EROFS:
            return FileFault::ReadOnlyMedium;
        case ENAMETOOLONG:
            return FileFault::NameTooLong;
        case EIO:
        case ENXIO:
        case ENODEV:
        case ESTALE:
        case ENOTCONN:
            return FileFault::DeviceFailed;
        case EACCES:
        case EPERM:
            return FileFault::NoPermission;
        case ENOENT:
        case ENOTDIR:
            return FileFault::Missing;
        default:
            return FileFault::Other;
    }
}
