// The timer-file program itself, run as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "ChildProcess.h"
#include "TempDir.h"
#include "TimerFiles.h"
#include "platform/FileNames.h"
#include "platform/LockedFile.h"

#ifndef _WIN32
#include <sys/stat.h>

#include <cstdlib>
#endif

namespace {

std::string contentOf(const std::string& path) {
    std::ifstream in(fileSystemPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ToolProgram : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()); }

    // Without a display of any kind nor a runtime folder, as over SSH.
    ProgramRun run(const std::vector<std::string>& words, const RunSetup& setup = {}) {
        return runProgram(TIMER_FILE_PROGRAM, words, temp.path(), setup);
    }

    TempDir temp{"toolprogram"};
};

TEST_F(ToolProgram, ExitStatuses) {
    const std::string good = temp.file("tltiming.mtf");
    TimerFileContent{}.put(1, 1, tracksTimer(1, 0x01, 0x08, 0x00)).write(good);
    const std::string other = temp.file("other.mtf");
    TimerFileContent{}.write(other);
    const struct {
        std::vector<std::string> words;
        int status;
    } rows[] = {
        {{"check", good}, 0},
        {{"check", good, other}, 1},
        {{"check", good, temp.path()}, 2},
        {{"diff", good, good}, 0},
        {{"diff", good, other}, 1},
        {{"diff", good, temp.file("x")}, 2},
        {{"show", good}, 0},
        {{"show", temp.file("x")}, 2},
        {{"nonsense"}, 64},
        {{"--help"}, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.words[0] + " " + std::to_string(r.words.size()));
        EXPECT_EQ(run(r.words).status, r.status);
    }
    const ProgramRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("timer-file ") + PROJECT_VERSION + "\n");
}

// Names in Chinese and with spaces reach the program whole and come out as UTF-8, in the text
// and in the JSON, whatever the system's code page.
TEST_F(ToolProgram, NamesReachTheProgramWhole) {
    const std::string folder = temp.file("学校 定时");
    ASSERT_TRUE(std::filesystem::create_directory(fileSystemPath(folder)));
    const std::string path = folder + "/一周 定时.mtf";
    TimerFileContent{}.put(1, 1, tracksTimer(1, 0x01, 0x08, 0x00)).write(path);
    const ProgramRun text = run({"check", path});
    EXPECT_EQ(text.status, 1);  // not the machine's name
    EXPECT_EQ(text.out.find("文件：" + path + "\n"), 0u) << text.out;
    EXPECT_EQ(text.err, "");
    const ProgramRun json = run({"check", "--json", path, folder + "/没有.mtf"});
    EXPECT_EQ(json.status, 2);
    EXPECT_NE(json.out.find("\"path\":\"" + path + "\",\"readable\":true"), std::string::npos)
        << json.out;
    EXPECT_EQ(json.err, "错误：" + folder + "/没有.mtf：文件不存在\n");
}

// A file that an editor holds is read as it is, and neither its bytes nor its times change.
TEST_F(ToolProgram, ReadsAHeldFileWithoutChangingIt) {
    const std::string path = temp.file("tltiming.mtf");
    TimerFileContent{}.put(1, 1, tracksTimer(1, 0x01, 0x08, 0x00)).write(path, 81000);
    LockedFile editor;
    ASSERT_TRUE(editor.open(path));
    const auto modified = std::filesystem::last_write_time(fileSystemPath(path));
#ifndef _WIN32
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
#endif
    const std::string bytes = contentOf(path);

    EXPECT_EQ(run({"check", path}).status, 1);  // short
    EXPECT_EQ(run({"show", path, "--week"}).out.substr(0, 10), "1-01 [01]\t");
    EXPECT_EQ(run({"diff", path, path}).status, 0);
    EXPECT_EQ(run({"export", path, "--csv", temp.file("w.csv")}).status, 0);

    EXPECT_EQ(contentOf(path), bytes);
    EXPECT_EQ(std::filesystem::file_size(fileSystemPath(path)), 81000u);
    EXPECT_EQ(std::filesystem::last_write_time(fileSystemPath(path)), modified);
#ifndef _WIN32
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
    EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
#endif
    // The editor still holds it alone.
    LockedFile second;
    EXPECT_FALSE(second.open(path));
}

#ifndef _WIN32
// Standard output on a full disk: what the user asked for never arrived, so no success.
TEST_F(ToolProgram, AResultThatCannotBeWrittenIsAFailure) {
    const std::string path = temp.file("tltiming.mtf");
    schoolWeek().write(path);
    const std::vector<std::string> lines[] = {
        {"show", "--week", path}, {"check", "--json", path}, {"check", path}, {"--help"}};
    for (const auto& words : lines) {
        SCOPED_TRACE(words[0] + " " + words.back());
        const ProgramRun result = run(words, {{}, "/dev/full"});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, "错误：无法写入标准输出\n");
    }
}

