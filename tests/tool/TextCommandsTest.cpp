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
#include "names/CompanionFile.h"
#include "tool/Tool.h"

namespace {

// Drives dump and build through runTool, feeding the text printed by one into the other and
// comparing the resulting files byte for byte. The fixture makes the timer file, and companionOf()
// makes names that match its records, so tests can follow both through the text and back. Every
// in-process run gets the fixture's calls, which a test can arm to simulate a full disk and must
// then reset. The last test does the same round trip with the built executable as a child process.
std::string contentOf(const std::string& path) {
    std::ifstream in(fileSystemPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(fileSystemPath(path), std::ios::binary) << content;
}

// Tells a missing file from an empty one, which contentOf() cannot. The error_code overload does
// not throw; an error counts as not existing.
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
        // Holds a pointer to calls, so a fault armed by a test reaches the next run without a new
        // context.
        const ToolContext context{"9.8.7", "2026-12-16", nullptr, &calls};
        const int status = runTool(words, out, err, context);
        return {status, out.str(), err.str()};
    }

    // A school morning in program 1 and a period in program 2, with a byte in a gap.
    std::string timerFile(std::size_t length = TimerFileSize) {
        const std::string path = temp.file("tltiming.mtf");
        TimerFileContent content;
        // Slot 2 is stored but has no weekdays; such a record must come through the text as well,
        // or the rebuilt file would differ.
        content.runProgram(2)
            .put(1, 1, tracksTimer(1, 0x1F, 0x08, 0x00))
            .put(1, 2, blankTimer(2))
            .put(2, 9, periodTimer(9, 0x7F, 0x12, 0x00, 0x12, 0x40));
        std::vector<std::uint8_t> bytes = content.bytes(length);
        // Shorter files have no byte 1500, and writing it would go past the end of the vector.
        if (bytes.size() > 1500) bytes[1500] = 0x77;
        // The path is the same on each call, so a second timerFile() in a test overwrites the
        // first.
        writeFile(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }

    // Fresh for each test; a test that arms a fault puts realSystemCalls() back after the run
    // concerned.
    SystemCalls calls = realSystemCalls();
    TempDir temp{"textcommands"};
};

TEST_F(TextCommands, DumpThenBuildGivesTheFileBack) {
    const std::string file = timerFile();
    const Outcome dump = run({"dump", file});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(dump.err, "");
    EXPECT_NE(dump.out.find("\"runProgram\": 2"), std::string::npos);
    // Standard output is the whole text, so saving it as it is gives build its input.
    const std::string text = temp.file("week.json");
    writeFile(text, dump.out);
    const std::string built = temp.file("built.mtf");
    const Outcome build = run({"build", text, built});
    EXPECT_EQ(build.status, 0) << build.err;
    EXPECT_EQ(build.out, "");
    EXPECT_EQ(build.err, "");
    // Equality includes the blank slot and the stray byte at 1500, so dump has to carry both.
    // Inside EXPECT_TRUE a mismatch does not print two 81921-byte strings.
    EXPECT_TRUE(contentOf(built) == contentOf(file));
    EXPECT_FALSE(exists(built + ".part"));

    // Builds over the file made a moment ago, which is allowed. No companion lay beside the dumped
    // file, so the text has no names and the result reports null for them.
    const Outcome json = run({"build", "--json", text, built});
    EXPECT_EQ(json.out, "{\"command\":\"build\",\"text\":\"" + text + "\",\"output\":\"" + built +
                            "\",\"written\":true,\"bytes\":81921,\"error\":null,\"names\":null,"
                            "\"status\":0}\n");
}

// The file is cut to 50000 of its 81921 bytes. Dump still succeeds: the warning goes to the error
// stream and leaves the text on standard output usable, and build then writes the full length.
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

