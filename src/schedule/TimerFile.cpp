#include "TimerFile.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "TimerBuf.h"

int FileOffsetOf(int p, int n) {
    int g = (p - 1) * SlotCount + (n - 1);
    constexpr int perSector = SectorDataSize / static_cast<int>(PointSize);
    return (g / perSector) * SectorSize + (g % perSector) * static_cast<int>(PointSize);
}

bool SaveBuftoFile(LockedFile& file, std::uint8_t RunProg) {
    bool ok = true;
    for (int k = 0; k < SectorCount; ++k)
        ok = file.writeAt(k * SectorSize, TimerBuf.data() + k * SectorDataSize, SectorDataSize) ==
                 SectorDataSize &&
             ok;
    ok = file.writeAt(RunProgOffset, &RunProg, 1) == 1 && ok;
    // Data written into a file that was removed meanwhile is lost on close: no save.
    return file.flush() && file.stillNamed() && ok;
}

namespace {

void takeRunProg(std::uint8_t& RunProg, std::uint8_t Stored) {
    RunProg = Stored == 0 || Stored > ProgCount ? 1 : Stored;
}

// Sector by sector, reading nothing but the records and the run-program byte.
bool loadSectors(LockedFile& file, std::uint8_t& RunProg) {
    for (int k = 0; k < SectorCount; ++k) {
        if (file.readAt(k * SectorSize, TimerBuf.data() + k * SectorDataSize, SectorDataSize) !=
            SectorDataSize) {
            return false;
        }
    }
    std::uint8_t stored = RunProg;
    file.readAt(RunProgOffset, &stored, 1);
    takeRunProg(RunProg, stored);
    return true;
}

}  // namespace

// One read of the whole file gives what the sector reads give: each sector's records as far as
// the file reaches, the first short one reported. Only a failed read needs the sector reads,
// since it may have failed in bytes that they never touch.
bool LoadFiletoBuf(LockedFile& file, std::uint8_t& RunProg) {
    auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(TimerFileSize);
    int size = file.readAt(0, bytes.get(), TimerFileSize);
    if (size < 0) return loadSectors(file, RunProg);
    for (int k = 0; k < SectorCount; ++k) {
        int arrived = std::clamp(size - k * SectorSize, 0, SectorDataSize);
        std::memcpy(TimerBuf.data() + k * SectorDataSize, bytes.get() + k * SectorSize,
                    static_cast<std::size_t>(arrived));
        if (arrived < SectorDataSize) {
            return false;
        }
    }
    takeRunProg(RunProg, size > RunProgOffset ? bytes[RunProgOffset] : RunProg);
    return true;
}
