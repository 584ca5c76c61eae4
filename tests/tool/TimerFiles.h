#pragma once
// Hand-made timer files for the tool's tests: records written byte by byte into the file
// format, at any length.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/RunOrder.h"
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

inline Record periodTimer(int number, std::uint8_t days, std::uint8_t h, std::uint8_t m,
                          std::uint8_t eh, std::uint8_t em) {
    Record r = tracksTimer(number, days, h, m);
    r[Field::Modes] |= ModeFlag::Period;
    r[Field::EndHour] = eh;
    r[Field::EndMinute] = em;
    return r;
}

// What committing an untouched empty slot stores.
inline Record blankTimer(int slot) {
    Record r{};
    r[Field::Number] = static_cast<std::uint8_t>(slot);
    r[Field::Devices] = AllDevices;
    r[Field::Type] = toByte(TimerType::Tracks);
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
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
};