    // The same wrong text again, now with a good timer file at the output path, which must keep
    // its bytes.
    const std::string old = timerFile();
    const std::string before = contentOf(old);
    const Outcome json = run({"build", "--json", text, old});
    EXPECT_EQ(json.status, 2);
    EXPECT_NE(json.out.find("\"written\":false,\"bytes\":0,\"error\":{\"line\":2,\"column\":14,"
                            "\"text\":\"“programs”应当是数组 […]\"},\"names\":null,\"status\":2}"),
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
    // A folder in place of the timer file.
    EXPECT_EQ(run({"dump", temp.path()}).status, 2);
    // Here the text is what is missing, while the output path holds a good file.
    EXPECT_EQ(run({"build", missing, file}).status, 2);

    const Outcome over = run({"build", text, text});
    EXPECT_EQ(over.status, 2);
    EXPECT_EQ(over.err, "错误：" + text + "：输出文件就是要读取的文本\n");
    EXPECT_NE(contentOf(text).find("\"format\""), std::string::npos) << "the text is kept";

    // A disk that fills up while the file is written leaves the old file whole.
    const std::string old = contentOf(file);
    // A valid text with no programs, so it builds something other than the file already there. If
    // the failed write had got through, the comparison with old would show it.
    writeFile(text, "{\"format\": \"timer-file\", \"version\": 1}");
    // 1000 bytes is far less than a timer file, so the write fails partway.
    faults::fillDiskAfter(calls, 1000);
    const Outcome full = run({"build", text, file});
    calls = realSystemCalls();
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.err, "错误：" + file + "：无法写入\n");
    EXPECT_TRUE(contentOf(file) == old);
    EXPECT_FALSE(exists(file + ".part"));
}

// Names of the timer file in program 1 and 2, a track's, and a year plan this tool only keeps.
std::string companionOf(const std::string& timerPath) {
    // The fingerprints below are taken from the records as read from the file, so the timer file
    // must be written before companionOf() is called.
    Schedule schedule = scheduleBeforeReading();
    const std::string bytes = contentOf(timerPath);
    takeTimerFileBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                       static_cast<int>(bytes.size()), schedule);
    Names names;
    // Names of programs and tracks carry no fingerprint; those of timers carry one of the record
    // they were given to.
    names.set(programKey(2), {"午间", "", std::nullopt, {}});
    names.set(timerKey(1, 1), {"第一节 上课", "", recordFingerprint(schedule.record(1, 1)), {}});
    names.set(timerKey(2, 9), {"午间音乐", "每天", recordFingerprint(schedule.record(2, 9)), {}});
    names.set(trackKey(1), {"上课铃", "", std::nullopt, {}});
    // Names has no field for the year plan here, so it goes in among the unknown members; the
    // tests expect it back unchanged.
    names.unknown().push_back({"yearPlan", *readJson(R"({"periods": []})").value});
    return namesText(names);
}

TEST_F(TextCommands, DumpSaysTheCompanionsNamesAndBuildWritesThemBesideItsOutput) {
    const std::string file = timerFile();
    const std::string companion = companionOf(file);
    writeFile(companionPath(file), companion);
    const Outcome dump = run({"dump", file});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(dump.err, "");
    // In the first part "type" follows the name directly: an empty note is left out, while slot 9
    // shows its note. The last part has the year plan inside "names", at the very end of the text.
    for (const char* part :
         {"{\"slot\":1,\"name\":\"第一节 上课\",\"type\"",
          "\"program\": 2,\n      \"name\": \"午间\"",
          "{\"slot\":9,\"name\":\"午间音乐\",\"note\":\"每天\",",
          "\"names\": {\n    \"tracks\": [\n      {\"number\": 1, \"name\": \"上课铃\"}\n    ],\n"
          "    \"yearPlan\": {\n      \"periods\": []\n    }\n  }\n}\n"})
        EXPECT_NE(dump.out.find(part), std::string::npos) << part << "\n" << dump.out;
    const std::string text = temp.file("week.json");
    writeFile(text, dump.out);

    // A second folder lets the output have the same file name without finding the first companion
    // beside it.
    TempDir out("built");
    const std::string built = out.file("tltiming.mtf");
    const Outcome build = run({"build", "--json", text, built});
    EXPECT_EQ(build.status, 0) << build.err;
    EXPECT_NE(
        build.out.find("\"names\":{\"path\":\"" + companionPath(built) + "\",\"written\":true}"),
        std::string::npos)
        << build.out;
    EXPECT_TRUE(contentOf(built) == contentOf(file));
    // The whole companion comes back, including notes, fingerprints and the year plan that was
    // only carried along.
    EXPECT_EQ(contentOf(companionPath(built)), companion);
    EXPECT_FALSE(exists(companionPath(built) + ".part"));

    // No byte of the timer file comes from the names.
    const std::string unnamedText = temp.file("unnamed.json");
    writeFile(unnamedText, run({"dump", "--no-names", file}).out);
    // Searching for the bare word catches both "name" and "names" anywhere in the text.
    EXPECT_EQ(contentOf(unnamedText).find("name"), std::string::npos);
    const std::string unnamed = out.file("unnamed.mtf");
    EXPECT_EQ(run({"build", unnamedText, unnamed}).status, 0);
    EXPECT_TRUE(contentOf(unnamed) == contentOf(built));
    EXPECT_FALSE(exists(companionPath(unnamed))) << "a text without names makes no companion";
}

