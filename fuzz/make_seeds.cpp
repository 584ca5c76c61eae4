// Writes the seed timer files of timerfile_fuzz into the folder given as argument:
//   build the fuzz project's make_seeds target, then  make_seeds fuzz/corpus/timerfile_fuzz
// Timers are stored through the working record as the editor stores them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/LockedFile.h"
#include "schedule/Schedule.h"
#include "schedule/Timer.h"
#include "schedule/TimerFile.h"

namespace {

void store(Schedule& schedule, int p, int n, Timer cp) {
    std::uint8_t prog = static_cast<std::uint8_t>(p);
    cp.number = static_cast<std::uint8_t>(n);
    storeTimer(cp, schedule, prog, n);
}

Timer timer(TimerType type, std::uint8_t modes, std::uint8_t hour, std::uint8_t min) {
    Timer cp;
    cp.type = type;
    cp.modes = modes;
    cp.startHour = hour;
    cp.startMinute = min;
    cp.startSecond = 0x30;
    cp.endHour = hour;
    cp.endMinute = 0x59;
    cp.weekDays = 0x1F;
    cp.devices = 0x07;
    cp.amps = 0x01;
    cp.zones[0] = 0x003F;
    return cp;
}

// One timer of each type and form.
void fillProgram(Schedule& schedule, int p) {
    Timer ten = timer(TimerType::Tracks, 0, 0x07, 0x30);
    for (std::uint16_t i = 0; i < TrackCount; ++i)
        ten.tracks[i] = static_cast<std::uint16_t>(i * 97 + 1);
    store(schedule, p, 1, ten);
    Timer range =
        timer(TimerType::Tracks, ModeFlag::Period | ModeFlag::Range | ModeFlag::Random, 0x08, 0x00);
    range.firstTrack = 12;
    range.lastTrack = 300;
    store(schedule, p, 2, range);
    store(schedule, p, 3, timer(TimerType::Device, ModeFlag::Period, 0x12, 0x00));
    Timer seg = timer(TimerType::Segment, 0, 0x13, 0x15);
    seg.segment = 2;
    store(schedule, p, 20, seg);
    Timer radio = timer(TimerType::Radio, ModeFlag::Period, 0x23, 0x45);
    radio.station = 99;
    radio.zones[15] = 0x8001;
    store(schedule, p, 99, radio);
}

bool save(Schedule& schedule, const std::string& path, std::uint8_t runProg, bool create) {
    LockedFile file;
    bool held = create ? file.create(path) : file.open(path);
    schedule.setRunProgram(runProg);
    return held && writeTimerFile(file, schedule);
}

bool writeRaw(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    bool ok = true;
    Schedule schedule;

    // A new document with a few timers in program 1.
    schedule.clear();
    fillProgram(schedule, 1);
    ok = save(schedule, dir + "/new.mtf", 1, true) && ok;

    // Every program used, odd bytes the editor never writes, junk in the gaps and a tail.
    schedule.clear();
    for (int p = 1; p <= ProgramCount; ++p) fillProgram(schedule, p);
    schedule.record(2, 5)[Field::Number] = 5;
    schedule.record(2, 5)[Field::Type] = 7;
    schedule.record(3, 6)[Field::Number] = 0;
    schedule.record(3, 6)[Field::Type] = toByte(TimerType::Radio);
    schedule.record(4, 1)[Field::Modes] |= 0xF8;
    schedule.record(5, 100)[Field::Number] = 100;
    schedule.record(5, 100)[Field::Type] = toByte(TimerType::Device);
    ok = writeRaw(dir + "/full.mtf", std::vector<std::uint8_t>(82000, 0xAB)) && ok;
    ok = save(schedule, dir + "/full.mtf", 6, false) && ok;

    // Ends right after the last record, before the run program byte.
    schedule.clear();
    fillProgram(schedule, 8);
    ok = writeRaw(dir + "/no-runprog.mtf", std::vector<std::uint8_t>(81152, 0)) && ok;
    ok = save(schedule, dir + "/no-runprog.mtf", 1, false) && ok;
    std::error_code error;
    std::filesystem::resize_file(dir + "/no-runprog.mtf", 81152, error);
    ok = !error && ok;
    std::vector<std::uint8_t> none;
    ok = writeRaw(dir + "/empty.mtf", none) && ok;

    // Short files that break off inside the first sectors.
    schedule.clear();
    fillProgram(schedule, 1);
    std::vector<std::uint8_t> head(schedule.image().begin(), schedule.image().begin() + 64);
    ok = writeRaw(dir + "/one-record.mtf", head) && ok;
    std::vector<std::uint8_t> two(SectorSize + 700, 0);
    std::copy(schedule.image().begin(), schedule.image().begin() + SectorDataSize, two.begin());
    std::copy(schedule.image().begin() + SectorDataSize,
              schedule.image().begin() + SectorDataSize + 700, two.begin() + SectorSize);
    ok = writeRaw(dir + "/two-sectors-short.mtf", two) && ok;

    if (!ok) std::fprintf(stderr, "could not write every seed\n");
    return ok ? 0 : 1;
}
