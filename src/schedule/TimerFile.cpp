/*
 * Converts between the packed schedule image and the timer file, where sector k takes image bytes
 * from k * 1,280 and puts them at k * 2,048. Saving either writes the records into an open file or
 * builds a replacement beside the target, which takes the target's name only after its bytes are
 * flushed. Reading tries one read of the whole file and turns to sector reads when that fails.
 * Both ways of reading fill the caller's schedule directly, so what a short file does not reach
 * keeps the caller's values.
 */
#include "schedule/TimerFile.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/FileNames.h"

namespace {

// Changes A to Z alone, whatever the locale, so the bytes of non-ASCII characters in a UTF-8 name
// pass through unchanged.
std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

bool isMachineFileName(const std::string& path) {
    return lowerAscii(lastComponent(path)) == MachineFileName;
}

// Counts records from 0 across the programs: program 2, slot 1 is g = 100, the first record of
// sector 5, so 5 * 2,048 = 10,240. Program 8, slot 100 is g = 799, giving 39 * 2,048 + 19 * 64 =
// 81,088.
std::size_t fileOffset(int program, int slot) {
    const int g = (program - 1) * SlotsPerProgram + (slot - 1);
    constexpr int perSector = SectorDataSize / static_cast<int>(RecordSize);
    return static_cast<std::size_t>((g / perSector) * SectorSize +
                                    (g % perSector) * static_cast<int>(RecordSize));
}

bool writeTimerFile(LockedFile& file, const Schedule& schedule) {
    bool ok = true;
    const std::uint8_t* image = schedule.image().data();
    // The write stands before "&& ok", so one failed sector does not keep the later ones from
    // being written.
    for (int k = 0; k < SectorCount; ++k)
        ok = file.writeAt(k * SectorSize, image + k * SectorDataSize, SectorDataSize) ==
                 SectorDataSize &&
             ok;
    const std::uint8_t runProgram = schedule.runProgram();
    ok = file.writeAt(RunProgramOffset, &runProgram, 1) == 1 && ok;
    // Data written into a file that was removed meanwhile is lost on close: no save.
    return file.flush() && file.stillNamed() && ok;
}

namespace {

// Where the file recorded no fault, Other stands in, so a stopped save always carries one.
ReplacedFile stoppedAt(SaveStop stop, const LockedFile& file) {
    return {stop, file.fault() == FileFault::None ? FileFault::Other : file.fault()};
}

// Every byte of from into to at the same offsets.
ReplacedFile copyBytes(LockedFile& from, LockedFile& to) {
    constexpr int Chunk = 64 * 1024;
    std::vector<std::uint8_t> buffer(Chunk);
    for (std::int64_t at = 0;;) {
        const int read = from.readAt(at, buffer.data(), Chunk);
        if (read < 0) return stoppedAt(SaveStop::OldUnreadable, from);
        // End of the source. An empty file ends here at once and counts as copied.
        if (read == 0) return {};
        if (to.writeAt(at, buffer.data(), read) != read) return stoppedAt(SaveStop::Written, to);
        at += read;
    }
}

// The caller builds failure before this runs, so removing the name and closing cannot alter the
// fault it reports.
ReplacedFile abandoned(LockedFile& replacement, ReplacedFile failure) {
    replacement.removeName();
    replacement.close();
    return failure;
}

}  // namespace

ReplacedFile replaceTimerFile(LockedFile& target, const Schedule& schedule, bool keepOtherBytes) {
    LockedFile replacement(target.calls());
    if (!replacement.createReplacement(target.path()))
        return stoppedAt(SaveStop::NoReplacement, replacement);
    // The old bytes must go in first: writeTimerFile then lays the records and the run program
    // over them and leaves the rest alone.
    if (keepOtherBytes) {
        const ReplacedFile copied = copyBytes(target, replacement);
        if (!copied.done()) return abandoned(replacement, copied);
    }
    if (!writeTimerFile(replacement, schedule))
        return abandoned(replacement, stoppedAt(SaveStop::Written, replacement));
    if (!replacement.replace(target))
        return abandoned(replacement, stoppedAt(SaveStop::NotReplaced, replacement));
    // The name already belongs to the new file, so a failure after this must not go through
    // abandoned, which would remove the saved file.
    target = std::move(replacement);
    if (!target.flushFolder()) return stoppedAt(SaveStop::FolderUnflushed, target);
    return {};
}

std::vector<std::uint8_t> newTimerFileBytes(const Schedule& schedule) {
    std::vector<std::uint8_t> bytes(TimerFileSize, 0);
    for (int k = 0; k < SectorCount; ++k)
        std::copy_n(schedule.image().data() + k * SectorDataSize, SectorDataSize,
                    bytes.begin() + k * SectorSize);
    bytes[RunProgramOffset] = schedule.runProgram();
    return bytes;
}

namespace {

void takeRunProgram(Schedule& schedule, std::uint8_t stored) {
    schedule.setRunProgram(stored == 0 || stored > ProgramCount ? 1 : stored);
}

// Sector by sector, reading nothing but the records and the run-program byte.
ReadResult readSectors(LockedFile& file, Schedule& schedule) {
    std::uint8_t* image = schedule.image().data();
    for (int k = 0; k < SectorCount; ++k) {
        const int read = file.readAt(k * SectorSize, image + k * SectorDataSize, SectorDataSize);
        if (read < 0) return ReadResult::Failed;
        if (read != SectorDataSize) return ReadResult::Damaged;
    }
    // Starts as the schedule's own value, which stays when the read gives 0 bytes. A file that
    // ends right after the last records, at 81,152 bytes, is therefore still Complete.
    std::uint8_t stored = schedule.runProgram();
    if (file.readAt(RunProgramOffset, &stored, 1) < 0) return ReadResult::Failed;
    takeRunProgram(schedule, stored);
    return ReadResult::Complete;
}

}  // namespace

// One read of the whole file gives what the sector reads give: each sector's records as far as
// the file reaches, the first short one ending the read. Only a failed read needs the sector
// reads, since it may have failed in bytes that they never touch.
ReadResult readTimerFile(LockedFile& file, Schedule& schedule) {
    // Left uninitialised; only the first size bytes hold file data.
    auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(TimerFileSize);
    const int size = file.readAt(0, bytes.get(), TimerFileSize);
    if (size < 0) return readSectors(file, schedule);
    return takeTimerFileBytes(bytes.get(), size, schedule);
}

ReadResult takeTimerFileBytes(const std::uint8_t* bytes, int size, Schedule& schedule) {
    std::uint8_t* image = schedule.image().data();
    for (int k = 0; k < SectorCount; ++k) {
        // With size 3,000, sector 0 brings 1,280 bytes and sector 1 only 952, so the loop copies
        // those and ends as Damaged.
        const int arrived = std::clamp(size - k * SectorSize, 0, SectorDataSize);
        std::memcpy(image + k * SectorDataSize, bytes + k * SectorSize,
                    static_cast<std::size_t>(arrived));
        if (arrived < SectorDataSize) return ReadResult::Damaged;
    }
    takeRunProgram(schedule,
                   size > RunProgramOffset ? bytes[RunProgramOffset] : schedule.runProgram());
    return ReadResult::Complete;
}

Schedule scheduleBeforeReading() {
    Schedule schedule;
    schedule.clear();
    schedule.setRunProgram(1);
    return schedule;
}

// Bytes in the gaps count for nothing and a cut record is dropped: length 3,000 gives 20 records
// from sector 0 and 952 / 64 = 14 from sector 1, so 34.
int recordsInFile(std::int64_t length) {
    int records = 0;
    for (int k = 0; k < SectorCount; ++k) {
        const std::int64_t arrived =
            std::clamp<std::int64_t>(length - k * SectorSize, 0, SectorDataSize);
        records += static_cast<int>(arrived / static_cast<std::int64_t>(RecordSize));
        if (arrived < SectorDataSize) break;
    }
    return records;
}
