// Arbitrary bytes as the content of an opened timer file: load them, walk every timer of every
// program through the working record, build each program's check-list rows and weekly run
// order and the analysis of its week, save the image into a new file and load it back.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "OnePassRunOrder.h"
#include "analysis/ListTexts.h"
#include "analysis/RunOrder.h"
#include "analysis/WeekAnalysis.h"
#include "analysis/WeekSheet.h"
#include "platform/LockedFile.h"
#include "schedule/Schedule.h"
#include "schedule/Timer.h"
#include "schedule/TimerFile.h"

namespace {

// Bytes of the input file that cannot be read, [from, to); none when from is SIZE_MAX.
struct UnreadableBytes {
    std::size_t from = SIZE_MAX, to = SIZE_MAX;
};

// Where the two files of a run live: the input, and the file the image is saved into.
class Files {
public:
    virtual ~Files() = default;
    // Makes the input file hold the bytes; returns its path.
    virtual std::string input(const std::uint8_t* data, std::size_t size) = 0;
    virtual UnreadableBytes unreadableBytes() const { return {}; }
    virtual std::string savedPath() = 0;
    virtual const std::vector<std::uint8_t>& saved() = 0;
    // Called at the end of each run.
    virtual void done() {}
    // What the files are opened with.
    SystemCalls calls = realSystemCalls();
};

// Real files in memory (memfd), opened through /proc by path like any file.
class KernelFiles : public Files {
    class MemFd {
    public:
        explicit MemFd(const char* name) : fd(memfd_create(name, 0)) {
            FUZZ_CHECK(fd >= 0);
            path = "/proc/self/fd/" + std::to_string(fd);
        }
        int fd;
        std::string path;
    };

public:
    KernelFiles() {
        // A memfd has no name in any folder: its link count is 0, which the saver takes for a
        // file removed while held.
        calls.links = [](int) { return 1L; };
    }
    std::string input(const std::uint8_t* data, std::size_t size) override {
        // Writes before it truncates, so that the pages of the last run are reused.
        FUZZ_CHECK(pwrite(in.fd, data, size, 0) == static_cast<ssize_t>(size));
        FUZZ_CHECK(ftruncate(in.fd, static_cast<off_t>(size)) == 0);
        return in.path;
    }
    std::string savedPath() override { return out.path; }
    const std::vector<std::uint8_t>& saved() override {
        struct stat st {};
        FUZZ_CHECK(fstat(out.fd, &st) == 0);
        bytes.resize(static_cast<std::size_t>(st.st_size));
        FUZZ_CHECK(pread(out.fd, bytes.data(), bytes.size(), 0) == st.st_size);
        return bytes;
    }

private:
    MemFd in{"input.mtf"}, out{"saved.mtf"};
    std::vector<std::uint8_t> bytes;
};

// Files modelled behind the system calls of the file functions. Most of a run would go to the
// kernel otherwise; and here reads and writes may come in pieces and be interrupted, which the
// file functions must ride out but a disk seldom shows, and the input may have unreadable bytes.
namespace memfs {

struct File {
    std::string name;
    std::vector<std::uint8_t> bytes;
};
struct Handle {
    File* file = nullptr;
};

File files[2] = {{"input.mtf", {}}, {"saved.mtf", {}}};
Handle handles[4];
constexpr int FirstFd = 1000;
std::size_t piece = SIZE_MAX;
bool interrupt = false, interruptNext = false;
UnreadableBytes unreadable;  // in the input file

Handle* handleOf(int fd) {
    unsigned i = static_cast<unsigned>(fd - FirstFd);
    if (i >= std::size(handles) || !handles[i].file) {
        errno = EBADF;
        return nullptr;
    }
    return &handles[i];
}

// Every other read or write fails with EINTR while interrupting.
bool interrupted() {
    if (!interrupt) return false;
    interruptNext = !interruptNext;
    if (interruptNext) errno = EINTR;
    return interruptNext;
}

int open(const char* path, int flags, unsigned) {
    File* f = nullptr;
    for (auto& candidate : files)
        if (candidate.name == path) f = &candidate;
    if (!f) {
        errno = ENOENT;
        return -1;
    }
    for (std::size_t i = 0; i < std::size(handles); ++i) {
        if (handles[i].file) continue;
        handles[i] = {f};
        if (flags & O_TRUNC) f->bytes.clear();
        return FirstFd + static_cast<int>(i);
    }
    errno = EMFILE;
    return -1;
}
int flock(int fd, int) {
    return handleOf(fd) ? 0 : -1;
}
int ftruncate(int fd, std::int64_t length) {
    Handle* h = handleOf(fd);
    if (!h) return -1;
    h->file->bytes.resize(static_cast<std::size_t>(length));
    return 0;
}
// The transfers at a position, in pieces.
long readAt(File& f, void* buf, unsigned long count, std::size_t at) {
    std::size_t end = f.bytes.size();
    if (&f == &files[0]) {
        // A read that starts on an unreadable byte fails; one before it stops short of it.
        if (at >= unreadable.from && at < unreadable.to) {
            errno = EIO;
            return -1;
        }
        if (at < unreadable.from) end = std::min(end, unreadable.from);
    }
    if (at >= end) return 0;
    std::size_t n = std::min({static_cast<std::size_t>(count), piece, end - at});
    std::memcpy(buf, f.bytes.data() + at, n);
    return static_cast<long>(n);
}
long writeAt(File& f, const void* buf, unsigned long count, std::size_t at) {
    std::size_t n = std::min(static_cast<std::size_t>(count), piece);
    // Writing past the end leaves a gap of zeros, as on a disk.
    if (at + n > f.bytes.size()) f.bytes.resize(at + n);
    std::memcpy(f.bytes.data() + at, buf, n);
    return static_cast<long>(n);
}
long pread(int fd, void* buf, unsigned long count, std::int64_t offset) {
    Handle* h = handleOf(fd);
    if (!h || interrupted()) return -1;
    if (offset < 0) {
        errno = EINVAL;
        return -1;
    }
    return readAt(*h->file, buf, count, static_cast<std::size_t>(offset));
}
long pwrite(int fd, const void* buf, unsigned long count, std::int64_t offset) {
    Handle* h = handleOf(fd);
    if (!h || interrupted()) return -1;
    if (offset < 0) {
        errno = EINVAL;
        return -1;
    }
    return writeAt(*h->file, buf, count, static_cast<std::size_t>(offset));
}
int fsync(int fd) {
    return handleOf(fd) ? 0 : -1;
}
long links(int fd) {
    return handleOf(fd) ? 1 : -1;
}
// Each file is its own regular file on one device; the names are fixed, nothing is ever
// removed.
int identify(const File* f, struct stat* st) {
    *st = {};
    st->st_mode = S_IFREG | 0644;
    st->st_dev = 1;
    st->st_ino = static_cast<ino_t>(f - files) + 1;
    st->st_nlink = 1;
    st->st_size = static_cast<off_t>(f->bytes.size());
    return 0;
}
int fstat(int fd, struct stat* st) {
    Handle* h = handleOf(fd);
    return h ? identify(h->file, st) : -1;
}
int lstat(const char* path, struct stat* st) {
    for (const auto& f : files)
        if (f.name == path) return identify(&f, st);
    errno = ENOENT;
    return -1;
}
int unlink(const char*) {
    errno = EPERM;
    return -1;
}
int close(int fd) {
    Handle* h = handleOf(fd);
    if (!h) return -1;
    h->file = nullptr;
    return 0;
}

// The timer file's classes here never rename, change permissions, advise or list; a model that
// did would be wrong.
int rename(const char*, const char*) {
    errno = ENOSYS;
    return -1;
}
int fchmod(int, unsigned) {
    errno = ENOSYS;
    return -1;
}
int fadvise(int, std::int64_t, std::int64_t, int) {
    errno = ENOSYS;
    return -1;
}
int folderNames(const char*, std::vector<std::string>*) {
    errno = ENOSYS;
    return -1;
}

}  // namespace memfs

class ModelFiles : public Files {
public:
    ModelFiles() {
        calls = {memfs::open,   memfs::flock,   memfs::ftruncate,  memfs::pread,
                 memfs::pwrite, memfs::fsync,   memfs::close,      memfs::links,
                 memfs::fstat,  memfs::lstat,   memfs::unlink,     memfs::rename,
                 memfs::fchmod, memfs::fadvise, memfs::folderNames};
    }
    std::string input(const std::uint8_t* data, std::size_t size) override {
        memfs::files[0].bytes.assign(data, data + size);
        // The input's length decides how the calls behave in this run.
        memfs::piece = size % 4 == 1 ? 1 + size / 4 % 1500 : SIZE_MAX;
        memfs::interrupt = size % 3 == 0;
        memfs::unreadable = {};
        if (size % 7 == 3) {
            std::size_t from = size * 2654435761u % TimerFileSize;
            memfs::unreadable = {from, from + 1 + size / 7 % 1024};
        }
        return memfs::files[0].name;
    }
    UnreadableBytes unreadableBytes() const override { return memfs::unreadable; }
    std::string savedPath() override { return memfs::files[1].name; }
    const std::vector<std::uint8_t>& saved() override { return memfs::files[1].bytes; }
    void done() override {
        for (const auto& h : memfs::handles) FUZZ_CHECK(!h.file);  // every handle closed
    }
};

Files* files = nullptr;

// The schedule every input is loaded into.
Schedule schedule;

// The image before each load: a pattern that no slot operation would write.
const ScheduleImage Before = [] {
    ScheduleImage image;
    for (std::size_t i = 0; i < ImageSize; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 0x5A);
    return image;
}();
const std::uint8_t Zeros[SectorSize] = {};

std::uint8_t normalisedRunProg(std::uint8_t r) {
    return r == 0 || r > ProgramCount ? 1 : r;
}

// The bytes a read of want bytes at `at` can deliver: up to the end of the file or the first
// unreadable byte, none when it starts on one.
std::size_t readable(std::size_t at, std::size_t want, std::size_t size, UnreadableBytes bad) {
    if (at >= bad.from && at < bad.to) return 0;
    std::size_t end = at < bad.from ? std::min(size, bad.from) : size;
    return end > at ? std::min(end - at, want) : 0;
}

// Whether a read of want bytes at `at` fails: it moves bytes up to the end of the file or the
// first unreadable byte, and fails where it must go on from an unreadable one.
bool readFails(std::size_t at, std::size_t want, std::size_t size, UnreadableBytes bad) {
    const std::size_t stop = at + readable(at, want, size, bad);
    return stop < at + want && stop >= bad.from && stop < bad.to;
}

void checkLoad(const std::uint8_t* data, std::size_t size, ReadResult result,
               std::uint8_t runProgBefore, std::uint8_t runProg) {
    const UnreadableBytes bad = files->unreadableBytes();
    // One read of the whole file; where it fails, sector by sector, the gaps left out.
    const bool bySector = readFails(0, TimerFileSize, size, bad);
    // A read that fails in the records or the run-program byte fails the load: the image is not
    // the file's then, and nothing more is promised of it.
    for (std::size_t k = 0; bySector && k < SectorCount; ++k) {
        if (readFails(k * SectorSize, SectorDataSize, size, bad)) {
            FUZZ_CHECK(result == ReadResult::Failed);
            return;
        }
        if (readable(k * SectorSize, SectorDataSize, size, bad) < SectorDataSize) break;
    }
    // Each sector's records come from the file as far as it reaches; a sector that is not read in
    // full ends the load, and from there on the image stays as it was.
    bool complete = true;
    for (std::size_t k = 0; k < SectorCount; ++k) {
        std::size_t at = k * SectorSize, i = k * SectorDataSize;
        std::size_t arrived = complete ? readable(at, SectorDataSize, size, bad) : 0;
        FUZZ_CHECK(arrived == 0 ||
                   std::memcmp(schedule.image().data() + i, data + at, arrived) == 0);
        FUZZ_CHECK(std::memcmp(schedule.image().data() + i + arrived, Before.data() + i + arrived,
                               SectorDataSize - arrived) == 0);
        complete = complete && arrived == SectorDataSize;
    }
    if (!complete) {
        FUZZ_CHECK(result == ReadResult::Damaged);
        FUZZ_CHECK(runProg == runProgBefore);
        return;
    }
    if (bySector && readFails(RunProgramOffset, 1, size, bad)) {
        FUZZ_CHECK(result == ReadResult::Failed);
        return;
    }
    FUZZ_CHECK(result == ReadResult::Complete);
    std::uint8_t stored =
        readable(RunProgramOffset, 1, size, bad) == 1 ? data[RunProgramOffset] : runProgBefore;
    FUZZ_CHECK(runProg == normalisedRunProg(stored));
}

bool sameTimer(const Timer& a, const Timer& b) {
    return a.number == b.number && a.startHour == b.startHour && a.startMinute == b.startMinute &&
           a.startSecond == b.startSecond && a.endHour == b.endHour && a.endMinute == b.endMinute &&
           a.endSecond == b.endSecond && std::equal(a.tracks, a.tracks + TrackCount, b.tracks) &&
           a.weekDays == b.weekDays && std::equal(a.zones, a.zones + ZoneUnitCount, b.zones) &&
           a.zoneUnit == b.zoneUnit && a.devices == b.devices && a.amps == b.amps &&
           a.modes == b.modes && a.type == b.type && a.firstTrack == b.firstTrack &&
           a.lastTrack == b.lastTrack && a.segment == b.segment && a.station == b.station;
}

void checkDecoded(const Timer& cp, const std::uint8_t* slot) {
    FUZZ_CHECK(cp.number == slot[Field::Number]);
    if (isEmptyRecord(slot)) {
        FUZZ_CHECK(cp.type == TimerType::None && cp.modes == 0);
        Timer cleared = cp;
        cleared.clearContent();
        FUZZ_CHECK(sameTimer(cleared, cp));
        return;
    }
    FUZZ_CHECK(cp.startHour == slot[Field::StartHour] &&
               cp.startMinute == slot[Field::StartMinute] &&
               cp.startSecond == slot[Field::StartSecond]);
    FUZZ_CHECK(cp.endHour == slot[Field::EndHour] && cp.endMinute == slot[Field::EndMinute] &&
               cp.endSecond == slot[Field::EndSecond]);
    for (std::size_t i = 0; i < TrackCount; ++i)
        FUZZ_CHECK(cp.tracks[i] == readWord(slot + Field::TypeArea + 2 * i));
    FUZZ_CHECK(cp.weekDays == slot[Field::WeekDays] && cp.devices == slot[Field::Devices] &&
               cp.amps == slot[Field::Amps] && cp.modes == slot[Field::Modes] &&
               toByte(cp.type) == slot[Field::Type]);
    for (std::size_t u = 0; u < ZoneUnitCount; ++u)
        FUZZ_CHECK(cp.zones[u] == readWord(slot + Field::Zones + 2 * u));
    if (cp.type == TimerType::Segment) FUZZ_CHECK(cp.segment == slot[Field::TypeArea]);
    if (cp.type == TimerType::Radio) FUZZ_CHECK(cp.station == slot[Field::TypeArea]);
    if (cp.type == TimerType::Tracks && (cp.modes & ModeFlag::Range))
        FUZZ_CHECK(cp.firstTrack == cp.tracks[0] && cp.lastTrack == cp.tracks[1]);
}

// Bytes of the type-dependent area that the record's type keeps when stored back.
std::size_t usedAreaBytes(const Timer& cp) {
    switch (cp.type) {
        case TimerType::Tracks:
            return (cp.modes & ModeFlag::Range) ? 4 : TypeAreaSize;
        case TimerType::Segment:
        case TimerType::Radio:
            return 1;
        default:
            return 0;
    }
}

// Load, store, load and store again one timer; the second pass must change nothing.
void walkTimer(int p, int n) {
    std::uint8_t* slot = schedule.record(p, n);
    std::array<std::uint8_t, RecordSize> expected;
    std::copy(slot, slot + RecordSize, expected.begin());
    // Loading only turns an unknown type into none.
    if (expected[Field::Type] > toByte(TimerType::Radio))
        expected[Field::Type] = toByte(TimerType::None);

    Timer cp;
    std::uint8_t prog = static_cast<std::uint8_t>(p);
    loadTimer(cp, schedule, prog, n);
    FUZZ_CHECK(prog == p);
    FUZZ_CHECK(cp.type <= TimerType::Radio);
    FUZZ_CHECK(std::memcmp(slot, expected.data(), RecordSize) == 0);
    checkDecoded(cp, slot);
    bool empty = isEmptyRecord(slot);

    // Storing back clears the number and type of an empty slot, and the area bytes that a
    // timer's type does not use; nothing else.
    storeTimer(cp, schedule, prog, n);
    std::size_t used = usedAreaBytes(cp);
    if (empty) {
        expected[Field::Number] = expected[Field::Type] = 0;
    } else {
        std::fill(expected.begin() + Field::TypeArea + used,
                  expected.begin() + Field::TypeArea + TypeAreaSize, 0);
    }
    FUZZ_CHECK(std::memcmp(slot, expected.data(), RecordSize) == 0);
    FUZZ_CHECK(isEmptyRecord(slot) == empty);

    Timer again;
    loadTimer(again, schedule, prog, n);
    checkDecoded(again, slot);
    if (!empty) {
        // Only the area words that the type does not use may differ from the first load.
        Timer same = cp;
        for (std::size_t i = (used + 1) / 2; i < TrackCount; ++i) same.tracks[i] = 0;
        if (used == 1) same.tracks[0] &= 0xFF;
        FUZZ_CHECK(sameTimer(same, again));
    }
    storeTimer(again, schedule, prog, n);
    FUZZ_CHECK(std::memcmp(slot, expected.data(), RecordSize) == 0);
}

// Code points of a UTF-8 text; -1 when it is not valid UTF-8.
int codePoints(const std::string& text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        if (length == 0 || i + length > text.size()) return -1;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return -1;
        i += length;
    }
    return count;
}

