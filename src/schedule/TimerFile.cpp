#include "TimerFile.h"

#include "Dialogs.h"
#include "FileIO.h"
#include "TimerBuf.h"

int FileOffsetOf(int p, int n) {
    int g = (p - 1) * SlotCount + (n - 1);
    constexpr int perSector = SectorDataSize / static_cast<int>(PointSize);
    return (g / perSector) * SectorSize + (g % perSector) * static_cast<int>(PointSize);
}

bool SaveBuftoFile(int FileHandle, std::uint8_t RunProg) {
    bool ok = true;
    for (int k = 0; k < SectorCount; ++k) {
        ok = FileSeek(FileHandle, k * SectorSize, 0) == k * SectorSize && ok;
        ok = FileWrite(FileHandle, TimerBuf.data() + k * SectorDataSize, SectorDataSize) ==
                 SectorDataSize &&
             ok;
    }
    ok = FileSeek(FileHandle, RunProgOffset, 0) == RunProgOffset && ok;
    ok = FileWrite(FileHandle, &RunProg, 1) == 1 && ok;
    // Data written into a file that was removed meanwhile is lost on close: no save.
    return FileFlush(FileHandle) && FileStillNamed(FileHandle) && ok;
}

bool LoadFiletoBuf(int FileHandle, std::uint8_t& RunProg) {
    for (int k = 0; k < SectorCount; ++k) {
        FileSeek(FileHandle, k * SectorSize, 0);
        if (FileRead(FileHandle, TimerBuf.data() + k * SectorDataSize, SectorDataSize) !=
            SectorDataSize) {
            MessageDlg("定时文件内容有错误，请检查！", mtError, mbOK, 0);
            return false;
        }
    }
    FileSeek(FileHandle, RunProgOffset, 0);
    FileRead(FileHandle, &RunProg, 1);
    if (RunProg == 0 || RunProg > ProgCount) RunProg = 1;
    return true;
}