// A text that says nothing of names leaves the companion beside the output as it is; one with
// "names" replaces it, and makes none where there is none to replace and nothing to name.
TEST_F(TextCommands, BuildTouchesTheCompanionOnlyWhereTheTextSpeaksOfNames) {
    const std::string file = timerFile();
    const std::string companion = companionOf(file);
    writeFile(companionPath(file), companion);
    const std::string text = temp.file("t.json");
    // No "names" key at all: the timer file is rewritten and the companion beside it stays.
    writeFile(text, "{\"format\": \"timer-file\", \"version\": 1}");
    EXPECT_EQ(run({"build", text, file}).status, 0);
    EXPECT_EQ(contentOf(companionPath(file)), companion);

    // An empty "names" is a statement that there are none. Beside fresh there is nothing to
    // replace, so no companion appears; beside file the old one is replaced by an empty one, and
    // its year plan goes with it.
    writeFile(text, "{\"format\": \"timer-file\", \"version\": 1, \"names\": {}}");
    const std::string fresh = temp.file("fresh.mtf");
    EXPECT_EQ(run({"build", text, fresh}).status, 0);
    EXPECT_FALSE(exists(companionPath(fresh)));
    EXPECT_EQ(run({"build", text, file}).status, 0);
    EXPECT_EQ(contentOf(companionPath(file)), namesText(Names()));
}

TEST_F(TextCommands, ACompanionNotWrittenIsSaidAndLeavesTheOldOneWhole) {
    const std::string file = timerFile();
    // Named so that it is exactly the companion path of named.mtf, which the refusal below depends
    // on.
    const std::string text = temp.file("named.names.json");
    writeFile(companionPath(file), companionOf(file));
    writeFile(text, run({"dump", file}).out);
    TempDir out("built");
    const std::string built = out.file("tltiming.mtf");

    // Building over the text as the companion would lose the text.
    const std::string overText = temp.file("named.mtf");
    ASSERT_EQ(companionPath(overText), text);
    const Outcome refused = run({"build", text, overText});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "错误：" + text + "：名称文件就是要读取的文本\n");
    // The clash is found before anything is written, so not even the timer file appears.
    EXPECT_FALSE(exists(overText));

    // The timer file is written first, then its names; a full disk keeps the old companion.
    writeFile(companionPath(built), "旧的名称文件");
    // Room for the complete timer file and 10 bytes more: the first write succeeds and the names
    // run out of space partway.
    faults::fillDiskAfter(calls, static_cast<long>(TimerFileSize) + 10);
    const Outcome full = run({"build", "--json", text, built});
    calls = realSystemCalls();
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.err, "错误：" + companionPath(built) + "：无法写入名称文件\n");
    // Status 2 does not mean that nothing was written: the timer file is reported as written, and
    // the names on the next line as not.
    EXPECT_NE(full.out.find("\"written\":true,\"bytes\":81921,"), std::string::npos) << full.out;
    EXPECT_NE(full.out.find("\"written\":false}"), std::string::npos) << full.out;
    EXPECT_TRUE(contentOf(built) == contentOf(file));
    EXPECT_EQ(contentOf(companionPath(built)), "旧的名称文件");
    EXPECT_FALSE(exists(companionPath(built) + ".part"));
}

// Status 64 comes from the words alone. The files named in the table are not created by the test;
// if the command had gone on to open them, a missing file would give status 2 instead.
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
        {{"build", "--no-names", "a.json", "b.mtf"}, "未知的选项：--no-names"},
        {{"dump", "--no-names=1", "a.mtf"}, "选项 --no-names 不带值"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message);
        const Outcome o = run(r.words);
        EXPECT_EQ(o.status, 64);
        EXPECT_EQ(o.err,
                  std::string("timer-file：") + r.message + "\n用 timer-file --help 查看用法。\n");
    }
    // Both ways of asking, --help after the command and help before it, give the same text, and
    // the general help contains build's help whole.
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
    // The name has a space and Chinese characters, so it must also survive being passed as an
    // argument to a real process.
    const std::string built = temp.file("学校 定时.mtf");
    const ProgramRun build = runProgram(TIMER_FILE_PROGRAM, {"build", text, built}, temp.path());
    EXPECT_EQ(build.status, 0) << build.err;
    EXPECT_TRUE(contentOf(built) == contentOf(file));
}

}  // namespace
