// timer-file dump and build: a file to its text and back, as a user runs them, and a text that
// is wrong refused with its place, writing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FileFaults.h"
#include "TempDir.h"
#include "TimerFiles.h"
#include "tool/Tool.h"

namespace {

std::string contentOf(const std::string& path) {
    std::ifstream in(fileSystemPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(fileSystemPath(path), std::ios::binary) << content;
}

bool exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(fileSystemPath(path), ignored);
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class TextCommands : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()); }

    Outcome run(const std::vector<std::string>& words) {
        std::ostringstream out, err;
        const ToolContext context{"9.8.7", "2026-12-16", nullptr, &calls};
        const int status = runTool(words, out, err, context);
        return {status, out.str(), err.str()};
    }

    // A school morning in program 1 and a period in program 2, with a byte in a gap.
    std::string timerFile(std::size_t length = TimerFileSize) {
        const std::string path = temp.file("tltiming.mtf");
        TimerFileContent content;
        content.runProgram(2)
            .put(1, 1, tracksTimer(1, 0x1F, 0x08, 0x00))
            .put(1, 2, blankTimer(2))
            .put(2, 9, periodTimer(9, 0x7F, 0x12, 0x00, 0x12, 0x40));
        std::vector<std::uint8_t> bytes = content.bytes(length);
        if (bytes.size() > 1500) bytes[1500] = 0x77;
        writeFile(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }

    SystemCalls calls = realSystemCalls();
    TempDir temp{"textcommands"};
};

TEST_F(TextCommands, DumpThenBuildGivesTheFileBack) {
    const std::string file = timerFile();
    const Outcome dump = run({"dump", file});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(dump.err, "");
    EXPECT_NE(dump.out.find("\"runProgram\": 2"), std::string::npos);
    const std::string text = temp.file("week.json");
    writeFile(text, dump.out);
    const std::string built = temp.file("built.mtf");
    const Outcome build = run({"build", text, built});
    EXPECT_EQ(build.status, 0) << build.err;
    EXPECT_EQ(build.out, "");
    EXPECT_EQ(build.err, "");
    EXPECT_TRUE(contentOf(built) == contentOf(file));
    EXPECT_FALSE(exists(built + ".part"));

    const Outcome json = run({"build", "--json", text, built});
    EXPECT_EQ(json.out, "{\"command\":\"build\",\"text\":\"" + text + "\",\"output\":\"" + built +
                            "\",\"written\":true,\"bytes\":81921,\"error\":null,\"status\":0}\n");
}

TEST_F(TextCommands, AShortFileIsSaidAndBuiltAsTheEditorSavesIt) {
    const std::string file = timerFile(50000);
    const Outcome dump = run({"dump", file});
    EXPECT_EQ(dump.status, 0);
    EXPECT_NE(dump.err.find("警告：" + file + "：长度 50000 字节，比定时文件短"), std::string::npos)
        << dump.err;
    EXPECT_NE(dump.err.find("；文本写的是编辑器打开并保存它之后的内容\n"), std::string::npos);
    const std::string text = temp.file("short.json");
    writeFile(text, dump.out);
    const std::string built = temp.file("built.mtf");
    EXPECT_EQ(run({"build", text, built}).status, 0);
    EXPECT_EQ(contentOf(built).size(), TimerFileSize);
}

// Nothing is written from a wrong text: no new file, and an old one keeps what it held.
TEST_F(TextCommands, AWrongTextWritesNothing) {
    const std::string text = temp.file("wrong.json");
    writeFile(text, "{\"format\": \"timer-file\", \"version\": 1,\n \"programs\": 3}\n");
    const std::string fresh = temp.file("fresh.mtf");
    const Outcome refused = run({"build", text, fresh});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "错误：" + text + "：第 2 行第 14 列：“programs”应当是数组 […]\n");
    EXPECT_FALSE(exists(fresh));

    const std::string old = timerFile();
    const std::string before = contentOf(old);
    const Outcome json = run({"build", "--json", text, old});
    EXPECT_EQ(json.status, 2);
    EXPECT_NE(json.out.find("\"written\":false,\"bytes\":0,\"error\":{\"line\":2,\"column\":14,"
                            "\"text\":\"“programs”应当是数组 […]\"},\"status\":2}"),
              std::string::npos)
        << json.out;
    EXPECT_TRUE(contentOf(old) == before);
}

TEST_F(TextCommands, FilesThatCannotBeReadOrWritten) {
    const std::string file = timerFile();
    const std::string text = temp.file("t.json");
    writeFile(text, run({"dump", file}).out);
    const std::string missing = temp.file("missing.mtf");
    EXPECT_EQ(run({"dump", missing}).err, "错误：" + missing + "：文件不存在\n");
    EXPECT_EQ(run({"dump", temp.path()}).status, 2);
    EXPECT_EQ(run({"build", missing, file}).status, 2);

    const Outcome over = run({"build", text, text});
    EXPECT_EQ(over.status, 2);
    EXPECT_EQ(over.err, "错误：" + text + "：输出文件就是要读取的文本\n");
    EXPECT_NE(contentOf(text).find("\"format\""), std::string::npos) << "the text is kept";

    // A disk that fills up while the file is written leaves the old file whole.
    const std::string old = contentOf(file);
    writeFile(text, "{\"format\": \"timer-file\", \"version\": 1}");
    faults::fillDiskAfter(calls, 1000);
    const Outcome full = run({"build", text, file});
    calls = realSystemCalls();
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.err, "错误：" + file + "：无法写入\n");
    EXPECT_TRUE(contentOf(file) == old);
    EXPECT_FALSE(exists(file + ".part"));
}

TEST_F(TextCommands, TheCommandLine) {
    const struct {
        std::vector<std::string> words;
        const char* message;
    } refused[] = {
        {{"dump"}, "dump 需要一个定时文件"},
        {{"dump", "a.mtf", "b.mtf"}, "dump 需要一个定时文件"},
        {{"dump", "--json", "a.mtf"}, "dump 的输出本身就是 JSON，不带 --json"},
        {{"build", "a.json"}, "build 需要一个文本文件和要生成的定时文件"},
        {{"build", "a.json", "b.mtf", "--program", "2"}, "未知的选项：--program"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message);
        const Outcome o = run(r.words);
        EXPECT_EQ(o.status, 64);
        EXPECT_EQ(o.err,
                  std::string("timer-file：") + r.message + "\n用 timer-file --help 查看用法。\n");
    }
    EXPECT_EQ(run({"dump", "--help"}).out, toolHelp("dump"));
    EXPECT_EQ(run({"help", "build"}).out, toolHelp("build"));
    EXPECT_NE(toolHelp("").find(toolHelp("build")), std::string::npos);
}

// The program itself: its standard output carries the text unchanged on every platform, so
// that a shell's redirection makes a text that builds the file back.
TEST_F(TextCommands, TheProgramsOutputBuildsTheFileBack) {
    const std::string file = timerFile();
    const ProgramRun dump = runProgram(TIMER_FILE_PROGRAM, {"dump", file}, temp.path());
    ASSERT_EQ(dump.status, 0) << dump.err;
    const std::string text = temp.file("text.json");
    writeFile(text, dump.out);
    const std::string built = temp.file("学校 定时.mtf");
    const ProgramRun build = runProgram(TIMER_FILE_PROGRAM, {"build", text, built}, temp.path());
    EXPECT_EQ(build.status, 0) << build.err;
    EXPECT_TRUE(contentOf(built) == contentOf(file));
}

}  // namespace
