/*
 * Checks that a schedule's image and run program get into a timer file and back byte for byte. One
 * formula gives the image bytes and fileOf lays them out in the format by its own arithmetic, so
 * saved files are compared whole and loaded images by range. Each 2048-byte sector starts with
 * 1280 data bytes, 20 records of 64; after 40 sectors the run-program byte lies at 81920. Tests
 * change the image or run program between steps, so that a value left in memory cannot pass for
 * one read from the file.
 */
#include "schedule/TimerFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "FileFaults.h"
#include "TempDir.h"
#include "TimerFileFixture.h"
#include "platform/LockedFile.h"
#include "schedule/Schedule.h"

namespace {

class TimerFile : public TimerFileFixture {
protected:
    TimerFile() : TimerFileFixture("timerfile") {}
    // The image starts with seed 0, so a test that saves without calling fillImage writes that
    // pattern.
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        fillImage(0);
    }

    // A sector's 1280 data bytes are a multiple of 256, so i * 13 alone would give the same bytes
    // in each sector. i / 251 sets them apart: with seed 0, byte 0 is 0 and byte 1280 is 5.
    static std::uint8_t imageByte(std::size_t i, int seed) {
        return static_cast<std::uint8_t>((i * 13 + i / 251 + seed) & 0xFF);
    }
    void fillImage(int seed) {
        for (std::size_t i = 0; i < ImageSize; ++i) schedule.image()[i] = imageByte(i, seed);
    }
    // Checks from up to but not including to. ASSERT_EQ leaves at the first wrong byte, so a
    // shifted image gives one message and not thousands.
    void expectImage(std::size_t from, std::size_t to, int seed) {
        for (std::size_t i = from; i < to; ++i)
            ASSERT_EQ(schedule.image()[i], imageByte(i, seed)) << "image byte " << i;
    }

    void writeFile(const std::vector<std::uint8_t>& content) {
        std::ofstream out(fileSystemPath(path), std::ios::binary);
        out.write(reinterpret_cast<const char*>(content.data()),
                  static_cast<std::streamsize>(content.size()));
    }
    std::vector<std::uint8_t> readFile() { return fileBytes(path); }
    // A file in the format whose image bytes follow the image pattern of seed.
    std::vector<std::uint8_t> fileOf(int seed, std::size_t length, std::uint8_t gap,
                                     std::uint8_t runProg) {
        // Built at full size or more, so the sector loop and the run-program byte stay inside the
        // vector, and only then cut to length. In a longer file the bytes past 81920 keep the gap
        // value.
        std::vector<std::uint8_t> f(std::max<std::size_t>(length, TimerFileSize), gap);
        for (int k = 0; k < SectorCount; ++k)
            for (int j = 0; j < SectorDataSize; ++j)
                f[k * SectorSize + j] =
                    imageByte(static_cast<std::size_t>(k * SectorDataSize + j), seed);
        f[RunProgramOffset] = runProg;
        f.resize(length);
        return f;
    }

    // runProg goes in as the schedule's run program before the load and comes back as the one
    // after it.
    bool loadFile(std::uint8_t& runProg) {
        LockedFile h{calls};
        EXPECT_TRUE(h.open(path));
        bool ok = load(h, runProg);
        h.close();
        return ok;
    }
};

// Program 3, record 45 is record 244 counted from 0: sector 12, fifth in it, so 12 * 2048 + 4 * 64
// = 24832.
TEST_F(TimerFile, RecordPositions) {
    EXPECT_EQ(fileOffset(1, 1), 0);
    EXPECT_EQ(fileOffset(1, 21), 2048);
    EXPECT_EQ(fileOffset(2, 1), 10240);
    EXPECT_EQ(fileOffset(3, 45), 24832);
    EXPECT_EQ(fileOffset(8, 100), 81088);
}

TEST_F(TimerFile, NewFileIsExactlyTheFormatWithZeroGaps) {
    LockedFile h{calls};
    ASSERT_TRUE(h.create(path));
    EXPECT_TRUE(save(h, 6));
    h.close();
    auto f = readFile();
    ASSERT_EQ(f.size(), 81921u);
    EXPECT_EQ(f, fileOf(0, TimerFileSize, 0x00, 6));
    // Each record lies where the format puts it.
    for (int p = 1; p <= ProgramCount; ++p)
        for (int n : {1, 20, 21, 99, 100})
            EXPECT_EQ(f[fileOffset(p, n)], schedule.image()[recordOffset(p, n)]) << p << "/" << n;
}

