/*
 * Swaps entries of a SystemCalls table for functions that fail, shorten or record a call, and hand
 * whatever they let through to the real calls. The replacements capture nothing, so their settings
 * and records live in variables shared by every table in the process, and a later setup overwrites
 * an earlier one. A setup that writes an entry also displaces the fault put there before it. The
 * setups that change how files open start from watchOpens, which clears the records, and then put
 * their own createFile over its one.
 */
#include <windows.h>

#include <algorithm>
#include <optional>

#include "FileFaults.h"
#include "platform/WindowsPath.h"

namespace faults {

namespace {

const SystemCalls& real() {
    return realSystemCalls();
}

long writeBudget;
unsigned long writeErrorCode;
// The bad range is half open: a read at badFrom fails, one at badTo works again.
std::int64_t badFrom, badTo;
std::int64_t badWritesFrom;
unsigned long most;
std::wstring refusedEnding;
unsigned long refusalCode;
int openCount;
bool truncation;
unsigned long lastAccess;
unsigned long lastDisposition;

FileHandle watchedCreate(const wchar_t* path, unsigned long access, unsigned long share,
                         unsigned long disposition, unsigned long flags) {
    // Counted and noted before the real call, so an open that then fails is recorded too. Opens
    // turned away by refused never get here.
    ++openCount;
    lastAccess = access;
    lastDisposition = disposition;
    return real().createFile(path, access, share, disposition, flags);
}

int watchedEndOfFile(FileHandle file, std::int64_t length) {
    truncation = true;
    return real().setEndOfFile(file, length);
}

FileHandle refused(unsigned long error) {
    SetLastError(error);
    return NoFile;
}

int writeUntilFull(FileHandle file, const void* buffer, unsigned long count, unsigned long* moved,
                   std::int64_t offset) {
    if (writeBudget == 0) {
        SetLastError(writeErrorCode);
        return FALSE;
    }
    // A write that exceeds the budget is cut, not refused, and the next one fails. With a budget
    // of 10, a first write of 8 bytes goes through and leaves 2, a second of 8 passes on only 2
    // bytes, and a third meets a budget of 0.
    const long n = std::min<long>(static_cast<long>(count), writeBudget);
    writeBudget -= n;
    return real().writeFile(file, buffer, static_cast<unsigned long>(n), moved, offset);
}

int readAroundBadBytes(FileHandle file, void* buffer, unsigned long count, unsigned long* moved,
                       std::int64_t offset) {
    // With a bad range of 100 to 200, a read of 80 bytes at 50 is cut to 50 bytes, one at 150
    // fails, and one at 200 passes uncut.
    if (offset >= badFrom && offset < badTo) {
        SetLastError(ERROR_CRC);
        return FALSE;
    }
    if (offset < badFrom)
        count = static_cast<unsigned long>(std::min<std::int64_t>(count, badFrom - offset));
    return real().readFile(file, buffer, count, moved, offset);
}

int writeBeforeBadBytes(FileHandle file, const void* buffer, unsigned long count,
                        unsigned long* moved, std::int64_t offset) {
    if (offset >= badWritesFrom) {
        SetLastError(ERROR_CRC);
        return FALSE;
    }
    // The offset is below badWritesFrom here, so the difference is positive and at least one byte
    // of a nonempty write passes.
    count = static_cast<unsigned long>(std::min<std::int64_t>(count, badWritesFrom - offset));
    return real().writeFile(file, buffer, count, moved, offset);
}

// DELETE is not among these bits: refuseWriting lets an open for deletion alone pass, and
// lastOpenMayWrite tests for it separately.
bool writesAt(unsigned long access) {
    return (access & (GENERIC_WRITE | FILE_WRITE_DATA | FILE_APPEND_DATA)) != 0;
}

}  // namespace

void fillDiskAfter(SystemCalls& calls, long budget, WriteError error) {
    writeBudget = budget;
    writeErrorCode = error == WriteError::DiskFull ? ERROR_DISK_FULL
                     : error == WriteError::Io     ? ERROR_IO_DEVICE
                                                   : ERROR_SEEK_ON_DEVICE;
    calls.writeFile = writeUntilFull;
}

void failWrites(SystemCalls& calls) {
    fillDiskAfter(calls, 0, WriteError::Io);
}

void failWritesFrom(SystemCalls& calls, std::int64_t offset) {
    badWritesFrom = offset;
    calls.writeFile = writeBeforeBadBytes;
}

void writeNothing(SystemCalls& calls) {
    // Success with zero bytes moved: a caller that loops until its count is used up makes no
    // progress here and must notice that itself.
    calls.writeFile = [](FileHandle, const void*, unsigned long, unsigned long* moved,
                         std::int64_t) -> int {
        *moved = 0;
        return TRUE;
    };
}

void failReadsBetween(SystemCalls& calls, std::int64_t from, std::int64_t to) {
    badFrom = from;
    badTo = to;
    calls.readFile = readAroundBadBytes;
}

void failReads(SystemCalls& calls) {
    failReadsBetween(calls, 0, INT64_MAX);
}

void failFlush(SystemCalls& calls) {
    calls.flushFileBuffers = [](FileHandle) -> int {
        SetLastError(ERROR_IO_DEVICE);
        return FALSE;
    };
}

void failTruncation(SystemCalls& calls) {
    calls.setEndOfFile = [](FileHandle, std::int64_t) -> int {
        SetLastError(ERROR_WRITE_PROTECT);
        return FALSE;
    };
}

void transferInPieces(SystemCalls& calls, unsigned long mostPerCall) {
    // One limit serves both directions; it must be above zero for a transfer to advance.
    most = mostPerCall;
    calls.readFile = [](FileHandle file, void* buffer, unsigned long count, unsigned long* moved,
                        std::int64_t offset) {
        return real().readFile(file, buffer, std::min(count, most), moved, offset);
    };
    calls.writeFile = [](FileHandle file, const void* buffer, unsigned long count,
                         unsigned long* moved, std::int64_t offset) {
        return real().writeFile(file, buffer, std::min(count, most), moved, offset);
    };
}

void refuseWriting(SystemCalls& calls, Refusal refusal) {
    // Has to come first, since it writes createFile itself and would undo the replacement below.
    watchOpens(calls);
    refusalCode = refusal == Refusal::ReadOnlyMedium ? ERROR_WRITE_PROTECT : ERROR_ACCESS_DENIED;
    calls.createFile = [](const wchar_t* path, unsigned long access, unsigned long share,
                          unsigned long disposition, unsigned long flags) {
        if (writesAt(access)) return refused(refusalCode);
        return watchedCreate(path, access, share, disposition, flags);
    };
}

void refuseOpening(SystemCalls& calls, const std::string& ending) {
    watchOpens(calls);
    refusedEnding = wideText(ending).value_or(L"");
    calls.createFile = [](const wchar_t* path, unsigned long access, unsigned long share,
                          unsigned long disposition, unsigned long flags) {
        if (std::wstring(path).ends_with(refusedEnding)) return refused(ERROR_ACCESS_DENIED);
        return watchedCreate(path, access, share, disposition, flags);
    };
}

void refuseRemoval(SystemCalls& calls) {
    calls.deleteByHandle = [](FileHandle) -> int {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    };
}

void refuseRenaming(SystemCalls& calls) {
    calls.renameByHandle = [](FileHandle, const wchar_t*, int) -> int {
        SetLastError(ERROR_WRITE_PROTECT);
        return FALSE;
    };
}

void openADeviceInstead(SystemCalls& calls) {
    watchOpens(calls);
    calls.createFile = [](const wchar_t*, unsigned long access, unsigned long share, unsigned long,
                          unsigned long flags) {
        // The caller's disposition is dropped, so the record shows OPEN_EXISTING and
        // lastOpenMayCreate answers false, while the access is recorded as asked.
        return watchedCreate(L"\\\\.\\NUL", access, share, OPEN_EXISTING, flags);
    };
}

void watchOpens(SystemCalls& calls) {
    openCount = 0;
    truncation = false;
    lastAccess = 0;
    // With this and no access, both lastOpenMayWrite and lastOpenMayCreate answer false before the
    // first open.
    lastDisposition = OPEN_EXISTING;
    calls.createFile = watchedCreate;
    calls.setEndOfFile = watchedEndOfFile;
}

int opens() {
    return openCount;
}

bool truncated() {
    return truncation;
}

bool lastOpenMayWrite() {
    // The two dispositions empty an existing file whatever access was asked, so they count as
    // writing.
    return writesAt(lastAccess) || (lastAccess & DELETE) != 0 || lastDisposition == CREATE_ALWAYS ||
           lastDisposition == TRUNCATE_EXISTING;
}

bool lastOpenMayCreate() {
    return lastDisposition != OPEN_EXISTING && lastDisposition != TRUNCATE_EXISTING;
}

std::vector<std::string> namesOfOtherThanFiles(const std::string& folder) {
    return {"NUL",
            "nul.mtf",
            "CON",
            "COM1",
            "com1.mtf",
            "LPT1",
            "AUX.txt",
            "CONOUT$",
            "COM\xC2\xB9",  // COM with a superscript one
            folder + "/NUL.mtf",
            folder + "/con .mtf",
            folder + "/prn.mtf.txt",
            "\\\\.\\PhysicalDrive0",
            "\\\\.\\C:",
            "//./PhysicalDrive0",
            "\\\\?\\GLOBALROOT\\Device\\Null",
            "\\\\?\\Volume{00000000-0000-0000-0000-000000000000}\\"};
}

}  // namespace faults
