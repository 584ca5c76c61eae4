#pragma once
// Hand-made timer files for the tool's tests: records written byte by byte into the file
// format, at any length.

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/RunOrder.h"
#include "platform/FileNames.h"
#include "schedule/RecordLayout.h"
#include "schedule/Schedule.h"
#include "schedule/TimerFile.h"

// A memory-track timer playing track 1, on the given days at h:m:00 (packed BCD), zones 1..6.
inline Record tracksTimer(int number, std::uint8_t days, std::uint8_t h, std::uint8_t m) {
    Record r{};
    r[Field::Number] = static_cast<std::uint8_t>(number);
    r[Field::Type] = toByte(TimerType::Tracks);
    r[Field::WeekDays] = days;
    r[Field::StartHour] = h;
    r[Field::StartMinute] = m;
    r[Field::TypeArea] = 1;
    writeWord(&r[Field::Zones], 0x3F);
    return r;
}

// What the editor stores for an empty slot that the user only paged past.
inline Record blankTimer(int slot) {
    Record r{};
    r[Field::Number] = static_cast<std::uint8_t>(slot);
    r[Field::Devices] = AllDevices;
    r[Field::Type] = toByte(TimerType::Tracks);
    return r;
}

inline Record periodTimer(int number, std::uint8_t days, std::uint8_t h, std::uint8_t m,
                          std::uint8_t eh, std::uint8_t em) {
    Record r = tracksTimer(number, days, h, m);
    r[Field::Modes] |= ModeFlag::Period;
    r[Field::EndHour] = eh;
    r[Field::EndMinute] = em;
    return r;
}

struct TimerFileContent {
    Schedule schedule = scheduleBeforeReading();

    TimerFileContent& put(int program, int slot, const Record& r) {
        std::copy(r.begin(), r.end(), schedule.record(program, slot));
        return *this;
    }
    TimerFileContent& runProgram(std::uint8_t p) {
        schedule.setRunProgram(p);
        return *this;
    }
    // The file's bytes, cut or padded with zeros to length.
    std::vector<std::uint8_t> bytes(std::size_t length = TimerFileSize) const {
        std::vector<std::uint8_t> file(std::max<std::size_t>(length, TimerFileSize), 0);
        for (int k = 0; k < SectorCount; ++k)
            std::copy_n(schedule.image().data() + k * SectorDataSize, SectorDataSize,
                        file.data() + k * SectorSize);
        file[RunProgramOffset] = schedule.runProgram();
        file.resize(length);
        return file;
    }
    void write(const std::string& path, std::size_t length = TimerFileSize) const {
        const auto b = bytes(length);
        std::ofstream(fileSystemPath(path), std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
};

// A school's week in program 1, Monday to Friday: amplifier power as a device period
// 07:20-17:30, the radio 07:30-07:50, sixteen bells, music 12:00-12:40; and two mistakes:
// timer 20 rings at 08:45 like timer 4, timer 21 at 12:10 inside the music.
inline TimerFileContent schoolWeek() {
    constexpr std::uint8_t Weekdays = 0x1F;
    const std::pair<std::uint8_t, std::uint8_t> bells[] = {
        {0x08, 0x00}, {0x08, 0x45}, {0x08, 0x55}, {0x09, 0x40}, {0x10, 0x00}, {0x10, 0x45},
        {0x10, 0x55}, {0x11, 0x40}, {0x13, 0x30}, {0x14, 0x15}, {0x14, 0x25}, {0x15, 0x10},
        {0x15, 0x30}, {0x16, 0x15}, {0x16, 0x25}, {0x17, 0x10}};
    std::vector<Record> timers;
    timers.push_back(periodTimer(1, Weekdays, 0x07, 0x20, 0x17, 0x30));
    timers.back()[Field::Type] = toByte(TimerType::Device);
    timers.push_back(periodTimer(2, Weekdays, 0x07, 0x30, 0x07, 0x50));
    timers.back()[Field::Type] = toByte(TimerType::Radio);
    timers.back()[Field::TypeArea] = 3;
    for (const auto& [h, m] : bells) {
        const int slot = static_cast<int>(timers.size()) + 1;
        timers.push_back(tracksTimer(slot, Weekdays, h, m));
        timers.back()[Field::TypeArea] = static_cast<std::uint8_t>(2 - slot % 2);
    }
    timers.push_back(periodTimer(19, Weekdays, 0x12, 0x00, 0x12, 0x40));
    timers.back()[Field::Modes] |= ModeFlag::Range | ModeFlag::Random;
    writeWord(&timers.back()[Field::TypeArea], 10);
    writeWord(&timers.back()[Field::TypeArea + 2], 30);
    timers.push_back(tracksTimer(20, Weekdays, 0x08, 0x45));
    timers.back()[Field::TypeArea] = 2;
    timers.push_back(tracksTimer(21, Weekdays, 0x12, 0x10));
    TimerFileContent content;
    for (Record& r : timers) {
        r[Field::Devices] = AllDevices;
        content.put(1, r[Field::Number], r);
    }
    return content.runProgram(1);
}

// Every day in program 1 a period to noon, one to late evening and one over midnight: each
// day's carry-over alternates, so Monday differs from one week to the next.
inline TimerFileContent unsettledWeek() {
    constexpr std::uint8_t EveryDay = 0x7F;
    return TimerFileContent{}
        .put(1, 1, periodTimer(1, EveryDay, 0x00, 0x30, 0x12, 0x00))
        .put(1, 2, periodTimer(2, EveryDay, 0x06, 0x00, 0x23, 0x30))
        .put(1, 3, periodTimer(3, EveryDay, 0x23, 0x00, 0x01, 0x00));
}
