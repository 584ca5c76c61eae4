#include "platform/LockedFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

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

const SystemCalls RealCalls{sysOpen,  ::flock,  sysFtruncate, sysPread,      sysPwrite,
                            ::fsync,  ::close,  sysLinks,     sysFstat,      sysLstat,
                            ::unlink, ::rename, sysFadvise,   sysFolderNames};

// Opening a device may act on it (rewind a tape, arm a watchdog) and saving into one would
// overwrite what it holds, so a name that leads to anything but a regular file is not opened.
bool namesOtherThanARegularFile(const std::string& path) {
    struct stat named {};
    return ::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode);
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
      m_error(other.m_error) {}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
    if (this != &other) {
        close();
        m_calls = other.m_calls;
        m_file = std::exchange(other.m_file, NoFile);
        m_path = std::move(other.m_path);
        m_error = other.m_error;
    }
    return *this;
}

bool LockedFile::createTemporary(const std::string& path) {
    return create(path);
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

bool LockedFile::open(const std::string& path) {
    close();
    m_file = openLocked(path, O_RDWR);
    if (m_file >= 0) m_path = path;
    return m_file >= 0;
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

bool LockedFile::renameTo(const std::string& path) {
    if (m_file < 0 || m_path.empty()) return failed(EBADF);
    if (m_calls->rename(m_path.c_str(), path.c_str()) != 0) return failed(errno);
    m_path = path;
    return true;
}

bool LockedFile::dropCache() {
    if (m_file < 0) return failed(EBADF);
    return m_calls->fadvise(m_file, 0, 0, POSIX_FADV_DONTNEED) == 0 || failed(errno);
}

void LockedFile::close() {
    if (m_file >= 0) m_calls->close(m_file);
    m_file = NoFile;
    m_path.clear();
}
