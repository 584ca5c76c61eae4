// The media on Windows: which drives are listed and with what, from volume calls the test plays,
// the eject's steps and what each refusal means, and a real removable drive (Wine's E:, which
// cmake/wine-run.sh makes a removable drive of a folder; on a PC a stick in E:) listed and
// written to.
#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/WindowsMedia.h"
#include "platform/FileNames.h"
#include "schedule/MediumCopy.h"
#include "schedule/TimerFile.h"

namespace {

// State of the played calls; plain functions cannot capture.
struct Drive {
    wchar_t letter;
    // A value as GetDriveTypeW returns it, such as DRIVE_REMOVABLE or DRIVE_FIXED.
    unsigned type;
    // False plays a drive with no medium in it: its letter and type are still told, but the calls
    // for volume information and free space fail.
    bool ready;
    VolumeInformation information;
    std::uint64_t bytesFree;
};
std::vector<Drive> drives;
// The names of the control codes in the order they were sent, refused ones included, so a test can
// compare the whole sequence.
std::vector<std::string> steps;
std::wstring openedPath;
unsigned long openError;  // 0: the volume opens
int lockRefusals;         // tries to lock that fail before one succeeds
// The last error left by a refused lock; it has no effect while lockRefusals is 0.
unsigned long lockError;
unsigned long dismountError;  // 0: the dismount succeeds
bool ejectWorks;
int closes;
// Pauses are counted, not slept, so code that waits between tries costs the test no time.
int pauses;
// Only its address matters: the played open hands it out as the handle, and playedControl accepts
// no other.
int volumeHandle;

// Compares the first character alone, so "C:/" and "C:\" find the same drive; the letter must be a
// capital, as in the table. Null when no drive has it.
const Drive* driveOf(const wchar_t* root) {
    for (const Drive& d : drives)
        if (d.letter == root[0]) return &d;
    return nullptr;
}

std::string codeName(unsigned long code) {
    switch (code) {
        case FSCTL_LOCK_VOLUME:
            return "lock";
        case FSCTL_DISMOUNT_VOLUME:
            return "dismount";
        case IOCTL_STORAGE_MEDIA_REMOVAL:
            return "allow removal";
        case IOCTL_STORAGE_EJECT_MEDIA:
            return "eject";
        // A control code the tests do not expect still leaves a step, so the comparison of steps
        // fails on it.
        default:
            return "other";
    }
}

// Records each control sent to the opened volume, then refuses or grants it from the state above.
// A refusal returns FALSE, mostly with a last error set, as DeviceIoControl does.
int playedControl(void* volume, unsigned long code, void* input, unsigned long size) {
    if (volume != &volumeHandle) return FALSE;
    // Recorded before the outcome is decided, so refused tries count as steps too.
    steps.push_back(codeName(code));
    // Counts down to success: with lockRefusals at 2, the first two locks fail and the third
    // passes, which gives three "lock" steps.
    if (code == FSCTL_LOCK_VOLUME && lockRefusals > 0) {
        --lockRefusals;
        SetLastError(lockError);
        return FALSE;
    }
    if (code == FSCTL_DISMOUNT_VOLUME && dismountError) {
        SetLastError(dismountError);
        return FALSE;
    }
    if (code == IOCTL_STORAGE_MEDIA_REMOVAL) {
        const auto* prevent = static_cast<const PREVENT_MEDIA_REMOVAL*>(input);
        // The request must be a whole PREVENT_MEDIA_REMOVAL with its flag off, which allows
        // removal; a request to prevent it is refused.
        if (size != sizeof *prevent || prevent->PreventMediaRemoval) return FALSE;
    }
    if (code == IOCTL_STORAGE_EJECT_MEDIA && !ejectWorks) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    return TRUE;
}

// The entries are matched by position, so their order must follow the members of VolumeCalls.
const VolumeCalls Played{
    [] {
        unsigned long mask = 0;
        // Bit 0 is A:, as in GetLogicalDrives. The drives A, C, D and Z of SetUp give 1 + 4 + 8 +
        // (1 << 25), that is 0x200000D.
        for (const Drive& d : drives) mask |= 1ul << (d.letter - L'A');
        return mask;
    },
    [](const wchar_t* root) -> unsigned {
        const Drive* d = driveOf(root);
        return d ? d->type : DRIVE_NO_ROOT_DIR;
    },
    [](const wchar_t* root, VolumeInformation* information) {
        const Drive* d = driveOf(root);
        if (!d || !d->ready) {
            SetLastError(ERROR_NOT_READY);
            return FALSE;
        }
        *information = d->information;
        return TRUE;
    },
    [](const wchar_t* root, std::uint64_t* bytes) {
        const Drive* d = driveOf(root);
        if (!d || !d->ready) return FALSE;
        *bytes = d->bytesFree;
        return TRUE;
    },
    [](const wchar_t* path) -> void* {
        // Kept before the refusal below, so the path can be checked for volumes that do not open
        // as well.
        openedPath = path;
        if (openError) {
            SetLastError(openError);
            // A failed open is told by null here, not by the INVALID_HANDLE_VALUE that CreateFileW
            // returns.
            return nullptr;
        }
        return &volumeHandle;
    },
    playedControl,
    [](void*) {
        ++closes;
        return TRUE;
    },
    [](unsigned) { ++pauses; },
};

class MediaWindowsTest : public ::testing::Test {
protected:
    // Puts all played state back to a stick that ejects at the first try. The eject test also
    // calls it itself, once for each row.
    void SetUp() override {
        steps.clear();
        openedPath.clear();
        openError = 0;
        lockRefusals = 0;
        lockError = ERROR_ACCESS_DENIED;
        dismountError = 0;
        ejectWorks = true;
        closes = 0;
        pauses = 0;
        // C: stands for the stick: the one drive every Windows and every Wine prefix has, so
        // that its root really exists for the look at its files.
        drives = {
            {L'A', DRIVE_REMOVABLE, false, {}, 0},
            {L'C', DRIVE_REMOVABLE, true, {L"学校 U盘", L"FAT32", FILE_READ_ONLY_VOLUME}, 7340032},
            {L'D', DRIVE_CDROM, true, {L"DISC", L"CDFS", 0}, 0},
            {L'Z', DRIVE_FIXED, true, {L"", L"NTFS", 0}, 1 << 30},
        };
    }
    // A medium with only root and device filled in: "E:" gives the root "E:/" and the device "E:".
    static Medium medium(const char* device) {
        Medium m;
        m.volume.root = QString::fromLatin1(device) + QChar(u'/');
        m.volume.device = device;
        return m;
    }
};

TEST_F(MediaWindowsTest, ListsTheRemovableDrivesThatHoldAVolumeWithWhatTheVolumeSays) {
    WindowsMedia media(Played);
    const MediaList list = media.list();
    EXPECT_TRUE(list.serviceFound);
    // A: is removable but not ready, and D: and Z: are ready but of other types, so C: alone is
    // left.
    ASSERT_EQ(list.media.size(), 1u);
    const Medium& stick = list.media[0];
    EXPECT_EQ(stick.volume.root, QStringLiteral("C:/"));
    EXPECT_EQ(stick.volume.device, QByteArray("C:"));
    EXPECT_EQ(stick.volume.label, QStringLiteral("学校 U盘"));
    EXPECT_EQ(stick.fileSystem(), QStringLiteral("FAT32"));
    EXPECT_EQ(stick.volume.bytesFree, 7340032);
    EXPECT_TRUE(stick.volume.readOnly);
    // The played calls tell no vendor or model, so the name is the volume's label.
    EXPECT_EQ(stick.name(), QStringLiteral("学校 U盘"));
    EXPECT_EQ(stick.device, deviceOf("C:/", realSystemCalls()).value_or(0));
    EXPECT_TRUE(stick.files.readable);
}

// The same outcomes, and so the same messages, as the disk service's on Linux.
TEST_F(MediaWindowsTest, EjectLocksDismountsAndEjectsAndSaysWhatStoppedIt) {
    const struct {
        const char* what;
        unsigned long openError;
        int lockRefusals;
        unsigned long lockError;
        unsigned long dismountError;
        bool ejectWorks;
        EjectOutcome outcome;
        std::vector<std::string> steps;
    } cases[] = {
        {"ejected",
         0,
         0,
         0,
         0,
         true,
         EjectOutcome::PoweredOff,
         {"lock", "dismount", "allow removal", "eject"}},
        {"a file was still closing",
         0,
         2,
         ERROR_ACCESS_DENIED,
         0,
         true,
         EjectOutcome::PoweredOff,
         {"lock", "lock", "lock", "dismount", "allow removal", "eject"}},
        {"a drive that cannot eject",
         0,
         0,
         0,
         0,
         false,
         EjectOutcome::Unmounted,
         {"lock", "dismount", "allow removal", "eject"}},
        {"a program has a file open",
         0,
         99,
         ERROR_ACCESS_DENIED,
         0,
         true,
         EjectOutcome::Busy,
         {"lock", "lock", "lock", "lock", "lock"}},
        {"the user may not open the volume",
         ERROR_ACCESS_DENIED,
         0,
         0,
         0,
         true,
         EjectOutcome::NotAuthorized,
         {}},
        {"the stick is gone", ERROR_FILE_NOT_FOUND, 0, 0, 0, true, EjectOutcome::Failed, {}},
        {"the dismount fails",
         0,
         0,
         0,
         ERROR_NOT_READY,
         true,
         EjectOutcome::Failed,
         {"lock", "dismount"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fixture, so steps and counters must be cleared here, and before the
        // row's values are set, or SetUp would overwrite them.
        SetUp();
        openError = c.openError;
        // The 99 of the busy row is more than the five tries expected, so no lock ever succeeds
        // there.
        lockRefusals = c.lockRefusals;
        lockError = c.lockError;
        dismountError = c.dismountError;
        ejectWorks = c.ejectWorks;
        WindowsMedia media(Played);
        const EjectResult result = media.eject(medium("E:"));
        // Unescaped this is \\.\E: with no backslash at the end; with one, Windows would take it
        // for the root folder instead of the volume.
        EXPECT_EQ(openedPath, L"\\\\.\\E:");
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(steps, c.steps);
        // Every opened volume is closed again, whatever happened.
        EXPECT_EQ(closes, c.openError ? 0 : 1);
        // Two rows come here: the stick that is gone and the dismount that fails.
        if (c.outcome == EjectOutcome::Failed) {
            EXPECT_FALSE(result.detail.isEmpty());
        }
    }
}

// A real removable drive: the stage under Wine gives E: the type "floppy" over a folder.
class RemovableDriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp at once, so the removals below touch nothing unless E: is a
        // removable drive.
        if (GetDriveTypeW(L"E:\\") != DRIVE_REMOVABLE)
            GTEST_SKIP() << "E: is no removable drive here";
        // With an error code passed, a remove that fails does not throw.
        std::error_code ignored;
        std::filesystem::remove(fileSystemPath("E:/tltiming.mtf"), ignored);
        std::filesystem::remove(fileSystemPath("E:/旧的.mtf"), ignored);
    }
    // GoogleTest runs TearDown after a skipped SetUp too; going through SetUp repeats the drive
    // check before anything is removed.
    void TearDown() override { SetUp(); }
};

TEST_F(RemovableDriveTest, IsListedWithItsFilesAndTakesTheMachineFile) {
    std::ofstream(fileSystemPath("E:/旧的.mtf")) << "spare";
    // Built without Played, so the drives listed are the machine's own.
    WindowsMedia media;
    const MediaList list = media.list();
    const Medium* stick = nullptr;
    // Other removable drives may be listed as well, so E: is searched for. The pointer leads into
    // list, which must outlive it.
    for (const Medium& m : list.media)
        if (m.volume.root == QStringLiteral("E:/")) stick = &m;
    ASSERT_NE(stick, nullptr);
    EXPECT_GT(stick->volume.bytesFree, 0);
    EXPECT_FALSE(stick->fileSystem().isEmpty());
    EXPECT_EQ(stick->files.otherTimerFiles, std::vector<std::string>{"旧的.mtf"});
    EXPECT_TRUE(stick->files.machineFile.empty());

    Schedule schedule;
    schedule.image()[100] = 0x42;
    const MediumCopy copy = copyToMedium(schedule, "E:/", stick->device, realSystemCalls());
    ASSERT_TRUE(copy.done()) << copy.error;
    EXPECT_EQ(copy.path, "E:/tltiming.mtf");
    // Looked up on the drive anew, since list was taken before the copy and still has no machine
    // file.
    EXPECT_EQ(findMediumFiles("E:/", realSystemCalls()).machineFile, MachineFileName);
}

}  // namespace