// The check list's row of every timer of program p, as the list decodes it.
void checkRowTexts(int p) {
    for (int n = 1; n <= TimersPerProgram; ++n) {
        Timer cp;
        std::uint8_t prog = static_cast<std::uint8_t>(p);
        loadTimer(cp, schedule, prog, n);
        RowTexts row = rowTexts(cp);
        FUZZ_CHECK(codePoints(row.content) > 0);
        FUZZ_CHECK(row.detail.has_value() == (cp.type != TimerType::None));
        if (!row.detail) continue;
        FUZZ_CHECK(codePoints(row.detail->time) > 0);
        // Seven and six marks keep their columns whatever the bits hold.
        FUZZ_CHECK(codePoints(row.detail->days) == 13);
        FUZZ_CHECK(codePoints(row.detail->zones) == 11);
    }
}

std::uint32_t startOf(const std::uint8_t* record) {
    return static_cast<std::uint32_t>(record[Field::StartHour]) << 16 |
           static_cast<std::uint32_t>(record[Field::StartMinute]) << 8 | record[Field::StartSecond];
}

// The weekly list of program p: the filter copies exactly the valid records in slot order, and
// each day lists every start time of that day's records once, earliest first, each by the
// lowest index that starts then.
void checkRunOrder(int p) {
    const std::vector<Record> playable = playableTimers(schedule, p);
    const int n = static_cast<int>(playable.size());
    FUZZ_CHECK(n <= SlotsPerProgram);
    int k = 0;
    for (int slot = 1; slot <= SlotsPerProgram; ++slot) {
        const std::uint8_t* r = schedule.record(p, slot);
        if (!isPlayable(r)) continue;
        FUZZ_CHECK(!isEmptyRecord(r) && r[Field::WeekDays] != 0);
        FUZZ_CHECK(k < n && std::memcmp(playable[k].data(), r, RecordSize) == 0);
        ++k;
    }
    FUZZ_CHECK(k == n);

    std::vector<RunEntry> entries = weeklyRunOrder(playable);
    // The sorted order is the machine's one pass per entry, entry for entry.
    const std::vector<RunEntry> passes = onePassRunOrder(playable);
    FUZZ_CHECK(passes.size() == entries.size());
    for (std::size_t i = 0; i < passes.size(); ++i)
        FUZZ_CHECK(passes[i].day == entries[i].day && passes[i].ordinal == entries[i].ordinal &&
                   passes[i].index == entries[i].index);
    std::size_t e = 0;
    for (int day = 1; day <= 7; ++day) {
        std::map<std::uint32_t, int> firstAt;  // start time -> lowest index
        for (int i = n - 1; i >= 0; --i) {
            const std::uint8_t* r = playable[static_cast<std::size_t>(i)].data();
            if (r[Field::WeekDays] & (1u << (day - 1))) firstAt[startOf(r)] = i;
        }
        int ordinal = 1;
        for (const auto& [start, index] : firstAt) {
            FUZZ_CHECK(e < entries.size());
            FUZZ_CHECK(entries[e].day == day && entries[e].ordinal == ordinal &&
                       entries[e].index == index);
            ++e;
            ++ordinal;
        }
    }
    FUZZ_CHECK(e == entries.size());
}

