#include <windows.h>

#include <utility>

#include "platform/FileNames.h"
#include "platform/LockedFile.h"
#include "platform/WindowsFiles.h"
#include "platform/WindowsPath.h"

namespace {

// Without DELETE access, so that a program that reads the held file sharing reading and writing
// (most viewers) need not share its removal too; only a replacement, which must be renamed, is
// held with it.
constexpr unsigned long HeldAccess = GENERIC_READ | GENERIC_WRITE;
// Others may read the held file; no one else may write it, rename it or remove it: Windows
// refuses them while it is held, and refuses the holder's open when another program has it open
// for writing.
constexpr unsigned long HeldShare = FILE_SHARE_READ;
constexpr unsigned long AnyShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool sameFile(const FileInformation& a, const FileInformation& b) {
    return a.volume == b.volume && a.index == b.index;
}

// The folder of a whole \\?\ path: everything before its last name.
std::wstring folderOf(const std::wstring& path) {
    const auto separator = path.find_last_of(L'\\');
    return separator == std::wstring::npos ? path : path.substr(0, separator);
}

// What a folder flush may meet on a file system that cannot flush folders, or where the user
// may write into the folder but not its own attributes.
bool cannotFlushFolders(unsigned long error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_FUNCTION ||
           error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_PARAMETER;
}

}  // namespace

// The share mode is the lock: an open that another holder's share mode forbids fails at once.
// Devices and folders are refused by their names before anything is opened, and by what the
// handle leads to afterwards: the name may have been given to something else meanwhile. A new
// file (CREATE_NEW: a replacement) is held with the right to rename it; a file held for reading
// alone still shares only reading, so that no other editor can write it meanwhile.
FileHandle LockedFile::openLocked(const std::string& path, int disposition) {
    const WindowsPath name = windowsPath(path);
    if (name.kind != PathKind::File) return refused(ERROR_INVALID_NAME);
    if (namesAFolder(*m_calls, name.text)) return refused(ERROR_INVALID_PARAMETER);
    const unsigned long access = m_readOnly                  ? GENERIC_READ
                                 : disposition == CREATE_NEW ? HeldAccess | DELETE
                                                             : HeldAccess;
    const FileHandle file =
        m_calls->createFile(name.text.c_str(), access, HeldShare,
                            static_cast<unsigned long>(disposition), FILE_ATTRIBUTE_NORMAL);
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
    // Not CREATE_ALWAYS: the file is emptied only once it is known to be a regular file.
    const FileHandle file = openLocked(path, OPEN_ALWAYS);
    if (file == NoFile) return false;
    if (!m_calls->setEndOfFile(file, 0)) {
        failed(GetLastError());
        m_calls->closeHandle(file);
        return false;
    }
    m_file = file;
    m_path = path;
    return true;
}