// Two saves go through one handle, so the second must begin at the start of the file again and not
// where the first ended.
TEST_F(TimerFile, SavesInPlaceKeepingBytesItDoesNotWrite) {
    writeFile(fileOf(5, 90000, 0xAB, 2));
    LockedFile h{calls};
    ASSERT_TRUE(h.open(path));
    EXPECT_TRUE(save(h, 3));
    fillImage(9);
    EXPECT_TRUE(save(h, 4));
    h.close();
    auto f = readFile();
    auto expected = fileOf(9, 90000, 0xAB, 4);
    EXPECT_EQ(f, expected);
}

TEST_F(TimerFile, SaveGrowsAShortFileToFullLength) {
    // 81152 is the end of the last record, 768 bytes before the run-program byte.
    writeFile(fileOf(5, 81152, 0xCD, 0));
    LockedFile h{calls};
    ASSERT_TRUE(h.open(path));
    EXPECT_TRUE(save(h, 1));
    h.close();
    auto expected = fileOf(0, TimerFileSize, 0xCD, 1);
    // The last gap lies beyond the old end: growth fills it with zeros.
    std::fill(expected.begin() + 81152, expected.begin() + RunProgramOffset, 0);
    EXPECT_EQ(readFile(), expected);
}

TEST_F(TimerFile, LoadReadsImageAndRunProgIgnoringGapsAndTail) {
    writeFile(fileOf(3, 100000, 0x5A, 7));
    std::uint8_t runProg = 1;
    EXPECT_TRUE(loadFile(runProg));
    expectImage(0, ImageSize, 3);
    EXPECT_EQ(runProg, 7);
}

TEST_F(TimerFile, RunProgOutsideOneToEightLoadsAsOne) {
    const struct {
        std::uint8_t stored, loaded;
    } rows[] = {{0, 1}, {1, 1}, {8, 8}, {9, 1}, {0xFF, 1}};
    for (const auto& r : rows) {
        writeFile(fileOf(0, TimerFileSize, 0, r.stored));
        // 5 is no row's expected value, so a load that left the run program alone would fail in
        // each row.
        std::uint8_t runProg = 5;
        EXPECT_TRUE(loadFile(runProg));
        EXPECT_EQ(runProg, r.loaded) << int(r.stored);
    }
}

// With no byte to read, the former run program stays if it is in range: 6 stays 6, while 0 and 9
// become 1.
TEST_F(TimerFile, FileEndingBeforeTheRunProgByteLoadsAllRecords) {
    const struct { std::uint8_t before, after; } rows[] = {{6, 6}, {0, 1}, {9, 1}};
    for (const auto& r : rows) {
        fillImage(0);
        writeFile(fileOf(4, 81152, 0, 0));
        std::uint8_t runProg = r.before;
        EXPECT_TRUE(loadFile(runProg));
        expectImage(0, ImageSize, 4);
        EXPECT_EQ(runProg, r.after);
    }
}

TEST_F(TimerFile, ShortFileLoadsWhatArrivedAndReportsIt) {
    // 50000 is 24 * 2048 + 848, so the image gets 24 * 1280 + 848 = 31568 bytes, the last 16 of
    // them part of a record. The stored run program 3 is cut off, so 6 must stay.
    writeFile(fileOf(4, 50000, 0, 3));
    std::uint8_t runProg = 6;
    EXPECT_FALSE(loadFile(runProg));
    expectImage(0, 31568, 4);          // sectors 0..23 and 848 bytes of sector 24
    expectImage(31568, ImageSize, 0);  // the rest as before
    EXPECT_EQ(runProg, 6);
}

// What check tells of a short file: the whole records that the read rules take from it.
TEST(TimerFileLength, WholeRecordsAFileHolds) {
    // Gaps add no records, so 1280 and 2048 bytes both hold 20. 50000 bytes hold 24 * 20 and, in
    // the 848 left over, 13 whole ones: 493. Past 800 the count stops growing.
    const struct {
        std::int64_t length;
        int records;
    } rows[] = {
        {0, 0},
        {63, 0},
        {64, 1},
        {SectorDataSize, 20},
        {SectorSize, 20},
        {SectorSize + 64, 21},
        {50000, 493},
        {RunProgramOffset - 768, 800},
        {TimerFileSize, 800},
        {1 << 30, 800},
    };
    for (const auto& r : rows) EXPECT_EQ(recordsInFile(r.length), r.records) << r.length;
}

TEST_F(TimerFile, EmptyFileChangesNothing) {
    writeFile({});
    std::uint8_t runProg = 4;
    EXPECT_FALSE(loadFile(runProg));
    expectImage(0, ImageSize, 0);
    EXPECT_EQ(runProg, 4);
}

