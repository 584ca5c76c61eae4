#pragma once
// Faults of the disk and the file system, made in the system calls that a test hands the file
// classes: the same words on every platform, each made of that platform's own calls and errors
// (POSIX: errno and pread/pwrite/fsync...; Windows: GetLastError and ReadFile/WriteFile...).
// The calls keep their state here, as plain function pointers cannot capture; a test sets
// calls = realSystemCalls() to end a fault.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/SystemCalls.h"

namespace faults {

enum class WriteError { DiskFull, Io, NoSeek };

// Writes fail with the error once budget more bytes went to the disk; the write that reaches
// the budget moves what still fits.
void fillDiskAfter(SystemCalls& calls, long budget, WriteError error = WriteError::DiskFull);
void failWrites(SystemCalls& calls);
// A write that reaches a byte at or beyond offset fails with an I/O error, as a bad sector does;
// one that starts before it moves what lies before.
void failWritesFrom(SystemCalls& calls, std::int64_t offset);
// Writes report success but move nothing.
void writeNothing(SystemCalls& calls);
// A read that starts on a byte in [from, to) fails; one that starts before them stops short
// of them, as a disk delivers what it could read before the damage.
void failReadsBetween(SystemCalls& calls, std::int64_t from, std::int64_t to);
void failReads(SystemCalls& calls);
void failFlush(SystemCalls& calls);
void failTruncation(SystemCalls& calls);
// Reads and writes move at most `most` bytes a call; on POSIX a signal interrupts every other
// call before it moves anything, which Windows calls do not know.
void transferInPieces(SystemCalls& calls, unsigned long most);
enum class Refusal { ReadOnlyMedium, NoPermission };
// Opening for writing is refused, as on a read-only medium or for want of permission; reading
// is allowed.
void refuseWriting(SystemCalls& calls, Refusal refusal = Refusal::ReadOnlyMedium);
// Opening a name that ends so is refused for want of permission.
void refuseOpening(SystemCalls& calls, const std::string& ending);
// Removing the held file's name is refused.
void refuseRemoval(SystemCalls& calls);
// Giving a file another name is refused, as by a medium that went read-only.
void refuseRenaming(SystemCalls& calls);
// Whatever the name, what opens is a device: a name given to a device between the look at it
// and the open.
void openADeviceInstead(SystemCalls& calls);

// Counts the opens and truncations that go through the calls from now on; the other faults
// above count them too.
void watchOpens(SystemCalls& calls);
int opens();
bool truncated();
// What the last open asked for.
bool lastOpenMayWrite();
bool lastOpenMayCreate();

// Names here that lead to something other than a regular file, besides a folder: devices, and
// on POSIX a pipe and a link to a device, made in folder.
std::vector<std::string> namesOfOtherThanFiles(const std::string& folder);

}  // namespace faults
