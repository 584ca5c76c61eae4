#pragma once
// The machine's medium (a USB stick): which timer files lie at its root, and writing the
// schedule there as the file the machine reads, verified by reading it back. The new file is
// written under a temporary name, read back and only then renamed over the machine's name, so
// that at every moment the medium holds either its old complete file or the new complete one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/SystemCalls.h"
#include "schedule/Schedule.h"

// The name the new file is written under before it takes the machine's name; the machine never
// reads it, and neither does the look for other timer files.
constexpr const char* TemporaryFileName = "tltiming.mtf.part";

struct MediumFiles {
    bool readable = false;    // false: the root could not be listed (gone, not a folder)
    std::string machineFile;  // the name the machine reads, as the medium spells it; "" for none
    std::vector<std::string> otherTimerFiles;  // other names ending in ".mtf", sorted
};

// The root's timer files. FAT ignores case, so "TLTIMING.MTF" is the machine's file too; where a
// file system keeps several spellings, the lower-case one is taken and the rest count as others.
MediumFiles findMediumFiles(const std::string& root, const SystemCalls& calls);

// The device that holds the folder: the same folder on another device is another medium (a
// mount point whose stick is gone is an empty folder of the disk below).
std::optional<std::uint64_t> deviceOf(const std::string& folder, const SystemCalls& calls);

enum class CopyFailure {
    None,
    MediumGone,  // the root is no longer the medium's: unmounted, removed, another device
    Removed,     // a read or write failed on the way: the stick was pulled or cannot be read
    Full,
    ReadOnly,
    Locked,    // another editor holds the machine's file or the temporary one
    Mismatch,  // what was read back differs from what was written
    Other,
};

struct MediumCopy {
    CopyFailure failure = CopyFailure::None;
    int error = 0;              // the system's error number behind a failure, when there was one
    std::string path;           // the machine's file on the medium
    bool replaced = false;      // a file was under that name before
    bool renamed = false;       // the new file has the machine's name; a failure after that was
                                // in flushing the folder
    bool cacheDropped = false;  // the read-back came from the medium, not the system's cache
    bool done() const { return failure == CopyFailure::None; }
};

// Writes the schedule as a new timer file (as Save writes one: locked, every write checked,
// flushed) under the temporary name at root, drops it from the system's cache where the system
// allows, reads it back from the medium, compares it byte for byte and renames it over the
// machine's file: the name the medium already uses for it, else "tltiming.mtf". The root must
// still be on device. On any failure the temporary file is removed and the machine's file is
// left as it was.
MediumCopy copyToMedium(const Schedule& schedule, const std::string& root, std::uint64_t device,
                        const SystemCalls& calls);
