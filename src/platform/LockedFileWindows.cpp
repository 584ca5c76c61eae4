#include <windows.h>

#include <utility>

#include "platform/LockedFile.h"
#include "platform/WindowsFiles.h"
#include "platform/WindowsPath.h"

namespace {

// Without DELETE access, so that a program that reads the held file sharing reading and writing
// (the timer-file tool, most viewers) need not share its removal too.
constexpr unsigned long HeldAccess = GENERIC_READ | GENERIC_WRITE;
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
FileHandle LockedFile::openLocked(const std::string& path, int disposition) {
    const WindowsPath name = windowsPath(path);
    if (name.kind != PathKind::File || namesAFolder(*m_calls, name.text)) return NoFile;
    const FileHandle file =
        m_calls->createFile(name.text.c_str(), HeldAccess, HeldShare,
                            static_cast<unsigned long>(disposition), FILE_ATTRIBUTE_NORMAL);
    if (file == NoFile) return NoFile;
    if (!isRegularFile(file)) {
        m_calls->closeHandle(file);
        return NoFile;
    }
    return file;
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
      m_path(std::move(other.m_path)) {}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
    if (this != &other) {
        close();
        m_calls = other.m_calls;
        m_file = std::exchange(other.m_file, NoFile);
        m_path = std::move(other.m_path);
    }
    return *this;
}

bool LockedFile::create(const std::string& path) {
    close();
    // Not CREATE_ALWAYS: the file is emptied only once it is known to be a regular file.
    const FileHandle file = openLocked(path, OPEN_ALWAYS);
    if (file == NoFile) return false;
    if (!m_calls->setEndOfFile(file, 0)) {
        m_calls->closeHandle(file);
        return false;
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
    return readAtOffset(*m_calls, m_file, offset, buffer, count);
}

int LockedFile::writeAt(std::int64_t offset, const void* buffer, int count) {
    return writeAtOffset(*m_calls, m_file, offset, buffer, count);
}

bool LockedFile::flush() {
    return m_file != NoFile && m_calls->flushFileBuffers(m_file);
}

// A deleted file keeps its name on Windows until its last handle closes, pending; with the
// newer semantics it loses the name at once and is left without links.
bool LockedFile::stillNamed() const {
    FileInformation information;
    return m_file != NoFile && m_calls->getFileInformation(m_file, &information) &&
           !information.deletePending && information.links > 0;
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
