// The companion file beside a timer file: its name, and reading and writing it, where a missing
// one is no error, one that cannot be read is said, and a failed write leaves the old one whole.
#include "names/CompanionFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FileFaults.h"
#include "TempDir.h"
#include "platform/FileNames.h"

namespace {

// Checks how the companion's path is made and how the file is read and written. The path cases go
// through companionPath alone, while the fixture tests work in a temporary directory and hand a
// SystemCalls object to readCompanion and writeCompanion. The faults helpers alter that object to
// make reads fail or the disk fill up. Each read gives a state, the names and the problems found,
// and mayBeReplaced follows from how the read went.
struct PathCase {
    const char* timer;
    const char* companion;
};

class CompanionPaths : public ::testing::TestWithParam<PathCase> {};

// One suffix is taken off, from the last component only and only if something stands before it:
// "a.mtf.mtf" keeps its first ".mtf", "dir/.mtf" counts as a name without a suffix, and the ".mtf"
// of a folder is left alone.
TEST_P(CompanionPaths, ReplaceTheTimerSuffixInAnyCaseOrAddToAnyOtherName) {
    EXPECT_EQ(companionPath(GetParam().timer), GetParam().companion);
}

INSTANTIATE_TEST_SUITE_P(Names, CompanionPaths,
                         ::testing::Values(PathCase{"tltiming.mtf", "tltiming.names.json"},
                                           PathCase{"/media/u/TLTIMING.MTF",
                                                    "/media/u/TLTIMING.names.json"},
                                           PathCase{"dir/上课.Mtf", "dir/上课.names.json"},
                                           PathCase{"dir/week.bak", "dir/week.bak.names.json"},
                                           PathCase{"dir/schedule", "dir/schedule.names.json"},
                                           PathCase{"dir/.mtf", "dir/.mtf.names.json"},
                                           PathCase{"dir.mtf/week", "dir.mtf/week.names.json"},
                                           PathCase{"a.mtf.mtf", "a.mtf.names.json"}));

#ifdef _WIN32
// Backslashes part components here, and a drive letter can stand directly before the name with no
// separator at all.
TEST(CompanionPaths, FollowTheLastComponentOfAWindowsPath) {
    EXPECT_EQ(companionPath("C:\\学校\\tltiming.mtf"), "C:\\学校\\tltiming.names.json");
    EXPECT_EQ(companionPath("D:tltiming.MTF"), "D:tltiming.names.json");
}
#endif

class CompanionFileTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with a path
    // built on an empty directory.
    void SetUp() override { ASSERT_FALSE(temp.path().empty()); }

    // Binary mode keeps line ends as they are on disk, which the byte comparisons need on Windows.
    // A file that cannot be opened gives an empty string.
    std::string contentOf(const std::string& name) const {
        std::ifstream in(fileSystemPath(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a test reads the file.
    void write(const std::string& content) const {
        std::ofstream(fileSystemPath(path), std::ios::binary) << content;
    }

    // Must stay above path, whose initialiser asks it for the file's location.
    TempDir temp{"companion"};
    std::string path = temp.file("tltiming.names.json");
    SystemCalls calls = realSystemCalls();
};

// One entry without a fingerprint and one with, so a round trip covers both states of the
// optional.
Names someNames() {
    Names names;
    names.set(trackKey(12), {"眼保健操", "", std::nullopt, {}});
    names.set(timerKey(1, 3), {"第三节上课", "", 0x42ULL, {}});
    return names;
}

TEST_F(CompanionFileTest, AMissingCompanionIsNoErrorAndNoNames) {
    const CompanionRead read = readCompanion(path, calls);
    EXPECT_EQ(read.state, CompanionState::Missing);
    EXPECT_FALSE(read.read.damaged());
    EXPECT_TRUE(read.read.names.empty());
    // Nothing would be lost by writing here, so the first save may create the file.
    EXPECT_TRUE(read.mayBeReplaced());
}

TEST_F(CompanionFileTest, WrittenNamesReadBackAndNoTemporaryFileStays) {
    ASSERT_TRUE(writeCompanion(path, someNames(), calls).done());
    const CompanionRead read = readCompanion(path, calls);
    EXPECT_EQ(read.state, CompanionState::Read);
    EXPECT_EQ(read.read.names, someNames());
    EXPECT_EQ(contentOf(path), namesText(someNames()));
    EXPECT_FALSE(std::filesystem::exists(fileSystemPath(replacementName(path))));
}

TEST_F(CompanionFileTest, ADamagedCompanionIsReadAsFarAsItCanBeAndMayNotBeReplaced) {
    // Track 1000 is past the last number, 999, so that entry is a problem, while track 1 after it
    // is still read. Writing back only what was read would lose the first entry, hence no
    // replacing.
    write(
        R"({"version": 1, "tracks": [{"number": 1000, "name": "x"}, {"number": 1, "name": "y"}]})");
    const CompanionRead read = readCompanion(path, calls);
    EXPECT_EQ(read.state, CompanionState::Damaged);
    EXPECT_EQ(read.read.names.nameOf(trackKey(1)), "y");
    EXPECT_FALSE(read.mayBeReplaced());
}

TEST_F(CompanionFileTest, ACompanionThatCannotBeReadIsSaidAndMayNotBeReplaced) {
    {
        SCOPED_TRACE("a folder");
        std::filesystem::create_directory(fileSystemPath(path));
        const CompanionRead read = readCompanion(path, calls);
        EXPECT_EQ(read.state, CompanionState::Unreadable);
        EXPECT_EQ(read.read.problems.at(0).kind, NamesProblemKind::Unreadable);
        EXPECT_FALSE(read.mayBeReplaced());
        // The next block writes a file at this same path, which a folder would block.
        std::filesystem::remove(fileSystemPath(path));
    }
    {
        SCOPED_TRACE("a read error");
        write(namesText(someNames()));
        faults::failReads(calls);
        EXPECT_EQ(readCompanion(path, calls).state, CompanionState::Unreadable);
        calls = realSystemCalls();
    }
    {
        SCOPED_TRACE("too large");
        // The file written by the block before is stretched to one byte over the limit, the
        // smallest size that must be refused.
        std::filesystem::resize_file(fileSystemPath(path), MaxCompanionSize + 1);
        const CompanionRead read = readCompanion(path, calls);
        EXPECT_EQ(read.state, CompanionState::Unreadable);
        EXPECT_NE(read.read.problems.at(0).text.find("太大"), std::string::npos);
    }
}

TEST_F(CompanionFileTest, AFailedWriteLeavesTheOldCompanionByteForByte) {
    // The spacing and line break differ from what namesText writes, so even a rewrite of the same
    // names would show in the comparison.
    const std::string old = "{\"version\": 1,\n \"tracks\": [{\"number\": 2, \"name\": \"旧\"}]}";
    write(old);
    // The text of someNames is longer than 100 bytes, so the write starts and then fails part-way,
    // and the half-written replacement has to be removed.
    faults::fillDiskAfter(calls, 100);
    const ReplaceResult result = writeCompanion(path, someNames(), calls);
    calls = realSystemCalls();
    EXPECT_EQ(result.failedStep, ReplaceStep::Write);
    EXPECT_EQ(contentOf(path), old);
    EXPECT_FALSE(std::filesystem::exists(fileSystemPath(replacementName(path))));
}

}  // namespace
