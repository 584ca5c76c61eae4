#include <windows.h>

#include <utility>

#include "platform/LockedFile.h"
#include "platform/WindowsFiles.h"
#include "platform/WindowsPath.h"

namespace {

// Without DELETE access, so that a program that reads the held file sharing reading and writing
// (the timer-file tool, most viewers) need not share its removal too. A temporary file, which
// only its writer reads, is held with the DELETE access that renaming it needs.
constexpr unsigned long HeldAccess = GENERIC_READ | GENERIC_WRITE;
constexpr unsigned long TemporaryAccess = HeldAccess | DELETE;
// Others may read the held file; no one else may write it, rename it or remove it: Windows
// refuses them while it is held, and refuses the holder's open when another program has it open
// for writing.
constexpr unsigned long HeldShare = FILE_SHARE_READ;
constexpr unsigned long AnyShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool sameFile(const FileInformation& a, const FileInformation& b) {
    return a.volume == b.volume && a.index == b.index;
}

}  // namespace

// The share mode is the lock: an open that another holder's share mode forbids fails at once.
// Devices and folders are refused by their names before anything is opened, and by what the
// handle leads to afterwards: the name may have been given to something else meanwhile.
FileHandle LockedFile::openLocked(const std::string& path, int how) {
    const auto disposition = static_cast<unsigned long>(how & 0xFF);
    const unsigned long access = (how & DELETE) != 0 ? TemporaryAccess : HeldAccess;
    const WindowsPath name = windowsPath(path);
    if (name.kind == PathKind::Invalid) return refused(ERROR_INVALID_NAME);
    if (name.kind != PathKind::File || namesAFolder(*m_calls, name.text))
        return refused(ERROR_INVALID_PARAMETER);
    const FileHandle file = m_calls->createFile(name.text.c_str(), access, HeldShare, disposition,
                                                FILE_ATTRIBUTE_NORMAL);
    if (file == NoFile) return refused(GetLastError());
    if (!isRegularFile(file)) {
        m_calls->closeHandle(file);
        return refused(ERROR_INVALID_PARAMETER);
    }
    return file;
}

FileHandle LockedFile::refused(int error) {
    m_error = error;
    return NoFile;
}

bool LockedFile::failed(int error) {
    m_error = error;
    return false;
}

bool LockedFile::isRegularFile(FileHandle file) const {
    FileInformation information;
    return ::isRegularFile(*m_calls, file, information);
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

bool LockedFile::create(const std::string& path) {
    return createHeld(path, 0);
}

bool LockedFile::createTemporary(const std::string& path) {
    return createHeld(path, DELETE);
}

bool LockedFile::createHeld(const std::string& path, unsigned long access) {
    close();
    // Not CREATE_ALWAYS: the file is emptied only once it is known to be a regular file.
    const FileHandle file = openLocked(path, static_cast<int>(OPEN_ALWAYS | access));
    if (file == NoFile) return false;
    if (!m_calls->setEndOfFile(file, 0)) {
        const int error = static_cast<int>(GetLastError());
        m_calls->closeHandle(file);
        return failed(error);
    }
    m_file = file;
    m_path = path;
    return true;
}

bool LockedFile::open(const std::string& path) {
    close();
    m_file = openLocked(path, OPEN_EXISTING);
    if (m_file != NoFile) m_path = path;
    return m_file != NoFile;
}

int LockedFile::readAt(std::int64_t offset, void* buffer, int count) {
    const int read = readAtOffset(*m_calls, m_file, offset, buffer, count);
    if (read < 0) failed(m_file == NoFile ? ERROR_INVALID_HANDLE : GetLastError());
    return read;
}

int LockedFile::writeAt(std::int64_t offset, const void* buffer, int count) {
    SetLastError(ERROR_SUCCESS);
    const int written = writeAtOffset(*m_calls, m_file, offset, buffer, count);
    if (written >= 0) return written;
    // A write that moved nothing without an error is a full disk, as on POSIX.
    const DWORD error = m_file == NoFile ? ERROR_INVALID_HANDLE : GetLastError();
    failed(error == ERROR_SUCCESS ? ERROR_DISK_FULL : error);
    return -1;
}

bool LockedFile::flush() {
    if (m_file == NoFile) return failed(ERROR_INVALID_HANDLE);
    return m_calls->flushFileBuffers(m_file) || failed(GetLastError());
}

// A deleted file keeps its name on Windows until its last handle closes, pending; with the
// newer semantics it loses the name at once and is left without links.
bool LockedFile::stillNamed() const {
    FileInformation information;
    return m_file != NoFile && m_calls->getFileInformation(m_file, &information) &&
           !information.deletePending && information.links > 0;
}

// Renamed through the held handle, so the hold never lapses. Windows refuses to replace a file
// that another handle holds without sharing its removal; that refusal is the caller's to report.
bool LockedFile::renameTo(const std::string& path) {
    if (m_file == NoFile || m_path.empty()) return failed(ERROR_INVALID_HANDLE);
    const WindowsPath name = windowsPath(path);
    if (name.kind == PathKind::Invalid) return failed(ERROR_INVALID_NAME);
    if (name.kind != PathKind::File) return failed(ERROR_INVALID_PARAMETER);
    if (!m_calls->renameByHandle(m_file, name.text.c_str())) return failed(GetLastError());
    m_path = path;
    return true;
}

// No one can remove a held file's name, its holder included, so the hold ends first. The name
// is then opened for removal without following a link, and removed only when it still leads to
// the file that was held; a reader sharing removal may keep the file until it lets go.
bool LockedFile::removeName() {
    if (m_file == NoFile || m_path.empty()) return false;
    FileInformation held;
    if (!m_calls->getFileInformation(m_file, &held)) return false;
    const WindowsPath name = windowsPath(m_path);
    close();
    const FileHandle named = m_calls->createFile(
        name.text.c_str(), DELETE | FILE_READ_ATTRIBUTES, AnyShare, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
    if (named == NoFile) return false;
    FileInformation found;
    const bool removed = m_calls->getFileInformation(named, &found) && sameFile(held, found) &&
                         (found.attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
                         m_calls->deleteByHandle(named);
    m_calls->closeHandle(named);
    return removed;
}

void LockedFile::close() {
    if (m_file != NoFile) m_calls->closeHandle(m_file);
    m_file = NoFile;
    m_path.clear();
}
