#pragma once
// A timer file held for reading and writing, shared with no other writer: on POSIX with an
// exclusive, non-blocking flock(), on Windows with a share mode that lets others only read.
// While one LockedFile holds a file, no other can open or create it, and the attempt fails at
// once instead of waiting. Failures are results, never exceptions; every system call goes
// through the calls it is given, so tests can hand it the faults a root process cannot
// otherwise provoke. Paths are UTF-8 on Windows.

#include <cstdint>
#include <string>

#include "platform/SystemCalls.h"

// Why a call of a file failed, as far as the system says, in the terms a user can act on.
enum class FileFault {
    None,
    HeldElsewhere,   // another editor (another program, on Windows) has the file
    DiskFull,        // no room left on the medium, or the user's quota is used up
    ReadOnlyMedium,  // the medium is read-only or write-protected
    NameTooLong,
    DeviceFailed,  // the medium failed a read or write, or went away
    NoPermission,
    Missing,  // no file or folder of that name
    Other,
};

class LockedFile final {
public:
    explicit LockedFile(const SystemCalls& calls = realSystemCalls()) : m_calls(&calls) {}
    ~LockedFile();
    LockedFile(LockedFile&& other) noexcept;
    LockedFile& operator=(LockedFile&& other) noexcept;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Creates the file or empties an existing one. A file that another LockedFile holds is
    // refused before it is emptied. Only regular files: a name that leads to a device, a pipe
    // or a folder is refused without being opened.
    bool create(const std::string& path);
    // Creates the file written to take the place of the file at path, which need not exist:
    // beside the file that path leads to (links followed), under replacementName of it. A file
    // left under that name by a save that never ended goes first; a link there is not followed.
    // On Windows it is held with the right to rename it, which a program that opens it without
    // sharing its removal is then refused.
    bool createReplacement(const std::string& path);
    // Opens an existing regular file.
    bool open(const std::string& path);
    // Opens an existing regular file for reading alone, held against other editors as open
    // holds it: for a file on a read-only medium. Every write fails.
    bool openReadOnly(const std::string& path);
    bool isOpen() const { return m_file != NoFile; }
    bool isReadOnly() const { return m_readOnly; }
    // The path it was opened or created with.
    const std::string& path() const { return m_path; }
    // The calls it was given, for the files that work beside it.
    const SystemCalls& calls() const { return *m_calls; }

    // Transfers at an offset from the start of the file, going on after short transfers and
    // interruptions. Reading gives fewer than count bytes only at the end of the file; both
    // give -1 on failure.
    int readAt(std::int64_t offset, void* buffer, int count);
    int writeAt(std::int64_t offset, const void* buffer, int count);
    // Forces written data to the disk; false when the device reports an error.
    bool flush();
    // False when the file no longer has a name: another program removed it, and whatever is
    // written to it is lost once it is closed.
    bool stillNamed() const;
    // Removes the file's name, but only while that name still leads to this file (same device
    // and inode, or volume and file index; a symbolic link is not followed): a file that
    // another program has put under the name meanwhile is left alone. False when nothing was
    // removed. On Windows, where no one can remove a held file's name, the file is closed
    // first.
    bool removeName();
    // The path it was opened with still leads to this file (links followed): false once the
    // file was moved or removed, or another file was put under its name.
    bool pathLeadsHere() const { return isAt(m_path); }
    // The path leads to this file (same device and inode, or volume and file index).
    bool isAt(const std::string& path) const;
    // Gives the file the name path in one step of the file system, replacing what that name
    // held: a reader of path finds either the old file or this one, never a mixture. The file
    // stays held. On Windows only a replacement can be renamed.
    bool renameTo(const std::string& path);
    // Takes held's place in one step of the file system: this file gets the name that held's
    // path leads to (on POSIX also held's permission bits), and held lets go of its file, which
    // is left without that name; this file's path becomes held's. Refused while held's path
    // leads elsewhere. On POSIX both files stay held throughout. Windows replaces no open file,
    // so held lets go just before the rename: another program that opens it in that moment
    // makes the replace fail, and after a failure held holds its file again where it still can.
    // On Windows only a replacement can be renamed.
    bool replace(LockedFile& held);
    // Forces the folder that holds the file's name to the disk, so that a rename into it outlasts
    // a power cut. A file system that cannot flush a folder stores names with the files.
    bool flushFolder();
#ifndef _WIN32
    // Asks the system to forget the file's cached pages, so that the next read comes from the
    // medium. Only pages already flushed can go; false where the system refuses the advice.
    bool dropCache();
#endif
    void close();
    // The system's error of the last call that failed, 0 before any failed: an errno value on
    // POSIX, where a name that leads to something other than a regular file gives EINVAL; a
    // GetLastError code on Windows.
    int lastError() const {
        return m_error;
    }
    // What the last error means.
    FileFault fault() const;

private:
    // how: the open flags on POSIX, the creation disposition on Windows.
    FileHandle openLocked(const std::string& path, int how);
    bool isRegularFile(FileHandle file) const;
    // Keep the error number of the call that just failed, and give false or NoFile.
    bool failed(int error);
    FileHandle refused(int error);

    const SystemCalls* m_calls;
    FileHandle m_file = NoFile;
    std::string m_path;
    int m_error = 0;
    bool m_readOnly = false;
};
