// The timer-file program itself, run as a user runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TimerFiles.h"
#include "platform/LockedFile.h"

namespace {

struct Program {
    int status;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& word) {
    return "'" + word + "'";
}

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ToolProgram : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()); }

    // Without a display of any kind nor a runtime folder, as over SSH.
    Program run(const std::vector<std::string>& words) {
        std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR " +
            quoted(TIMER_FILE_PROGRAM);
        for (const std::string& w : words) command += " " + quoted(w);
        const std::string out = temp.file("stdout"), err = temp.file("stderr");
        const int wait = std::system((command + " >" + out + " 2>" + err).c_str());
        return {WIFEXITED(wait) ? WEXITSTATUS(wait) : -1, contentOf(out), contentOf(err)};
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
    const Program version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("timer-file ") + PROJECT_VERSION + "\n");
}

// A file that an editor holds is read as it is, and neither its bytes nor its times change.
TEST_F(ToolProgram, ReadsAHeldFileWithoutChangingIt) {
    const std::string path = temp.file("tltiming.mtf");
    TimerFileContent{}.put(1, 1, tracksTimer(1, 0x01, 0x08, 0x00)).write(path, 81000);
    LockedFile editor;
    ASSERT_TRUE(editor.open(path));
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const std::string bytes = contentOf(path);

    EXPECT_EQ(run({"check", path}).status, 1);  // short
    EXPECT_EQ(run({"show", path, "--week"}).out.substr(0, 10), "1-01 [01]\t");
    EXPECT_EQ(run({"diff", path, path}).status, 0);
    EXPECT_EQ(run({"export", path, "--csv", temp.file("w.csv")}).status, 0);

    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(contentOf(path), bytes);
    EXPECT_EQ(after.st_size, 81000);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
    // The editor still holds it alone.
    LockedFile second;
    EXPECT_FALSE(second.open(path));
}

// The week sheet as PDF where there is no display at all.
TEST_F(ToolProgram, ExportsThePdfWithoutADisplay) {
    const std::string path = temp.file("tltiming.mtf");
    TimerFileContent{}.put(1, 1, tracksTimer(1, 0x01, 0x08, 0x00)).write(path);
    const std::string pdf = temp.file("week.pdf");
    EXPECT_EQ(run({"export", path, "--pdf", pdf, "--csv", temp.file("week.csv")}).status, 0);
    EXPECT_EQ(contentOf(pdf).substr(0, 5), "%PDF-");
    const std::string text = temp.file("week.txt");
    ASSERT_EQ(std::system(("pdftotext " + quoted(pdf) + " " + quoted(text)).c_str()), 0);
    EXPECT_NE(contentOf(text).find("1-01 [01]"), std::string::npos) << contentOf(text);
    // The picture of the week comes first.
    const std::string first = temp.file("first.txt");
    ASSERT_EQ(std::system(("pdftotext -l 1 " + quoted(pdf) + " " + quoted(first)).c_str()), 0);
    EXPECT_NE(contentOf(first).find("定时周视图"), std::string::npos) << contentOf(first);
    EXPECT_EQ(contentOf(first).find("1-01 [01]"), std::string::npos) << contentOf(first);
}

// Qt's warnings about the missing runtime folder or a painter that could not begin are not the
// tool's to print: its own message says what failed.
TEST_F(ToolProgram, StandardErrorHoldsOnlyTheToolsOwnMessages) {
    const std::string path = temp.file("tltiming.mtf");
    TimerFileContent{}.put(1, 1, tracksTimer(1, 0x01, 0x08, 0x00)).write(path);

    const Program written = run({"export", path, "--pdf", temp.file("week.pdf")});
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.err, "");

    const std::string nowhere = temp.path() + "/no/such/folder.pdf";
    const Program failed = run({"export", path, "--pdf", nowhere});
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(failed.err, "错误：" + nowhere + "：无法写入 PDF\n");
}

}  // namespace
