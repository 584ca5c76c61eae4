#pragma once
// The timer file: 40 sectors of 2,048 bytes, each holding 20 records in its first 1,280 bytes,
// then the run-program byte at 81,920. No header, no checksum.

#include <cstdint>

#include "LockedFile.h"

constexpr int SectorCount = 40;
constexpr int SectorSize = 2048;
constexpr int SectorDataSize = 1280;                     // 20 records
constexpr int RunProgOffset = SectorCount * SectorSize;  // 81,920
constexpr int TimerFileSize = RunProgOffset + 1;         // 81,921

// File offset of program p (1..8), slot n (1..100).
int FileOffsetOf(int p, int n);

// Writes TimerBuf and RunProg through the file and flushes them to the disk. False when a
// seek, a write or the flush failed (the file may then be incomplete), or when the file was
// removed while held (the data would vanish with the handle).
bool SaveBuftoFile(LockedFile& file, std::uint8_t RunProg);

// Reads TimerBuf and RunProg through the file. A short or failed read of a sector stops there,
// leaving the rest of the image and RunProg as they were, and gives false: the caller tells the
// user that the file is damaged. A RunProg of 0 or above 8 becomes 1.
bool LoadFiletoBuf(LockedFile& file, std::uint8_t& RunProg);
