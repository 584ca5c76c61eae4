// Writing onto the machine's medium with the Windows API: GetLastError, a read that bypasses the
// system's cache (FILE_FLAG_NO_BUFFERING), the volume's serial number as the medium's identity,
// and the folder flushed through a handle of its own.
#include <windows.h>

#include <cstring>
#include <memory>

#include "platform/WindowsPath.h"
#include "schedule/MediumSystem.h"

namespace {

constexpr unsigned long AnyShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Reads without the cache must start on, and ask for, whole sectors in a buffer aligned to
// them; 4096 is a multiple of every sector size a stick has.
constexpr std::size_t SectorMultiple = 4096;

// A folder's handle: FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open one.
FileHandle openFolder(const std::string& folder, unsigned long access, const SystemCalls& calls) {
    const WindowsPath name = windowsPath(folder);
    if (name.kind != PathKind::File) {
        SetLastError(ERROR_INVALID_NAME);
        return NoFile;
    }
    return calls.createFile(name.text.c_str(), access, AnyShare, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS);
}

struct AlignedBuffer {
    std::unique_ptr<char[]> storage;
    char* data = nullptr;
    std::size_t size = 0;
};

AlignedBuffer alignedBuffer(std::size_t atLeast) {
    AlignedBuffer buffer;
    buffer.size = (atLeast + SectorMultiple - 1) / SectorMultiple * SectorMultiple;
    buffer.storage = std::make_unique<char[]>(buffer.size + SectorMultiple);
    const auto address = reinterpret_cast<std::uintptr_t>(buffer.storage.get());
    buffer.data =
        buffer.storage.get() + (SectorMultiple - address % SectorMultiple) % SectorMultiple;
    return buffer;
}

// Whole sectors at a time; the end of the file is the first read that moves less.
bool readWholeSectors(FileHandle file, AlignedBuffer& buffer, std::size_t& done,
                      const SystemCalls& calls) {
    done = 0;
    while (done < buffer.size) {
        unsigned long moved = 0;
        const auto wanted = static_cast<unsigned long>(buffer.size - done);
        if (!calls.readFile(file, buffer.data + done, wanted, &moved,
                            static_cast<std::int64_t>(done)))
            return false;
        done += moved;
        if (moved < wanted) break;
    }
    return true;
}

}  // namespace

// The volume's serial number: another stick in the same drive has another one.
std::optional<std::uint64_t> deviceOf(const std::string& folder, const SystemCalls& calls) {
    const FileHandle handle = openFolder(folder, FILE_READ_ATTRIBUTES, calls);
    if (handle == NoFile) return std::nullopt;
    FileInformation information;
    const bool folderFound = calls.getFileInformation(handle, &information) &&
                             (information.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    calls.closeHandle(handle);
    if (!folderFound) return std::nullopt;
    return information.volume;
}

namespace medium {

int lastError() {
    return static_cast<int>(GetLastError());
}

int nameGone() {
    return ERROR_FILE_NOT_FOUND;
}

CopyFailure failureOf(int error) {
    switch (error) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_FILE_TOO_LARGE:
            return CopyFailure::Full;
        case ERROR_WRITE_PROTECT:
        case ERROR_ACCESS_DENIED:
            return CopyFailure::ReadOnly;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return CopyFailure::Locked;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_NOT_READY:
        case ERROR_DEVICE_NOT_CONNECTED:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_GEN_FAILURE:
        case ERROR_IO_DEVICE:
        case ERROR_CRC:
        case ERROR_SECTOR_NOT_FOUND:
        case ERROR_MEDIA_CHANGED:
            return CopyFailure::Removed;
        default:
            return CopyFailure::Other;
    }
}

// Windows refuses to replace a file that another program holds open without sharing its
// removal, with "access denied" as often as with a sharing violation.
CopyFailure renameFailureOf(int error) {
    return error == ERROR_ACCESS_DENIED ? CopyFailure::Locked : failureOf(error);
}

bool folderNames(const std::string& root, const SystemCalls& calls,
                 std::vector<std::string>* names) {
    const WindowsPath name = windowsPath(root);
    if (name.kind != PathKind::File) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    return calls.folderNames(name.text.c_str(), names) != 0;
}

// A handle that bypasses the cache reads from the medium. A file system that refuses one
// (ERROR_INVALID_PARAMETER) is read through the cache, and the copy says so.
ReadBack readPastCache(LockedFile& part, std::size_t length, const SystemCalls& calls) {
    ReadBack back;
    const WindowsPath name = windowsPath(part.path());
    FileHandle file = calls.createFile(name.text.c_str(), GENERIC_READ, AnyShare, OPEN_EXISTING,
                                       FILE_FLAG_NO_BUFFERING);
    back.pastCache = file != NoFile;
    if (file == NoFile && GetLastError() == ERROR_INVALID_PARAMETER)
        file = calls.createFile(name.text.c_str(), GENERIC_READ, AnyShare, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL);
    if (file == NoFile) {
        back.error = lastError();
        return back;
    }
    AlignedBuffer buffer = alignedBuffer(length + 1);
    std::size_t read = 0;
    back.read = readWholeSectors(file, buffer, read, calls);
    back.error = back.read ? 0 : lastError();
    calls.closeHandle(file);
    if (!back.read) return back;
    // One byte more than expected shows a file that is too long.
    read = std::min(read, length + 1);
    back.bytes.assign(buffer.data, buffer.data + read);
    return back;
}

}  // namespace medium
