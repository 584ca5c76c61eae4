/*
 * Makes faults by putting plain functions into a test's SystemCalls, which set errno and return -1
 * or pass a shortened request on to the real calls. Each setting function first stores its
 * parameters in the variables below and then installs the replacement that reads them. These
 * variables are shared by the whole program, so a second fault of the same kind overwrites the
 * first, even for another SystemCalls. The faults of opening build on watchOpens(), which starts
 * the counts anew.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "FileFaults.h"

namespace faults {

namespace {

// The replacements pass on to these and not to the test's table, where they would call themselves.
const SystemCalls& real() {
    return realSystemCalls();
}

long writeBudget;
int writeErrno;
// The range is half open: badFrom itself fails, badTo is readable again.
std::int64_t badFrom, badTo;
std::int64_t badWritesFrom;
unsigned long most;
bool interruptNext;
std::string refusedEnding;
int refusalErrno;
int openCount;
bool truncation;
int lastFlags;

int watchedOpen(const char* path, int flags, unsigned mode) {
    ++openCount;
    lastFlags = flags;
    return real().open(path, flags, mode);
}

int watchedTruncate(int fd, std::int64_t length) {
    truncation = true;
    return real().ftruncate(fd, length);
}

// With a budget of 10, a write of 6 moves 6, the next of 6 moves the 4 that fit, and the one after
// that fails.
long writeUntilFull(int fd, const void* buf, unsigned long count, std::int64_t offset) {
    if (writeBudget == 0) {
        errno = writeErrno;
        return -1;
    }
    const long n = std::min<long>(static_cast<long>(count), writeBudget);
    writeBudget -= n;
    return real().pwrite(fd, buf, static_cast<unsigned long>(n), offset);
}

long readAroundBadBytes(int fd, void* buf, unsigned long count, std::int64_t offset) {
    if (offset >= badFrom && offset < badTo) {
        errno = EIO;
        return -1;
    }
    // With bad bytes from 100 to 200, a read of 64 at 80 is cut to 20 and the next, at 100, fails.
    // A read at 200 or beyond goes through whole.
    if (offset < badFrom) count = std::min<unsigned long>(count, badFrom - offset);
    return real().pread(fd, buf, count, offset);
}

// With offset 100, a write of 50 at 80 moves 20; the caller's next attempt at 100 meets the error.
long writeBeforeBadBytes(int fd, const void* buf, unsigned long count, std::int64_t offset) {
    if (offset >= badWritesFrom) {
        errno = EIO;
        return -1;
    }
    count = std::min<unsigned long>(count, static_cast<unsigned long>(badWritesFrom - offset));
    return real().pwrite(fd, buf, count, offset);
}

// Flips on each call, reads and writes together. transferInPieces() starts it at false, so the
// very first call is interrupted and the second goes through.
bool interrupted() {
    interruptNext = !interruptNext;
    if (interruptNext) errno = EINTR;
    return interruptNext;
}

}  // namespace

void fillDiskAfter(SystemCalls& calls, long budget, WriteError error) {
    writeBudget = budget;
    writeErrno = error == WriteError::DiskFull ? ENOSPC : error == WriteError::Io ? EIO : ESPIPE;
    calls.pwrite = writeUntilFull;
}

void failWrites(SystemCalls& calls) {
    // With no budget the first write already fails.
    fillDiskAfter(calls, 0, WriteError::Io);
}

void failWritesFrom(SystemCalls& calls, std::int64_t offset) {
    badWritesFrom = offset;
    calls.pwrite = writeBeforeBadBytes;
}

void writeNothing(SystemCalls& calls) {
    // Zero is no error and leaves errno alone, so the caller has to notice by itself that nothing
    // moves.
    calls.pwrite = [](int, const void*, unsigned long, std::int64_t) -> long { return 0; };
}

void failReadsBetween(SystemCalls& calls, std::int64_t from, std::int64_t to) {
    badFrom = from;
    badTo = to;
    calls.pread = readAroundBadBytes;
}

void failReads(SystemCalls& calls) {
    failReadsBetween(calls, 0, INT64_MAX);
}

void failFlush(SystemCalls& calls) {
    calls.fsync = [](int) {
        errno = EIO;
        return -1;
    };
}

void failTruncation(SystemCalls& calls) {
    calls.ftruncate = [](int, std::int64_t) {
        errno = EROFS;
        return -1;
    };
}

void transferInPieces(SystemCalls& calls, unsigned long mostPerCall) {
    // Stored outside because the functions below cannot capture; the parameter has another name so
    // as not to hide the variable.
    most = mostPerCall;
    interruptNext = false;
    calls.pread = [](int fd, void* buf, unsigned long count, std::int64_t offset) -> long {
        if (interrupted()) return -1;
        return real().pread(fd, buf, std::min(count, most), offset);
    };
    calls.pwrite = [](int fd, const void* buf, unsigned long count, std::int64_t offset) -> long {
        if (interrupted()) return -1;
        return real().pwrite(fd, buf, std::min(count, most), offset);
    };
}

void refuseWriting(SystemCalls& calls, Refusal refusal) {
    // Must come before calls.open is set, as it installs its own open. It also replaces ftruncate,
    // so a failTruncation() meant to go with this has to follow it.
    watchOpens(calls);
    refusalErrno = refusal == Refusal::ReadOnlyMedium ? EROFS : EACCES;
    calls.open = [](const char* path, int flags, unsigned mode) {
        // The access mode is a field of values and not single bits, O_RDONLY being 0 on Linux, so
        // it is masked and compared.
        if ((flags & O_ACCMODE) == O_RDONLY) return watchedOpen(path, flags, mode);
        errno = refusalErrno;
        return -1;
    };
}

void refuseOpening(SystemCalls& calls, const std::string& ending) {
    watchOpens(calls);
    refusedEnding = ending;
    calls.open = [](const char* path, int flags, unsigned mode) {
        if (!std::string(path).ends_with(refusedEnding)) return watchedOpen(path, flags, mode);
        errno = EACCES;
        return -1;
    };
}

void refuseRemoval(SystemCalls& calls) {
    calls.unlink = [](const char*) {
        errno = EROFS;
        return -1;
    };
}

void refuseRenaming(SystemCalls& calls) {
    calls.rename = [](const char*, const char*) {
        errno = EROFS;
        return -1;
    };
}

void openADeviceInstead(SystemCalls& calls) {
    watchOpens(calls);
    calls.open = [](const char*, int flags, unsigned mode) {
        // O_CREAT is taken out since the device exists; the other flags stay as asked, and the
        // open is counted.
        return watchedOpen("/dev/zero", flags & ~O_CREAT, mode);
    };
}

void watchOpens(SystemCalls& calls) {
    // Starting to watch also forgets what earlier tests left in these variables.
    openCount = 0;
    truncation = false;
    lastFlags = 0;
    calls.open = watchedOpen;
    calls.ftruncate = watchedTruncate;
}

int opens() {
    return openCount;
}

bool truncated() {
    return truncation;
}

bool lastOpenMayWrite() {
    // O_TRUNC counts as writing even with O_RDONLY, since it can empty the file.
    return (lastFlags & O_ACCMODE) != O_RDONLY || (lastFlags & O_TRUNC) != 0;
}

bool lastOpenMayCreate() {
    return (lastFlags & O_CREAT) != 0;
}

std::vector<std::string> namesOfOtherThanFiles(const std::string& folder) {
    const std::string pipe = folder + "/pipe.mtf";
    const std::string link = folder + "/link.mtf";
    ::mkfifo(pipe.c_str(), 0600);
    ::symlink("/dev/zero", link.c_str());
    // Pipe and link are left in the folder, which the caller has to clear away.
    return {"/dev/zero", "/dev/full", "/dev/null", pipe, link};
}

}  // namespace faults