bool printable(const std::string& text) {
    if (codePoints(text) <= 0) return false;
    return std::none_of(text.begin(), text.end(), [](char c) { return c >= 0 && c < 0x20; });
}

bool holdsPlayer(const std::uint8_t* r) {
    const std::uint8_t type = r[Field::Type];
    return (r[Field::Modes] & ModeFlag::Period) &&
           (type == toByte(TimerType::Tracks) || type == toByte(TimerType::Radio));
}

// The findings of one entry: a start is skipped exactly when another playing period holds the
// player or the week varies, what is said of the day before or of a varying week says "may",
// and every word is printable.
void checkEntry(const WeekAnalysis& a, const WeekEntry& e) {
    bool inside = false, varies = false;
    for (const Finding& f : e.findings) {
        inside = inside || f.kind == FindingKind::StartsWhileRunning;
        varies = varies || f.kind == FindingKind::VariesByWeek;
        if (f.kind == FindingKind::StartsWhileRunning || f.kind == FindingKind::BlocksStart) {
            const bool blocker = f.kind == FindingKind::StartsWhileRunning;
            const int holder = blocker ? f.otherSlot : e.slot;
            const auto at = std::find(a.playableSlots.begin(), a.playableSlots.end(), holder);
            FUZZ_CHECK(at != a.playableSlots.end());
            FUZZ_CHECK(holdsPlayer(
                a.playable[static_cast<std::size_t>(at - a.playableSlots.begin())].data()));
        }
        if (f.otherDayBefore || f.otherDayAfter || f.kind == FindingKind::VariesByWeek ||
            f.kind == FindingKind::CrossesMidnight)
            FUZZ_CHECK(f.inferred);
    }
    FUZZ_CHECK(e.executed == !(inside || varies));
    FUZZ_CHECK(runsSomeWeek(e) == (e.executed || varies));
    for (const std::string& line : entryExplanations(a, e)) FUZZ_CHECK(printable(line));
}

