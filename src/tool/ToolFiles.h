#pragma once
// A timer file as the tool reads it: read-only, without the editor's lock, by the editor's
// rules, and what to say about a file that is missing, unreadable, short or long.

#include <cstdint>
#include <string>

#include "platform/ReadOnlyFile.h"
#include "schedule/Schedule.h"
#include "schedule/TimerFile.h"

struct LoadedFile {
    std::string path;
    ReadOnlyFile::Failure failure = ReadOnlyFile::Failure::None;
    bool readFailed = false;  // opened, but reading it failed
    std::int64_t length = 0;
    int bytesRead = 0;
    Schedule schedule = scheduleBeforeReading();

    bool readable() const { return failure == ReadOnlyFile::Failure::None && !readFailed; }
    bool complete() const { return length == TimerFileSize; }
};

LoadedFile loadTimerFile(const std::string& path, const SystemCalls& calls);

// Why an unreadable file could not be read, in words and as a stable key.
std::string failureText(const LoadedFile& file);
std::string failureKey(const LoadedFile& file);
// The file's length and what the read took from it.
std::string lengthText(const LoadedFile& file);

// Whether the machine would read a file of this name (its last component); FAT names ignore
// case.
bool isMachineFileName(const std::string& path);
std::string machineFileNameWarning();

// "错误：" + the displayable name + the reason, for an unreadable file.
std::string failureMessage(const LoadedFile& file);
