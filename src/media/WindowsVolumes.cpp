/*
 * Fills the table of volume calls with thin wrappers over the Windows API, which WindowsMedia
 * reaches only through that table. Failure comes back as zero or null, and the reason stays in
 * GetLastError(), so a wrapper must not make another call after the one that failed.
 */
#include "media/WindowsVolumes.h"

#include <windows.h>

namespace {

unsigned long logicalDrives() {
    return GetLogicalDrives();
}

unsigned driveType(const wchar_t* root) {
    return GetDriveTypeW(root);
}

int volumeInformation(const wchar_t* root, VolumeInformation* information) {
    wchar_t label[MAX_PATH + 1] = {};
    wchar_t fileSystem[MAX_PATH + 1] = {};
    DWORD flags = 0;
    if (!GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, &flags, fileSystem,
                               MAX_PATH + 1))
        return FALSE;
    information->label = label;
    information->fileSystem = fileSystem;
    information->flags = flags;
    return TRUE;
}

int freeSpace(const wchar_t* root, std::uint64_t* bytes) {
    // This is the space available to the calling user, which a quota can make smaller than the
    // volume's free space.
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(root, &available, nullptr, nullptr)) return FALSE;
    *bytes = available.QuadPart;
    return TRUE;
}

void* openVolume(const wchar_t* path) {
    HANDLE volume =
        CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    // INVALID_HANDLE_VALUE is not null, while the caller tests for null.
    return volume == INVALID_HANDLE_VALUE ? nullptr : volume;
}

int control(void* volume, unsigned long code, void* input, unsigned long size) {
    DWORD returned = 0;
    return DeviceIoControl(volume, code, input, size, nullptr, 0, &returned, nullptr);
}

int closeVolume(void* volume) {
    return CloseHandle(volume);
}

void pause(unsigned milliseconds) {
    Sleep(milliseconds);
}

// The entries are matched by position and must keep the order of the members of VolumeCalls.
const VolumeCalls RealCalls{logicalDrives, driveType, volumeInformation, freeSpace,
                            openVolume,    control,   closeVolume,       pause};

}  // namespace

const VolumeCalls& realVolumeCalls() {
    return RealCalls;
}
