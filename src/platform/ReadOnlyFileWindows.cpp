/*
 * Opens a file on Windows for reading while others go on using it, and reads it at any offset.
 * open() first judges the name, then rules out a folder, then opens the handle and asks it what it
 * really is; the first step that refuses sets the reason for failure() and leaves no file open.
 * All system calls go through the table the object was given.
 */
#include <windows.h>

#include "platform/ReadOnlyFile.h"
#include "platform/WindowsFiles.h"
#include "platform/WindowsPath.h"

namespace {

// Sharing everything, so that an editor may open, write or remove the file while it is read.
constexpr unsigned long AnyShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A name that is malformed or whose server or share is not found counts as missing too.
ReadOnlyFile::Failure failureOf(unsigned long error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_DIRECTORY:
            return ReadOnlyFile::Failure::Missing;
        case ERROR_ACCESS_DENIED:
            return ReadOnlyFile::Failure::NoPermission;
        default:
            return ReadOnlyFile::Failure::Other;
    }
}

}  // namespace

ReadOnlyFile::~ReadOnlyFile() {
    close();
}

bool ReadOnlyFile::open(const std::string& path) {
    // The earlier file is closed first, so it is gone even when the new open fails.
    close();
    // Opening a device may act on it (a serial port's lines, a printer): only a file is opened.
    const WindowsPath name = windowsPath(path);
    if (name.kind != PathKind::File) {
        m_failure = name.kind == PathKind::Device ? Failure::NotAFile : Failure::Missing;
        return false;
    }
    // CreateFileW refuses a folder opened this way with ERROR_ACCESS_DENIED, which failureOf would
    // turn into NoPermission. Asking beforehand gives the right reason.
    if (namesAFolder(*m_calls, name.text)) {
        m_failure = Failure::Folder;
        return false;
    }
    const FileHandle file = m_calls->createFile(name.text.c_str(), GENERIC_READ, AnyShare,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file == NoFile) {
        m_failure = failureOf(GetLastError());
        return false;
    }
    FileInformation information;
    // The name may have come to mean something else since the check, so the handle itself decides.
    // If it cannot be queried, the attributes are still 0 and the reason is NotAFile.
    if (!isRegularFile(*m_calls, file, information)) {
        m_failure = (information.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Failure::Folder
                                                                             : Failure::NotAFile;
        m_calls->closeHandle(file);
        return false;
    }
    m_failure = Failure::None;
    m_file = file;
    m_size = information.size;
    return true;
}

int ReadOnlyFile::readAt(std::int64_t offset, void* buffer, int count) {
    return readAtOffset(*m_calls, m_file, offset, buffer, count);
}

// A repeated call finds NoFile and closes nothing. The reason for the last failure is kept.
void ReadOnlyFile::close() {
    if (m_file != NoFile) m_calls->closeHandle(m_file);
    m_file = NoFile;
    m_size = 0;
}
