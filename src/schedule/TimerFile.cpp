#include "TimerFile.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "FileIO.h"
#include "TimerBuf.h"

int FileOffsetOf(int p, int n) {
    int g = (p - 1) * SlotCount + (n - 1);
    constexpr int perSector = SectorDataSize / static_cast<int>(PointSize);
    return (g / perSector) * SectorSize + (g % perSector) * static_cast<int>(PointSize);
}

bool SaveBuftoFile(int FileHandle, std::uint8_t RunProg) {
    bool ok = true;
    for (int k = 0; k < SectorCount; ++k)
        ok = FileWriteAt(FileHandle, TimerBuf.data() + k * SectorDataSize, SectorDataSize,
                         k * SectorSize) == SectorDataSize &&
             ok;
    ok = FileWriteAt(FileHandle, &RunProg, 1, RunProgOffset) == 1 && ok;
    // Data written into a file that was removed meanwhile is lost on close: no save.
    return FileFlush(FileHandle) && FileStillNamed(FileHandle) && ok;
}

namespace {

void takeRunProg(std::uint8_t& RunProg, std::uint8_t Stored) {
    RunProg = Stored == 0 || Stored > ProgCount ? 1 : Stored;
}

// Sector by sector, reading nothing but the records and the run-program byte.
bool loadSectors(int FileHandle, std::uint8_t& RunProg) {
    for (int k = 0; k < SectorCount; ++k) {
        if (FileReadAt(FileHandle, TimerBuf.data() + k * SectorDataSize, SectorDataSize,
                       k * SectorSize) != SectorDataSize) {
            return false;
        }
    }
    std::uint8_t stored = RunProg;
    FileReadAt(FileHandle, &stored, 1, RunProgOffset);
    takeRunProg(RunProg, stored);
    return true;
}

}  // namespace

// One read of the whole file gives what the sector reads give: each sector's records as far as
// the file reaches, the first short one reported. Only a failed read needs the sector reads,
// since it may have failed in bytes that they never touch.
bool LoadFiletoBuf(int FileHandle, std::uint8_t& RunProg) {
    auto file = std::make_unique_for_overwrite<std::uint8_t[]>(TimerFileSize);
    int size = FileReadAt(FileHandle, file.get(), TimerFileSize, 0);
    if (size < 0) return loadSectors(FileHandle, RunProg);
    for (int k = 0; k < SectorCount; ++k) {
        int arrived = std::clamp(size - k * SectorSize, 0, SectorDataSize);
        std::memcpy(TimerBuf.data() + k * SectorDataSize, file.get() + k * SectorSize,
                    static_cast<std::size_t>(arrived));
        if (arrived < SectorDataSize) {
            return false;
        }
    }
    takeRunProg(RunProg, size > RunProgOffset ? file[RunProgOffset] : RunProg);
    return true;
}
