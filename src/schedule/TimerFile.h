#pragma once
// The timer file: 40 sectors of 2,048 bytes, each holding 20 records in its first 1,280 bytes,
// then the run-program byte at 81,920. No header, no checksum.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/LockedFile.h"
#include "schedule/Schedule.h"

constexpr int SectorCount = 40;
constexpr int SectorSize = 2048;
constexpr int SectorDataSize = 1280;                        // 20 records
constexpr int RunProgramOffset = SectorCount * SectorSize;  // 81,920
constexpr int TimerFileSize = RunProgramOffset + 1;         // 81,921

// The one name the machine reads.
constexpr const char* MachineFileName = "tltiming.mtf";
// Whether the machine would read a file of this name (the path's last part); FAT names ignore
// case.
bool isMachineFileName(const std::string& path);

// File offset of program 1..8, slot 1..100.
std::size_t fileOffset(int program, int slot);

// Writes the image and the run program into the file and flushes them to the disk. False when
// a write or the flush failed (the file may then be incomplete), or when the file was removed
// while held (the data would vanish with it). The gaps between the sectors are never written.
bool writeTimerFile(LockedFile& file, const Schedule& schedule);

// Where a save that replaces a file whole stopped.
enum class SaveStop {
    None,            // saved
    NoReplacement,   // the new file could not be created beside the old one
    OldUnreadable,   // the old file's bytes could not be read to be kept
    Written,         // writing or flushing the new file failed
    NotReplaced,     // the new file could not take the old one's name
    FolderUnflushed  // the new file has the name, but the folder did not reach the disk
};

struct ReplacedFile {
    SaveStop stop = SaveStop::None;
    FileFault fault = FileFault::None;
    bool done() const { return stop == SaveStop::None; }
};

// Saves the schedule as a new file that takes the place of target's file: written whole under
// the replacement's name beside it (over a copy of target's bytes when keepOtherBytes, so that
// the bytes between the records and past the run-program byte stay as a rewrite in place would
// leave them; otherwise as a new file), flushed, renamed over it, the folder flushed. From the
// rename on, target holds the new file. Before it, a failure removes the new file and leaves
// target holding its file as it was, byte for byte.
ReplacedFile replaceTimerFile(LockedFile& target, const Schedule& schedule, bool keepOtherBytes);

// The bytes of a new file once writeTimerFile has written it: the records of each sector, zeros
// in the gaps between them, the run program last.
std::vector<std::uint8_t> newTimerFileBytes(const Schedule& schedule);

// Failed: the medium failed a read (not the end of the file), so the schedule holds bytes it
// never gave and must not be taken for the file's.
enum class ReadResult { Complete, Damaged, Failed };

// Reads the image and the run program from the file. A sector that the file ends in ends the
// read there: what arrived of it is in the image, the rest of the image and the run program stay
// as they were, and the result is Damaged, which the caller reports. A read that fails in the
// records or the run-program byte gives Failed; the gaps between the records are never read. A
// run program of 0 or above 8 becomes 1.
ReadResult readTimerFile(LockedFile& file, Schedule& schedule);

// The same rules over the bytes that one read from the start of a file gave: size is how many
// arrived (the file's length, or TimerFileSize for a longer file).
ReadResult takeTimerFileBytes(const std::uint8_t* bytes, int size, Schedule& schedule);

// The schedule a file is read into: erased, run program 1, so that whatever a short file lacks
// reads as empty timers.
Schedule scheduleBeforeReading();

// How many whole records a file of this length holds, 0 to 800.
int recordsInFile(std::int64_t length);
