#pragma once
// What the editor and the tool say about the machine's medium: warnings before a write, and the
// outcome of a write.

#include <cstdint>
#include <string>
#include <vector>

#include "schedule/MediumCopy.h"

// "U盘上还有播放机不读取的定时文件：a.mtf、b.mtf"; names as they are to be shown.
std::string otherTimerFilesWarning(const std::vector<std::string>& names);

// Whether the system knows the medium as one a user removes.
enum class RemovableCheck {
    Confirmed,
    Denied,     // the disk service knows its drive as fixed: a card reader, a virtual disk, ...
    NoService,  // no disk service answered
};

// What the listing knows of a medium.
struct MediumFacts {
    std::string fileSystem;  // "vfat", "exfat", "ext4", ...
    std::int64_t bytesFree = 0;
    bool readOnly = false;  // mounted read-only
    MediumFiles files;
    RemovableCheck removable = RemovableCheck::Confirmed;
    bool atVolumeRoot = true;  // false: a folder the user chose below the volume's root
};

// Space a timer file takes on a stick formatted with clusters of up to 64 KiB.
constexpr std::int64_t MediumSpaceNeeded = 2 * 65536;

bool isFatFileSystem(const std::string& fileSystem);
// Each thing that may keep the machine from reading the file or the write from succeeding, or
// that makes the medium perhaps not the machine's stick.
std::vector<std::string> mediumWarnings(const MediumFacts& facts);
// Why no write can succeed there (read-only, its folder not to be read); "" when one may.
std::string writeBlocker(const MediumFacts& facts);

// "512 字节", "80.0 KB", "1.9 GB": 1,024-based, one decimal.
std::string sizeText(std::int64_t bytes);

// "已写入并核对：PATH", when the copy is done; a note follows when the system kept the file in
// its cache, so that the read-back may have come from memory.
std::string copyDoneText(const MediumCopy& copy, const std::string& shownPath);
// What went wrong, then what the medium holds now under the machine's name.
std::string copyFailureText(const MediumCopy& copy, const std::string& shownName);