TEST_F(TimerFile, SaveReportsEachKindOfFailure) {
    using Sys = SystemCalls;
    const struct {
        const char* what;
        void (*inject)(Sys&);
    } rows[] = {
        {"file that cannot seek",
         [](Sys& s) { faults::fillDiskAfter(s, 0, faults::WriteError::NoSeek); }},
        {"write", [](Sys& s) { faults::failWrites(s); }},
        {"fsync", [](Sys& s) { faults::failFlush(s); }},
        {"short write", [](Sys& s) { faults::writeNothing(s); }},
        {"disk full after the first sector",
         [](Sys& s) { faults::fillDiskAfter(s, SectorDataSize); }},
    };
    for (const auto& r : rows) {
        LockedFile h{calls};
        ASSERT_TRUE(h.create(path));
        // The fault goes in after create, so that the save is what meets it, and the real calls
        // are back before close.
        r.inject(calls);
        EXPECT_FALSE(save(h, 1)) << r.what;
        calls = realSystemCalls();
        h.close();
    }
}

TEST_F(TimerFile, SaveThenLoadGivesTheSameImage) {
    LockedFile h{calls};
    ASSERT_TRUE(h.create(path));
    ASSERT_TRUE(save(h, 8));
    // Overwrites the saved pattern, so the image checked below can only have come from the file.
    fillImage(77);
    std::uint8_t runProg = 1;
    EXPECT_TRUE(load(h, runProg));
    h.close();
    expectImage(0, ImageSize, 0);
    EXPECT_EQ(runProg, 8);
}

TEST_F(TimerFile, AnyLengthAndContentLoadsWithoutHarm) {
    // A fixed seed, so a failing length fails again with the same bytes. The lengths lie around
    // the ends of a record, a sector's data, a sector, the last record and the whole format.
    std::mt19937 rng(12345);
    for (std::size_t length :
         {1ul, 63ul, 1279ul, 1280ul, 2047ul, 2048ul, 3328ul, 81151ul, 81920ul, 81921ul, 200000ul}) {
        std::vector<std::uint8_t> f(length);
        for (auto& b : f) b = static_cast<std::uint8_t>(rng());
        writeFile(f);
        std::uint8_t runProg = 1;
        bool complete = loadFile(runProg);
        EXPECT_EQ(complete, length >= 81152) << length;
        EXPECT_GE(runProg, 1);
        EXPECT_LE(runProg, 8);
    }
}

// The whole new file holds exactly what a rewrite in place would have left: the old file's bytes
// between the records and past the run-program byte, zeros where a short file grows.
TEST_F(TimerFile, ReplacementHoldsWhatARewriteInPlaceWouldLeave) {
    const std::string inPlace = temp.file("in-place.mtf");
    const struct {
        const char* what;
        std::size_t length;
        std::uint8_t gap;
    } rows[] = {
        {"longer, bytes in the gaps and the tail", 90000, 0xAB},
        {"exactly the format", TimerFileSize, 0x3C},
        {"ending before the run program", 81152, 0xCD},
        {"short", 50000, 0x11},
        {"empty", 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        fillImage(0);
        const auto old = fileOf(5, r.length, r.gap, 2);
        writeFile(old);
        {
            // The block closes the stream, so the bytes are in the file before it is opened for
            // the rewrite.
            std::ofstream copy(fileSystemPath(inPlace), std::ios::binary);
            copy.write(reinterpret_cast<const char*>(old.data()),
                       static_cast<std::streamsize>(old.size()));
        }
        fillImage(9);
        LockedFile rewritten{calls};
        ASSERT_TRUE(rewritten.open(inPlace));
        // This save also sets the schedule's run program to 4, which replaceTimerFile below takes
        // from the schedule; the two files can only match in this order.
        ASSERT_TRUE(save(rewritten, 4));
        rewritten.close();

        LockedFile held{calls};
        ASSERT_TRUE(held.open(path));
        const ReplacedFile replaced = replaceTimerFile(held, schedule, true);
        EXPECT_TRUE(replaced.done());
        EXPECT_EQ(replaced.fault, FileFault::None);
        // After the replacement the held object must be open on the new file under the old path,
        // so that its owner can go on using it.
        EXPECT_TRUE(held.isOpen() && held.pathLeadsHere());
        EXPECT_EQ(held.path(), path);
        held.close();
        EXPECT_EQ(readFile(), fileBytes(inPlace));
        EXPECT_TRUE(fileBytes(path + ".part").empty());
    }
}

// Saved as a new file, it is the format alone, whatever the file it replaces held.
TEST_F(TimerFile, ReplacementAsANewFileHoldsTheFormatAlone) {
    // The old file is longer than the format and has 0xAB in its gaps and tail; with false as the
    // last argument none of that may pass into the new one.
    writeFile(fileOf(5, 90000, 0xAB, 2));
    LockedFile held{calls};
    ASSERT_TRUE(held.open(path));
    schedule.setRunProgram(7);
    ASSERT_TRUE(replaceTimerFile(held, schedule, false).done());
    held.close();
    EXPECT_EQ(readFile(), newTimerFileBytes(schedule));
}

}  // namespace