// Windows offers links to administrators alone, so the replacement lies beside the name itself.
// A leftover under its name goes first, as a link and not what it leads to.
bool LockedFile::createReplacement(const std::string& path) {
    close();
    if (path.empty()) return failed(ERROR_INVALID_NAME);
    const std::string replacement = replacementName(path);
    const WindowsPath name = windowsPath(replacement);
    if (name.kind != PathKind::File) return failed(ERROR_INVALID_NAME);
    const FileHandle leftover = m_calls->createFile(
        name.text.c_str(), DELETE | FILE_READ_ATTRIBUTES, AnyShare, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
    if (leftover != NoFile) {
        FileInformation found;
        if (m_calls->getFileInformation(leftover, &found) &&
            (found.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            m_calls->deleteByHandle(leftover);
        m_calls->closeHandle(leftover);
    }
    const FileHandle file = openLocked(replacement, CREATE_NEW);
    if (file == NoFile) return false;
    m_file = file;
    m_path = replacement;
    return true;
}

bool LockedFile::open(const std::string& path) {
    close();
    m_file = openLocked(path, OPEN_EXISTING);
    if (m_file != NoFile) m_path = path;
    return m_file != NoFile;
}

bool LockedFile::openReadOnly(const std::string& path) {
    close();
    m_readOnly = true;
    m_file = openLocked(path, OPEN_EXISTING);
    if (m_file == NoFile) {
        m_readOnly = false;
        return false;
    }
    m_path = path;
    return true;
}

int LockedFile::readAt(std::int64_t offset, void* buffer, int count) {
    const int read = readAtOffset(*m_calls, m_file, offset, buffer, count);
    if (read < 0) failed(GetLastError());
    return read;
}

int LockedFile::writeAt(std::int64_t offset, const void* buffer, int count) {
    SetLastError(ERROR_SUCCESS);
    const int written = writeAtOffset(*m_calls, m_file, offset, buffer, count);
    // A write that moved nothing left no error; the medium took no more.
    if (written < 0) failed(GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT);
    return written;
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

// Opened for its attributes alone, which no share mode refuses, and through links as the name
// leads.
bool LockedFile::isAt(const std::string& path) const {
    FileInformation held;
    if (m_file == NoFile || !m_calls->getFileInformation(m_file, &held)) return false;
    const WindowsPath name = windowsPath(path);
    if (name.kind != PathKind::File) return false;
    const FileHandle named = m_calls->createFile(name.text.c_str(), FILE_READ_ATTRIBUTES, AnyShare,
                                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (named == NoFile) return false;
    FileInformation found;
    const bool same = m_calls->getFileInformation(named, &found) && sameFile(held, found);
    m_calls->closeHandle(named);
    return same;
}

// Only a created file is held with the right to rename it.
bool LockedFile::renameTo(const std::string& path) {
    if (m_file == NoFile || m_path.empty()) return failed(ERROR_INVALID_HANDLE);
    const WindowsPath name = windowsPath(path);
    if (name.kind != PathKind::File) return failed(ERROR_INVALID_NAME);
    if (!m_calls->renameByHandle(m_file, name.text.c_str(), TRUE)) return failed(GetLastError());
    m_path = path;
    return true;
}

// Windows refuses to replace a file that any handle holds open, its holder's included, so held
// lets go just before; a program that opens it in that moment makes the rename fail, and no one
// is left holding a file that lost its name. The new file gets the access rules that its folder
// gives new files.
bool LockedFile::replace(LockedFile& held) {
    if (m_file == NoFile || !held.isOpen()) return failed(ERROR_INVALID_HANDLE);
    if (!held.pathLeadsHere()) return failed(ERROR_FILE_NOT_FOUND);
    FileInformation old;
    if (!m_calls->getFileInformation(held.m_file, &old)) return failed(GetLastError());
    const std::string path = held.m_path;
    const WindowsPath name = windowsPath(path);
    held.close();
    if (m_calls->renameByHandle(m_file, name.text.c_str(), TRUE)) {
        m_path = path;
        return true;
    }
    unsigned long error = GetLastError();
    LockedFile again(*m_calls);
    FileInformation found;
    if (again.open(path) && m_calls->getFileInformation(again.m_file, &found) &&
        sameFile(old, found))
        held = std::move(again);
    else if (again.lastError() == ERROR_SHARING_VIOLATION)
        error = ERROR_SHARING_VIOLATION;  // another program took the file meanwhile
    return failed(static_cast<int>(error));
}

// The file's own flush writes what NTFS logged of the rename and FAT's entry of the file; the
// folder's flush, where allowed, the rest of the folder.
bool LockedFile::flushFolder() {
    if (m_file == NoFile || m_path.empty()) return failed(ERROR_INVALID_HANDLE);
    if (!m_calls->flushFileBuffers(m_file)) return failed(GetLastError());
    const std::wstring folder = folderOf(windowsPath(m_path).text);
    const FileHandle handle =
        m_calls->createFile(folder.c_str(), GENERIC_READ | GENERIC_WRITE, AnyShare, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == NoFile) return cannotFlushFolders(GetLastError()) || failed(GetLastError());
    const bool flushed = m_calls->flushFileBuffers(handle) || cannotFlushFolders(GetLastError()) ||
                         failed(GetLastError());
    m_calls->closeHandle(handle);
    return flushed;
}

void LockedFile::close() {
    if (m_file != NoFile) m_calls->closeHandle(m_file);
    m_file = NoFile;
    m_path.clear();
    m_readOnly = false;
}

FileFault LockedFile::fault() const {
    switch (m_error) {
        case ERROR_SUCCESS:
            return FileFault::None;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return FileFault::HeldElsewhere;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return FileFault::DiskFull;
        case ERROR_WRITE_PROTECT:
            return FileFault::ReadOnlyMedium;
        case ERROR_FILENAME_EXCED_RANGE:
            return FileFault::NameTooLong;
        case ERROR_CRC:
        case ERROR_IO_DEVICE:
        case ERROR_GEN_FAILURE:
        case ERROR_NOT_READY:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_SECTOR_NOT_FOUND:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_DEVICE_REMOVED:
        case ERROR_NO_MEDIA_IN_DRIVE:
            return FileFault::DeviceFailed;
        case ERROR_ACCESS_DENIED:
            return FileFault::NoPermission;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return FileFault::Missing;
        default:
            return FileFault::Other;
    }
}
