// Writes the seed timer files of timerfile_fuzz into the folder given as argument:
//   build the fuzz project's make_seeds target, then  make_seeds fuzz/corpus/timerfile_fuzz
// Timers are stored through the working record as the editor stores them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "LockedFile.h"
#include "TimerBuf.h"
#include "TimerFile.h"
#include "WorkRecord.h"

namespace {

void store(int p, int n, TWorkPoint cp) {
    std::uint8_t prog = static_cast<std::uint8_t>(p);
    cp.PointNo = static_cast<std::uint8_t>(n);
    SaveCPtoBuf(cp, prog, 0, static_cast<std::uint8_t>(n));
}

TWorkPoint timer(std::uint8_t type, std::uint8_t modes, std::uint8_t hour, std::uint8_t min) {
    TWorkPoint cp;
    cp.PointType = type;
    cp.ModeFlags = modes;
    cp.StartHour = hour;
    cp.StartMin = min;
    cp.StartSec = 0x30;
    cp.EndHour = hour;
    cp.EndMin = 0x59;
    cp.WeekDays = 0x1F;
    cp.ExtDevices = 0x07;
    cp.Amps = 0x01;
    cp.Zones[0] = 0x003F;
    return cp;
}

// One timer of each type and form.
void fillProgram(int p) {
    TWorkPoint ten = timer(ptMemSong, 0, 0x07, 0x30);
    for (std::uint16_t i = 0; i < SongCount; ++i)
        ten.Songs[i] = static_cast<std::uint16_t>(i * 97 + 1);
    store(p, 1, ten);
    TWorkPoint range = timer(ptMemSong, mfPeriod | mfRange | mfRandom, 0x08, 0x00);
    range.SongFrom = 12;
    range.SongTo = 300;
    store(p, 2, range);
    store(p, 3, timer(ptExtDevice, mfPeriod, 0x12, 0x00));
    TWorkPoint seg = timer(ptRecSeg, 0, 0x13, 0x15);
    seg.RecSeg = 2;
    store(p, 20, seg);
    TWorkPoint radio = timer(ptRadio, mfPeriod, 0x23, 0x45);
    radio.RadioNo = 99;
    radio.Zones[15] = 0x8001;
    store(p, 99, radio);
}

bool save(const std::string& path, std::uint8_t runProg, bool create) {
    LockedFile file;
    bool held = create ? file.create(path) : file.open(path);
    return held && SaveBuftoFile(file, runProg);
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

    // A new document with a few timers in program 1.
    ClearBuf();
    fillProgram(1);
    ok = save(dir + "/new.mtf", 1, true) && ok;

    // Every program used, odd bytes the editor never writes, junk in the gaps and a tail.
    ClearBuf();
    for (int p = 1; p <= ProgCount; ++p) fillProgram(p);
    SlotOf(2, 5)[ofsPointNo] = 5;
    SlotOf(2, 5)[ofsPointType] = 7;
    SlotOf(3, 6)[ofsPointNo] = 0;
    SlotOf(3, 6)[ofsPointType] = ptRadio;
    SlotOf(4, 1)[ofsModeFlags] |= 0xF8;
    SlotOf(5, 100)[ofsPointNo] = 100;
    SlotOf(5, 100)[ofsPointType] = ptExtDevice;
    ok = writeRaw(dir + "/full.mtf", std::vector<std::uint8_t>(82000, 0xAB)) && ok;
    ok = save(dir + "/full.mtf", 6, false) && ok;

    // Ends right after the last record, before the run program byte.
    ClearBuf();
    fillProgram(8);
    ok = writeRaw(dir + "/no-runprog.mtf", std::vector<std::uint8_t>(81152, 0)) && ok;
    ok = save(dir + "/no-runprog.mtf", 1, false) && ok;
    std::error_code error;
    std::filesystem::resize_file(dir + "/no-runprog.mtf", 81152, error);
    ok = !error && ok;
    std::vector<std::uint8_t> none;
    ok = writeRaw(dir + "/empty.mtf", none) && ok;

    // Short files that break off inside the first sectors.
    ClearBuf();
    fillProgram(1);
    std::vector<std::uint8_t> head(TimerBuf.begin(), TimerBuf.begin() + 64);
    ok = writeRaw(dir + "/one-record.mtf", head) && ok;
    std::vector<std::uint8_t> two(SectorSize + 700, 0);
    std::copy(TimerBuf.begin(), TimerBuf.begin() + SectorDataSize, two.begin());
    std::copy(TimerBuf.begin() + SectorDataSize, TimerBuf.begin() + SectorDataSize + 700,
              two.begin() + SectorSize);
    ok = writeRaw(dir + "/two-sectors-short.mtf", two) && ok;

    if (!ok) std::fprintf(stderr, "could not write every seed\n");
    return ok ? 0 : 1;
}
