#pragma once
// A timer file read for looking at it: read-only, without the editor's lock, by the editor's
// rules, with what the read found (missing, unreadable, short or long).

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
