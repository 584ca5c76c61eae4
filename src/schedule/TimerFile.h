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

// The bytes of a new file once writeTimerFile has written it: the records of each sector, zeros
// in the gaps between them, the run program last.
std::vector<std::uint8_t> newTimerFileBytes(const Schedule& schedule);

enum class ReadResult { Complete, Damaged };

// Reads the image and the run program from the file. A sector that cannot be read in full
// ends the read there: what arrived of it is in the image, the rest of the image and the run
// program stay as they were, and the result is Damaged, which the caller reports. A run program
// of 0 or above 8 becomes 1.
ReadResult readTimerFile(LockedFile& file, Schedule& schedule);

// The same rules over the bytes that one read from the start of a file gave: size is how many
// arrived (the file's length, or TimerFileSize for a longer file).
ReadResult takeTimerFileBytes(const std::uint8_t* bytes, int size, Schedule& schedule);

// The schedule a file is read into: erased, run program 1, so that whatever a short file lacks
// reads as empty timers.
Schedule scheduleBeforeReading();

// How many whole records a file of this length holds, 0 to 800.
int recordsInFile(std::int64_t length);