// The analysis of program p: its entries are the weekly list's, every timer that runs passes
// the filter, a blank timer is exactly what paging past a slot stores and is never marked, a
// silent timer says why on some day, and every word it gives is printable text.
// Each day is printed in one group and one column of the staff page, and no row is lost by
// printing a group's rows once.
void checkDaysShared(const WeekSheet& sheet) {
    std::uint8_t grouped = 0;
    std::size_t printedRows = 0;
    for (const DayGroup& g : groupDays(sheet.rows)) {
        FUZZ_CHECK(g.days != 0 && (grouped & g.days) == 0);
        grouped |= g.days;
        printedRows += g.rows.size() * static_cast<std::size_t>(std::popcount(g.days));
    }
    FUZZ_CHECK(grouped == 0x7F && printedRows == sheet.rows.size());
    std::uint8_t columns = sheet.staff.idleDays;
    for (const StaffColumn& c : sheet.staff.columns) {
        FUZZ_CHECK(c.days != 0 && (columns & c.days) == 0 && !c.items.empty());
        columns |= c.days;
    }
    FUZZ_CHECK(columns == 0x7F);
    for (const std::string& note : sheet.staff.notes) FUZZ_CHECK(printable(note));
}

void checkWeekAnalysis(int p) {
    const WeekAnalysis a = analyzeWeek(schedule, p);
    const std::vector<RunEntry> order = weeklyRunOrder(playableTimers(schedule, p));
    FUZZ_CHECK(a.entries.size() == order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        FUZZ_CHECK(a.entries[i].order.day == order[i].day);
        FUZZ_CHECK(a.entries[i].order.index == order[i].index);
        checkEntry(a, a.entries[i]);
    }
    FUZZ_CHECK(a.timers.size() == static_cast<std::size_t>(SlotsPerProgram));
    int blank = 0, silent = 0;
    for (const TimerVerdict& v : a.timers) {
        const std::uint8_t* r = schedule.record(p, v.slot);
        const bool playable = isPlayable(r);
        FUZZ_CHECK(v.runs() == (playable && !v.reasons.contains(Reason::OnlyUnusedWeekday)));
        FUZZ_CHECK(v.blank == isBlankRecord(r, v.slot));
        if (v.blank) FUZZ_CHECK(!v.defined && v.mark == Mark::None);
        blank += v.blank;
        silent += v.silent;
        if (v.silent) {
            FUZZ_CHECK(v.runs() && v.mark == Mark::Silent);
            const std::vector<std::string> why = skippedStartLines(a, v.slot);
            FUZZ_CHECK(!why.empty());
            for (const std::string& line : why) FUZZ_CHECK(printable(line));
        }
        for (const std::string& line : timerExplanations(v)) FUZZ_CHECK(printable(line));
    }
    FUZZ_CHECK(a.summary.blank == blank && a.summary.silent == silent);
    const WeekSheet sheet = buildWeekSheet(a, "tltiming.mtf", p, "");
    FUZZ_CHECK(sheet.rows.size() == order.size());
    FUZZ_CHECK(codePoints(weekSheetCsv(sheet)) > 0);
    checkDaysShared(sheet);
}