// A write that fails partway (here the file-size limit, which binds root as well) leaves no
// output behind, neither a new file nor the old one emptied.
TEST_F(ToolProgram, AFailedExportLeavesNoOutputFile) {
    const std::string path = temp.file("tltiming.mtf");
    schoolWeek().write(path);
    const std::string csv = temp.file("old.csv"), pdf = temp.file("new.pdf");
    std::ofstream(csv) << "an older sheet";
    const std::string limited = "trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$@\"";
    const ProgramRun result = runProgram(
        "/bin/sh", {"-c", limited, TIMER_FILE_PROGRAM, "export", path, "--csv", csv, "--pdf", pdf},
        temp.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_FALSE(std::filesystem::exists(csv));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(result.err.find("错误：" + csv + "：无法写入\n"), 0u) << result.err;
}
#endif

#ifdef TIMER_FILE_WRITES_PDF
// Whatever platform the desktop's environment names, one the machine has not or one without
// its display, the PDF is drawn without one.
TEST_F(ToolProgram, ExportsThePdfWhateverPlatformTheEnvironmentNames) {
    const std::string path = temp.file("tltiming.mtf");
    TimerFileContent{}.put(1, 1, tracksTimer(1, 0x01, 0x08, 0x00)).write(path);
    for (const char* platform : {"wayland", "xcb", "no-such-platform"}) {
        SCOPED_TRACE(platform);
        const std::string pdf = temp.file(std::string(platform) + ".pdf");
        const ProgramRun result =
            run({"export", path, "--csv", temp.file("week.csv"), "--pdf", pdf},
                {{std::string("QT_QPA_PLATFORM=") + platform}, ""});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(contentOf(pdf).substr(0, 5), "%PDF-");
    }
}

// The week sheet as PDF where there is no display at all.
TEST_F(ToolProgram, ExportsThePdfWithoutADisplay) {
    const std::string path = temp.file("tltiming.mtf");
    TimerFileContent{}.put(1, 1, tracksTimer(1, 0x01, 0x08, 0x00)).write(path);
    const std::string pdf = temp.file("week.pdf");
    EXPECT_EQ(run({"export", path, "--pdf", pdf, "--csv", temp.file("week.csv")}).status, 0);
    EXPECT_EQ(contentOf(pdf).substr(0, 5), "%PDF-");
#ifndef _WIN32
    // Read back by poppler-utils' pdftotext, through the shell.
    const std::string text = temp.file("week.txt");
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()), 0);
    EXPECT_NE(contentOf(text).find("定时排序表"), std::string::npos) << contentOf(text);
    EXPECT_NE(contentOf(text).find("01 [01]"), std::string::npos) << contentOf(text);
    // The staff page comes first.
    const std::string first = temp.file("first.txt");
    ASSERT_EQ(std::system(("pdftotext -l 1 '" + pdf + "' '" + first + "'").c_str()), 0);
    EXPECT_NE(contentOf(first).find("作息时间表"), std::string::npos) << contentOf(first);
    EXPECT_NE(contentOf(first).find("08:00 内存曲目: 001"), std::string::npos) << contentOf(first);
    EXPECT_EQ(contentOf(first).find("定时排序表"), std::string::npos) << contentOf(first);
#endif
}

// Qt's warnings about the missing runtime folder or a painter that could not begin are not the
// tool's to print: its own message says what failed.
TEST_F(ToolProgram, StandardErrorHoldsOnlyTheToolsOwnMessages) {
    const std::string path = temp.file("tltiming.mtf");
    TimerFileContent{}.put(1, 1, tracksTimer(1, 0x01, 0x08, 0x00)).write(path);

    const ProgramRun written = run({"export", path, "--pdf", temp.file("week.pdf")});
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.err, "");

    const std::string nowhere = temp.path() + "/no/such/folder.pdf";
    const ProgramRun failed = run({"export", path, "--pdf", nowhere});
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(failed.err, "错误：" + nowhere + "：无法写入 PDF\n");
}
#else
// Built without QtGui, the program has no painter: it says so, and writes the CSV all the same.
TEST_F(ToolProgram, SaysItCannotWriteThePdf) {
    const std::string path = temp.file("tltiming.mtf");
    TimerFileContent{}.put(1, 1, tracksTimer(1, 0x01, 0x08, 0x00)).write(path);
    const std::string pdf = temp.file("week.pdf"), csv = temp.file("week.csv");
    const ProgramRun result = run({"export", path, "--pdf", pdf, "--csv", csv, "--json"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "错误：" + pdf + "：这个版本的 timer-file 不能写入 PDF\n");
    EXPECT_NE(result.out.find("\"written\":false"), std::string::npos) << result.out;
    EXPECT_FALSE(std::filesystem::exists(fileSystemPath(pdf)));
    EXPECT_EQ(contentOf(csv).substr(0, 3), "\xEF\xBB\xBF");
}
#endif

}  // namespace
