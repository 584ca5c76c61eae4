#pragma once
// What the timer-file tests share: a schedule, a file path in a fresh folder, the system calls
// the files are handed, and saving and loading in the shape the tests were written in.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "TempDir.h"
#include "platform/LockedFile.h"
#include "schedule/Schedule.h"
#include "schedule/TimerFile.h"

class TimerFileFixture : public ::testing::Test {
protected:
    explicit TimerFileFixture(const char* folder) : temp(folder), path(temp.file("t.mtf")) {}

    // The run program travels alone, beside the fixture's schedule.
    bool save(LockedFile& file, std::uint8_t runProgram) {
        schedule.setRunProgram(runProgram);
        return writeTimerFile(file, schedule);
    }
    bool load(LockedFile& file, std::uint8_t& runProgram) {
        schedule.setRunProgram(runProgram);
        const bool complete = readTimerFile(file, schedule) == ReadResult::Complete;
        runProgram = schedule.runProgram();
        return complete;
    }

    Schedule schedule;
    TempDir temp;
    std::string path;
    // Handed to the files under test; a test changes them to make a fault.
    SystemCalls calls = realSystemCalls();
};
