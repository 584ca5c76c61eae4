#include "platform/ReadOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/LockedFile.h"
#include "platform/Transfer.h"

namespace {

ReadOnlyFile::Failure failureOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return ReadOnlyFile::Failure::Missing;
        case EACCES:
        case EPERM:
            return ReadOnlyFile::Failure::NoPermission;
        case EISDIR:
            return ReadOnlyFile::Failure::Folder;
        default:
            return ReadOnlyFile::Failure::Other;
    }
}

ReadOnlyFile::Failure failureOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return ReadOnlyFile::Failure::Folder;
    if (!S_ISREG(st.st_mode)) return ReadOnlyFile::Failure::NotAFile;
    return ReadOnlyFile::Failure::None;
}

}  // namespace

ReadOnlyFile::~ReadOnlyFile() {
    close();
}

bool ReadOnlyFile::open(const std::string& path) {
    close();
    // Opening a device may act on it (rewind a tape, arm a watchdog): only a regular file is
    // opened at all.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && failureOf(named) != Failure::None) {
        m_failure = failureOf(named);
        return false;
    }
    const SystemCalls& sys = *m_calls;
    // Non-blocking, so that opening a pipe with no writer does not wait; a regular file reads
    // the same either way.
    int fd;
    do {
        fd = sys.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_failure = path.empty() ? Failure::Missing : failureOf(errno);
        return false;
    }
    struct stat st {};
    m_failure = sys.fstat(fd, &st) == 0 ? failureOf(st) : Failure::Other;
    if (m_failure != Failure::None) {
        sys.close(fd);
        return false;
    }
    m_file = fd;
    m_size = st.st_size;
    return true;
}

int ReadOnlyFile::readAt(std::int64_t offset, void* buffer, int count) {
    return readAtOffset(*m_calls, m_file, offset, buffer, count);
}

void ReadOnlyFile::close() {
    if (m_file >= 0) m_calls->close(m_file);
    m_file = NoFile;
    m_size = 0;
}