void checkSaveAndReload(std::uint8_t runProg) {
    const ScheduleImage image = schedule.image();
    LockedFile h(files->calls);
    FUZZ_CHECK(h.create(files->savedPath()));
    schedule.setRunProgram(runProg);
    FUZZ_CHECK(writeTimerFile(h, schedule));

    const std::vector<std::uint8_t>& f = files->saved();
    FUZZ_CHECK(f.size() == static_cast<std::size_t>(TimerFileSize));
    for (std::size_t k = 0; k < SectorCount; ++k) {
        const std::uint8_t* sector = f.data() + k * SectorSize;
        FUZZ_CHECK(std::memcmp(sector, image.data() + k * SectorDataSize, SectorDataSize) == 0);
        FUZZ_CHECK(std::memcmp(sector + SectorDataSize, Zeros, SectorSize - SectorDataSize) == 0);
    }
    FUZZ_CHECK(f[RunProgramOffset] == runProg);

    schedule.image().fill(0x33);
    schedule.setRunProgram(0);
    FUZZ_CHECK(readTimerFile(h, schedule) == ReadResult::Complete);
    const std::uint8_t reloaded = schedule.runProgram();
    h.close();
    FUZZ_CHECK(schedule.image() == image);
    FUZZ_CHECK(reloaded == normalisedRunProg(runProg));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // TIMERFILE_FUZZ_KERNEL=1 runs on real files through the kernel, about twice as slow.
    const char* kernel = std::getenv("TIMERFILE_FUZZ_KERNEL");
    if (kernel && *kernel == '1')
        files = new KernelFiles;
    else
        files = new ModelFiles;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input = files->input(data, size);
    schedule.image() = Before;
    // Both an in-range and an out-of-range previous run program matter for short files.
    std::uint8_t runProgBefore = size > 0 ? data[size - 1] % 11 : 3;
    std::uint8_t runProg = runProgBefore;

    LockedFile h(files->calls);
    FUZZ_CHECK(h.open(input));
    schedule.setRunProgram(runProgBefore);
    const ReadResult result = readTimerFile(h, schedule);
    runProg = schedule.runProgram();
    h.close();
    checkLoad(data, size, result, runProgBefore, runProg);

    const ScheduleImage loaded = schedule.image();
    for (int p = 1; p <= ProgramCount; ++p) {
        for (int n = 1; n <= TimersPerProgram; ++n) walkTimer(p, n);
        FUZZ_CHECK(std::equal(loaded.begin() + recordOffset(p, SlotsPerProgram),
                              loaded.begin() + recordOffset(p, SlotsPerProgram) + RecordSize,
                              schedule.record(p, SlotsPerProgram)));
        checkRowTexts(p);
        checkRunOrder(p);
        checkWeekAnalysis(p);
    }
    checkSaveAndReload(runProg);
    files->done();
    return 0;
}
