/*
 * Puts the Win32 file calls behind the SystemCalls table and builds the shared transfers and
 * checks on top of it. The wrappers in the unnamed namespace turn the API's structures into plain
 * values, and realSystemCalls hands them out together. The functions after it take the table as a
 * parameter and reach the system only through it. Transfers carry their own offset, so none
 * depends on where the handle's file pointer stands.
 */
#include "platform/WindowsFiles.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/WindowsPath.h"

namespace {

// CreateFileW reports failure as INVALID_HANDLE_VALUE, not as null; here it becomes NoFile, the
// value the transfers below test for.
FileHandle createFile(const wchar_t* path, unsigned long access, unsigned long share,
                      unsigned long disposition, unsigned long flags) {
    HANDLE file = CreateFileW(path, access, share, nullptr, disposition, flags, nullptr);
    return file == INVALID_HANDLE_VALUE ? NoFile : file;
}

// Splits the offset into the two 32-bit halves the API takes: 0x100000010 gives Offset 0x10 and
// OffsetHigh 1.
OVERLAPPED at(std::int64_t offset) {
    OVERLAPPED overlapped{};
    overlapped.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset));
    overlapped.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    return overlapped;
}

// With an OVERLAPPED, ReadFile reports the end of the file as an error; success with nothing moved
// lets the loop in readAtOffset stop there instead of giving -1.
int readFile(FileHandle file, void* buffer, unsigned long count, unsigned long* moved,
             std::int64_t offset) {
    OVERLAPPED overlapped = at(offset);
    if (ReadFile(file, buffer, count, moved, &overlapped)) return TRUE;
    // A read at an offset beyond the end of the file ends it; it is no failure.
    if (GetLastError() != ERROR_HANDLE_EOF) return FALSE;
    *moved = 0;
    return TRUE;
}

int writeFile(FileHandle file, const void* buffer, unsigned long count, unsigned long* moved,
              std::int64_t offset) {
    OVERLAPPED overlapped = at(offset);
    return WriteFile(file, buffer, count, moved, &overlapped);
}

int flushFileBuffers(FileHandle file) {
    return FlushFileBuffers(file);
}

// SetEndOfFile would take the length from the file pointer; this takes it as a number and leaves
// the pointer alone.
int setEndOfFile(FileHandle file, std::int64_t length) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = length;
    return SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end);
}

unsigned long getFileType(FileHandle file) {
    return GetFileType(file);
}

// Two queries, as only the second tells of a pending delete. The result is filled after both have
// succeeded, so a failure leaves it as it was.
int getFileInformation(FileHandle file, FileInformation* information) {
    BY_HANDLE_FILE_INFORMATION byHandle{};
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandle(file, &byHandle) ||
        !GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard))
        return FALSE;
    information->attributes = byHandle.dwFileAttributes;
    information->volume = byHandle.dwVolumeSerialNumber;
    // Widened before the shift, which would be undefined on 32 bits: high 1 and low 2 give
    // 0x100000002.
    information->index =
        static_cast<std::uint64_t>(byHandle.nFileIndexHigh) << 32 | byHandle.nFileIndexLow;
    information->links = standard.NumberOfLinks;
    information->deletePending = standard.DeletePending;
    information->size = standard.EndOfFile.QuadPart;
    return TRUE;
}

// Marks the file for deletion, which takes effect when its handles are closed; the handle must
// have been opened with DELETE access.
int deleteByHandle(FileHandle file) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

int renameByHandle(FileHandle file, const wchar_t* path, int replace) {
    const std::size_t bytes = std::wcslen(path) * sizeof(wchar_t);
    // The structure ends in the name, which it holds whole.
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + bytes);
    // The length is in bytes and leaves out the terminating zero: 10 characters make 20. The
    // buffer starts zero-filled, so the copied name is still followed by zeros.
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = replace ? TRUE : FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(bytes);
    std::memcpy(rename->FileName, path, bytes);
    return SetFileInformationByHandle(file, FileRenameInfo, rename,
                                      static_cast<DWORD>(buffer.size()));
}

int closeHandle(FileHandle file) {
    return CloseHandle(file);
}

unsigned long getFileAttributes(const wchar_t* path) {
    return GetFileAttributesW(path);
}

int folderNames(const wchar_t* folder, std::vector<std::string>* names) {
    WIN32_FIND_DATAW found{};
    std::wstring pattern = folder;
    if (pattern.empty() || (pattern.back() != L'\\' && pattern.back() != L'/')) pattern += L'\\';
    pattern += L'*';
    names->clear();
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    // A drive's root has no "." and "..": an empty stick finds nothing, which is no failure.
    if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names->push_back(utf8Text(name));
    } while (FindNextFileW(search, &found));
    // Taken before FindClose, which may change it, and set again so that the caller can read why
    // the listing ended. After an error midway, names holds the entries found until then.
    const DWORD error = GetLastError();
    FindClose(search);
    SetLastError(error);
    return error == ERROR_NO_MORE_FILES;
}

// Filled by position: the order here must be that of the members of SystemCalls.
const SystemCalls RealCalls{createFile,     readFile,    writeFile,          flushFileBuffers,
                            setEndOfFile,   getFileType, getFileInformation, deleteByHandle,
                            renameByHandle, closeHandle, getFileAttributes,  folderNames};

}  // namespace

const SystemCalls& realSystemCalls() {
    return RealCalls;
}

int readAtOffset(const SystemCalls& calls, FileHandle file, std::int64_t offset, void* buffer,
                 int count) {
    if (file == NoFile || count < 0 || offset < 0) return -1;
    auto* p = static_cast<char*>(buffer);
    int done = 0;
    while (done < count) {
        unsigned long moved = 0;
        const auto wanted = static_cast<unsigned long>(count - done);
        // After 60 of 100 bytes the next call asks for 40 at offset + 60. A failure after a
        // partial read still gives -1, not the 60.
        if (!calls.readFile(file, p + done, wanted, &moved, offset + done)) return -1;
        if (moved == 0) break;
        done += static_cast<int>(moved);
    }
    return done;
}

int writeAtOffset(const SystemCalls& calls, FileHandle file, std::int64_t offset,
                  const void* buffer, int count) {
    if (file == NoFile || count < 0 || offset < 0) return -1;
    const auto* p = static_cast<const char*>(buffer);
    int done = 0;
    while (done < count) {
        unsigned long moved = 0;
        const auto wanted = static_cast<unsigned long>(count - done);
        // A write that moves nothing would repeat for ever, so it counts as a failure. Bytes
        // written before it stay in the file.
        if (!calls.writeFile(file, p + done, wanted, &moved, offset + done) || moved == 0)
            return -1;
        done += static_cast<int>(moved);
    }
    return done;
}

bool isRegularFile(const SystemCalls& calls, FileHandle file, FileInformation& information) {
    // A folder's handle is of the disk type too, so the attributes must still be looked at. On
    // success the caller also has the information filled in.
    if (calls.getFileType(file) != FILE_TYPE_DISK) return false;
    if (!calls.getFileInformation(file, &information)) return false;
    return (information.attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

bool namesAFolder(const SystemCalls& calls, const std::wstring& path) {
    const unsigned long attributes = calls.getFileAttributes(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the folder's included: without the first test a
    // missing name would pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
