// Replacing a file whole: the new content under the name, or, after a failure at any step, the
// old content byte for byte and no temporary file left.
#include "platform/FileReplace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "FileFaults.h"
#include "FileTestFixture.h"
#include "platform/FileNames.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

// Runs replaceFileContent on real files in a fresh folder and judges it by what is left there: the
// content under the name and whether anything lies under replacementName(path). The system calls
// go in through the fixture's calls, so a test makes a step fail by swapping one of them before
// the run. Each FaultCase pairs such a swap with the step the result must name, and one
// parameterized test runs them all. Two failures are tested apart: a rename that a folder blocks
// without any swap, and a folder flush that fails after the rename.
class FileReplaceTest : public FileTestFixture {
protected:
    FileReplaceTest() : FileTestFixture("filereplace") { path = temp.file("a.names.json"); }

    // sizeOf gives -1 only when the name leads nowhere, so an empty leftover of 0 bytes counts
    // too.
    bool temporaryLeft() const { return sizeOf(replacementName(path)) >= 0; }

    const std::string oldContent = "old content\n";
    // 10001 bytes, so that a disk that is full after 4096 fails partway through the content, not
    // before or after it.
    const std::string newContent = std::string(10000, 'n') + "\n";
};

TEST_F(FileReplaceTest, GivesAMissingOrAnExistingFileTheNewContentWhole) {
    ASSERT_TRUE(replaceFileContent(path, newContent, calls).done());
    EXPECT_EQ(contentOf(path), newContent);
    // Far longer than the 12 bytes of oldContent: writing over it without cutting it off would
    // leave x's behind them.
    writeFile(std::string(20000, 'x'));
    ASSERT_TRUE(replaceFileContent(path, oldContent, calls).done());
    EXPECT_EQ(contentOf(path), oldContent) << "nothing of the longer file behind it";
    EXPECT_FALSE(temporaryLeft());
}

TEST_F(FileReplaceTest, ReusesATemporaryFileLeftByASaveCutShort) {
    // Longer than newContent, so a leftover reused without being emptied would show as p's at the
    // end.
    writeFile(replacementName(path), std::string(50000, 'p'));
    ASSERT_TRUE(replaceFileContent(path, newContent, calls).done());
    EXPECT_EQ(contentOf(path), newContent);
    EXPECT_FALSE(temporaryLeft());
}

struct FaultCase {
    const char* name;
    ReplaceStep step;
    std::function<void(SystemCalls&)> fault;
};

class FileReplaceFaults : public FileReplaceTest,
                          public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FileReplaceFaults, LeaveTheOldContentWholeAndNoTemporaryFile) {
    writeFile(oldContent);
    GetParam().fault(calls);
    const ReplaceResult result = replaceFileContent(path, newContent, calls);
    calls = realSystemCalls();
    EXPECT_FALSE(result.done());
    // Asked apart from done(), since the two can differ: a failed folder flush is a failure with
    // the new content already in place.
    EXPECT_FALSE(result.replaced());
    EXPECT_EQ(result.failedStep, GetParam().step);
    EXPECT_EQ(contentOf(path), oldContent);
    EXPECT_FALSE(temporaryLeft());
}

std::vector<FaultCase> faultCases() {
    std::vector<FaultCase> cases{
        {"temporary_file_refused", ReplaceStep::Create,
         [](SystemCalls& c) { faults::refuseOpening(c, ".part"); }},
        {"disk_full_midway", ReplaceStep::Write,
         [](SystemCalls& c) { faults::fillDiskAfter(c, 4096); }},
        {"write_error", ReplaceStep::Write, [](SystemCalls& c) { faults::failWrites(c); }},
        {"flush_error", ReplaceStep::Flush, [](SystemCalls& c) { faults::failFlush(c); }},
    };
    cases.push_back(
        {"rename_refused", ReplaceStep::Rename, [](SystemCalls& c) { faults::refuseRenaming(c); }});
    return cases;
}

// GoogleTest takes only letters, digits and underscores in these names, and no name twice, so a
// new FaultCase must keep to that.
INSTANTIATE_TEST_SUITE_P(Steps, FileReplaceFaults, ::testing::ValuesIn(faultCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileReplaceTest, AFolderUnderTheNameStaysAndTheTemporaryFileGoes) {
    // The real calls suffice here: the temporary file is created and written under its own name,
    // and only the rename meets the folder.
    std::filesystem::create_directory(fileSystemPath(path));
    const ReplaceResult result = replaceFileContent(path, newContent, calls);
    EXPECT_EQ(result.failedStep, ReplaceStep::Rename);
    EXPECT_TRUE(std::filesystem::is_directory(fileSystemPath(path)));
    EXPECT_FALSE(temporaryLeft());
}

#ifndef _WIN32
// Once renamed, the name leads to the new content; only its lasting through a power cut is in
// doubt, and the result says so.
TEST_F(FileReplaceTest, AFolderThatCannotBeFlushedLeavesTheNewContentUnderTheName) {
    writeFile(oldContent);
    calls.open = [](const char* name, int flags, unsigned mode) {
        // The flag tells the opening of the folder from that of the temporary file, which must
        // still succeed for the run to get past the rename.
        if (flags & O_DIRECTORY) {
            errno = EIO;
            return -1;
        }
        return ::open(name, flags, mode);
    };
    const ReplaceResult result = replaceFileContent(path, newContent, calls);
    EXPECT_EQ(result.failedStep, ReplaceStep::FlushFolder);
    EXPECT_EQ(result.error, EIO);
    EXPECT_TRUE(result.replaced());
    EXPECT_EQ(contentOf(path), newContent);
}
#endif

}  // namespace
