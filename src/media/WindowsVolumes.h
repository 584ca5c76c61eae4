#pragma once
// The calls of the Windows volume API that the media need, behind a table as the file layer's
// system calls are: the real ones, or a test's that play a busy, refused or missing drive.
// Failures leave their code for GetLastError(). Windows only.

#include <cstdint>
#include <string>

struct VolumeInformation {
    std::wstring label;
    std::wstring fileSystem;  // "FAT32", "exFAT", "NTFS"
    unsigned long flags = 0;  // FILE_READ_ONLY_VOLUME among them
};

struct VolumeCalls {
    unsigned long (*logicalDrives)();            // GetLogicalDrives
    unsigned (*driveType)(const wchar_t* root);  // GetDriveTypeW of "E:\"
    int (*volumeInformation)(const wchar_t* root, VolumeInformation* information);
    // GetDiskFreeSpaceExW: the bytes free for this user.
    int (*freeSpace)(const wchar_t* root, std::uint64_t* bytes);
    // CreateFileW of the volume ("\\.\E:") for reading and writing, sharing both; nullptr on
    // failure.
    void* (*openVolume)(const wchar_t* path);
    // DeviceIoControl with an input buffer and no output.
    int (*control)(void* volume, unsigned long code, void* input, unsigned long size);
    int (*closeVolume)(void* volume);
    void (*pause)(unsigned milliseconds);  // between tries to lock a volume
};

const VolumeCalls& realVolumeCalls();
