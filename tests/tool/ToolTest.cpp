/*
 * Runs the command-line tool inside the test process through runTool and compares its exit status,
 * standard output and standard error, mostly as whole texts. The fixture gives every test a
 * temporary folder and a table of system calls; timer files are built in memory, written there and
 * named on the command line. Tests that need a failing disk change that table before the run and
 * put the real calls back before reading normally again. Most tests are tables of rows that go
 * through one loop. The statuses expected throughout are 0 for nothing to report, 1 for findings,
 * differences or no sheet to export, 2 for something that could not be read or written, and 64 for
 * a command line not understood.
 */
#include "tool/Tool.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "FileFaults.h"
#include "TempDir.h"
#include "TimerFiles.h"
#include "platform/LockedFile.h"

namespace {

// Bits 0 to 6 are Monday to Sunday, so 0x7F is the whole week. Bit 7 belongs to no day, and
// several tests set it to see how the tool treats it.
constexpr std::uint8_t Mon = 0x01, Weekdays = 0x1F, EveryDay = 0x7F;

// The streams are kept apart because many tests demand that one of them stays empty.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class ToolTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so nothing is written under an
    // empty folder path.
    void SetUp() override { ASSERT_FALSE(temp.path().empty()); }

    // The null in the context leaves the tool without a PDF painter, so each PDF export in these
    // tests has to fail. The calls go in by address: a fault set in the fixture's table holds for
    // every later run until the table is restored.
    Outcome run(const std::vector<std::string>& words) {
        std::ostringstream out, err;
        const ToolContext context{"9.8.7", "2026-12-16", nullptr, &calls};
        const int status = runTool(words, out, err, context);
        return {status, out.str(), err.str()};
    }
    // Writes a timer file and returns its path. A length below the full size cuts the file off and
    // a greater one makes it longer; the same name again replaces the earlier file, which the row
    // loops count on.
    std::string file(const std::string& name, const TimerFileContent& content,
                     std::size_t length = TimerFileSize) {
        const std::string path = temp.file(name);
        content.write(path, length);
        return path;
    }
    // Puts the path in place of every {} in an expected text. The search starts from the front
    // after each replacement, so the path must not contain {} itself.
    static std::string replaced(std::string text, const std::string& path) {
        for (auto at = text.find("{}"); at != std::string::npos; at = text.find("{}"))
            text.replace(at, 2, path);
        return text;
    }

    // What the tool reads files with; a test changes them to make a fault.
    SystemCalls calls = realSystemCalls();
    TempDir temp{"tool"};
};

// One timer on Monday at 08:00 in program 1: nothing to find.
TimerFileContent cleanContent() {
    return TimerFileContent{}.put(1, 1, tracksTimer(1, Mon, 0x08, 0x00));
}

TEST_F(ToolTest, CheckSaysWhatAFileHoldsAndWhatIsWrongWithIt) {
    // Timers 1 and 2 start at the same moment on Monday, and timer 3 has no day. The file also
    // selects program 2, so the report must be about that program and not the first.
    TimerFileContent clash;
    clash.runProgram(2)
        .put(2, 1, tracksTimer(1, Mon, 0x08, 0x00))
        .put(2, 2, tracksTimer(2, Mon, 0x08, 0x00))
        .put(2, 3, tracksTimer(3, 0, 0x09, 0x00));
    // Three of the findings in the unsettled week end with this same sentence.
    const std::string varies =
        "各周不同：星期日延续到星期一的时段逐周变化，本次开始有的周执行，有的周可能被跳过";
    // The part of the report that a file with cleanContent shares whatever its length or name.
    const std::string headClean =
        "运行程序：1\n"
        "程序 1：定义了 1 条定时；本周 1 次播放，跳过 0 次\n";
    const struct {
        const char* what;
        // The name is itself checked: any case of tltiming.mtf passes, another name is a finding.
        const char* name;
        TimerFileContent content;
        // Bytes written to disk. At 81,920 all 800 records are there and only the last byte, the
        // run program, is missing: the row sets program 5 and must still be reported as program 1.
        // At 0 bytes no record is read, and the file is still described as a short one, not as an
        // error.
        std::size_t length;
        // One finding is enough for 1. A blank slot is mentioned in the counts but leaves the
        // status at 0.
        int status;
        std::string out;  // {} stands for the path
    } rows[] = {
        {"clean", "tltiming.mtf", cleanContent(), TimerFileSize, 0,
         "文件：{}\n长度 81921 字节，是完整的定时文件\n" + headClean + "结果：没有发现问题\n"},
        {"name in capitals, as FAT keeps it", "TLTIMING.MTF", cleanContent(), TimerFileSize, 0,
         "文件：{}\n长度 81921 字节，是完整的定时文件\n" + headClean + "结果：没有发现问题\n"},
        {"never runs and a clash", "tltiming.mtf", clash, TimerFileSize, 1,
         "文件：{}\n长度 81921 字节，是完整的定时文件\n运行程序：2\n"
         "程序 2：定义了 3 条定时；本周 1 次播放，跳过 1 次，无效定时 1 条，整周都被跳过 1 条\n"
         "  无效：定时 03：没有选择星期\n"
         "  冲突：星期一 08:00:00 定时 01：与定时 02 同时开始：位置在前的本条优先，"
         "定时 02 被跳过\n"
         "结果：2 项发现\n"},
        {"a slot only paged past is blank, no finding", "tltiming.mtf",
         cleanContent().put(1, 2, blankTimer(2)), TimerFileSize, 0,
         "文件：{}\n长度 81921 字节，是完整的定时文件\n运行程序：1\n"
         "程序 1：定义了 1 条定时；本周 1 次播放，跳过 0 次，空白定时 1 条\n"
         "结果：没有发现问题\n"},
        {"a week that never settles", "tltiming.mtf", unsettledWeek(), TimerFileSize, 1,
         "文件：{}\n长度 81921 字节，是完整的定时文件\n运行程序：1\n"
         "程序 1：定义了 3 条定时；本周 21 次播放，跳过 21 次\n"
         "  冲突：星期一至日 00:30:00-12:00:00 定时 01：" +
             varies +
             "\n"
             "  冲突：星期一、三、五、日 06:00:00-23:30:00 定时 02：开始时定时 01 的时段"
             "（00:30:00-12:00:00）可能仍在播放，本次可能被跳过\n"
             "  冲突：星期一至日 06:00:00-23:30:00 定时 02：" +
             varies +
             "\n"
             "  冲突：星期一至日 23:00:00-01:00:00 定时 03：" +
             varies +
             "\n"
             "  冲突：星期二、四、六 00:30:00-12:00:00 定时 01：开始时定时 03 自前一天延续的时段"
             "（23:00:00-01:00:00）可能仍在播放，本次可能被跳过\n"
             "  冲突：星期二、四、六 23:00:00-01:00:00 定时 03：开始时定时 02 的时段"
             "（06:00:00-23:30:00）可能仍在播放，本次可能被跳过\n"
             "结果：6 项发现\n"},
        {"another name", "week.mtf", cleanContent(), TimerFileSize, 1,
         "文件：{}\n长度 81921 字节，是完整的定时文件\n"
         "警告：文件名不是 tltiming.mtf，播放机只读取名为 tltiming.mtf 的定时文件\n" +
             headClean + "结果：1 项发现\n"},
        {"short", "tltiming.mtf", cleanContent(), 50000, 1,
         "文件：{}\n长度 50000 字节，比定时文件短（定时文件为 81921 字节）：只读入了前 493 "
         "条完整的定时记录，其余的定时按空白，缺少运行程序，按程序 1\n" +
             headClean + "结果：1 项发现\n"},
        {"all records, no run program", "tltiming.mtf", cleanContent().runProgram(5),
         RunProgramOffset, 1,
         "文件：{}\n长度 81920 字节，比定时文件短（定时文件为 81921 字节）：全部 800 "
         "条定时记录已读入，缺少运行程序，按程序 1\n" +
             headClean + "结果：1 项发现\n"},
        {"long", "tltiming.mtf", cleanContent(), TimerFileSize + 100, 1,
         "文件：{}\n长度 82021 字节，比定时文件长（定时文件为 81921 字节）：多出的 100 "
         "字节 不会被读取\n" +
             headClean + "结果：1 项发现\n"},
        {"empty", "tltiming.mtf", cleanContent(), 0, 1,
         "文件：{}\n长度 0 字节，比定时文件短（定时文件为 81921 字节）：只读入了前 0 "
         "条完整的定时记录，其余的定时按空白，缺少运行程序，按程序 1\n运行程序：1\n"
         "没有定义任何定时\n结果：1 项发现\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string path = file(r.name, r.content, r.length);
        const Outcome result = run({"check", path});
        EXPECT_EQ(result.status, r.status);
        EXPECT_EQ(result.out, replaced(r.out, path));
        EXPECT_EQ(result.err, "");
        // The next row may use the same name in other letters. Where the file system ignores case,
        // writing TLTIMING.MTF over tltiming.mtf would keep the old spelling and the row would
        // test nothing new.
        std::filesystem::remove(fileSystemPath(path));
    }
}

TEST_F(ToolTest, CheckGoesOnPastFilesItCannotRead) {
    const std::string good = file("tltiming.mtf", cleanContent());
    const std::string missing = temp.file("missing.mtf");
    // Never created, so the tool has to name a missing file whose name is not valid UTF-8; the
    // message shows each stray byte as \x and two hex digits.
    const std::string notUtf8 = temp.file("\xFF\xFE.mtf");
    // The good file comes last, so it is reported only if the tool goes on after three failures.
    const Outcome result = run({"check", missing, temp.path(), notUtf8, good});
    // A failure outweighs the clean result of the last file.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "错误：" + missing + "：文件不存在\n错误：" + temp.path() +
                              "：这是一个文件夹，不是文件\n错误：" + temp.path() +
                              "/\\xFF\\xFE.mtf：文件不存在\n");
    // Position 0: the files that failed leave nothing on standard output before the good file's
    // report.
    EXPECT_EQ(result.out.find("文件：" + good + "\n"), 0u) << result.out;
    EXPECT_NE(result.out.find("结果：没有发现问题"), std::string::npos);
}

// Names as users give them are read; a read-only file too; devices, reserved names and a file
// removed meanwhile are named in the same words on every platform.
TEST_F(ToolTest, NamesOfEveryKindAndNoFileAtAll) {
    // The two folders and the file name come to 254 characters before the temporary folder's path
    // is added, close to the 260 that classic Windows paths allow.
    const std::string deep = temp.file(std::string(120, 'd') + "/" + std::string(120, 'e'));
    ASSERT_TRUE(std::filesystem::create_directories(fileSystemPath(deep)));
    std::vector<std::string> readable{file("学校 定时 .mtf", cleanContent()),
                                      deep + "/tltiming.mtf", file("只读.mtf", cleanContent())};
    // Written only now, since the folder and the name were put together by hand above.
    cleanContent().write(readable[1]);
    // Done after the writing, because a read-only file would refuse it.
    std::filesystem::permissions(
        fileSystemPath(readable[2]),
        std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    // Created and removed again, so the name is a valid one that simply has no file behind it.
    const std::string removed = file("removed.mtf", cleanContent());
    std::filesystem::remove(fileSystemPath(removed));
    std::vector<std::string> words{"check"};
    words.insert(words.end(), readable.begin(), readable.end());
    words.push_back(removed);
    std::string err = "错误：" + removed + "：文件不存在\n";
    // Words and expected messages grow together, because the errors must come in the order of the
    // command line.
    for (const std::string& other : faults::namesOfOtherThanFiles(temp.path())) {
        words.push_back(other);
        err += "错误：" + other + "：这不是普通文件\n";
    }
    const Outcome result = run(words);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, err);
    // Only the start of each report is compared; these names also bring the warning about the file
    // name, which is not the point here.
    for (const std::string& path : readable)
        EXPECT_NE(result.out.find("文件：" + path + "\n长度 81921 字节"), std::string::npos)
            << path;
}

// Root reads any file whatever its mode bits, so the refusals come through the file seam.
TEST_F(ToolTest, NoPermissionAndReadErrorsAreMessagesToo) {
    const std::string secret = file("secret.mtf", cleanContent());
    const std::string broken = file("broken.mtf", cleanContent());
    // The two faults are told apart by file: secret.mtf already fails when it is opened, while
    // broken.mtf opens and then fails at its first read.
    faults::refuseOpening(calls, "secret.mtf");
    faults::failReads(calls);
    const Outcome result = run({"check", secret, broken});
    // Puts the real calls back, since a fault in the table would reach any later run of this
    // fixture.
    calls = realSystemCalls();
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "错误：" + secret + "：没有读取权限\n错误：" + broken + "：读取失败\n");
    // Not even the heading with the file's name may appear for a file that could not be read.
    EXPECT_EQ(result.out, "");
}

// A read that fails partway, as a failing stick's does at 40,960, is a read failure, never the
// short file that a file really ending there is.
TEST_F(ToolTest, AReadErrorPartwayIsNoShortFile) {
    const std::string broken = file("tltiming.mtf", cleanContent());
    // Really ends where the other file's reads begin to fail, so the two differ only in why the
    // bytes stop.
    const std::string shortFile = file("short.mtf", cleanContent(), 40960);
    TempDir stick("stick");
    cleanContent().write(stick.file("tltiming.mtf"));
    // Reads below 40,960 succeed and those from there to the end of the file fail, so the tool has
    // half of the file in hand when the error comes.
    faults::failReadsBetween(calls, 40960, TimerFileSize);
    // A named type, because the rows are in a vector that can take one more on some platforms.
    struct Row {
        std::vector<std::string> words;
        std::string err;
    };
    std::vector<Row> rows{{{"check", broken}, "错误：" + broken + "：读取失败\n"}};
#ifndef _WIN32
    // This version checks a stick on POSIX only.
    rows.push_back({{"verify", broken, stick.path()}, "错误：" + broken + "：读取失败\n"});
#endif
    for (const auto& r : rows) {
        SCOPED_TRACE(r.words[0]);
        const Outcome result = run(r.words);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, r.err);
        // Nothing of the half that was read may be reported.
        EXPECT_EQ(result.out, "");
    }
    // Without this the short file would be read through the faulty calls as well.
    calls = realSystemCalls();
    const Outcome shortOne = run({"check", shortFile});
    EXPECT_EQ(shortOne.err, "");
    EXPECT_NE(shortOne.out.find("长度 40960 字节，比定时文件短"), std::string::npos)
        << shortOne.out;
}

#ifndef _WIN32
// POSIX only: a Windows name is UTF-16, and its UTF-8 always valid.
TEST_F(ToolTest, NamesThatAreNotUtf8AreReadAndShownEscaped) {
    // A stray byte, a line end, a backslash, the C1 control CSI, then UTF-8 text that stays.
    const std::string path = file("a\xFF\n\\\xC2\x9B\xC3\xA9.mtf", cleanContent());
    const Outcome result = run({"check", path});
    EXPECT_EQ(result.status, 1);  // not the machine's name
    // The line end is escaped too, so a name cannot break the report into false lines. The
    // backslash is doubled to keep a real one apart from an escape, and the valid two-byte letter
    // at the end stays as it is.
    EXPECT_EQ(result.out.find("文件：" + temp.path() + "/a\\xFF\\x0A\\\\\\xC2\\x9B\xC3\xA9.mtf\n"),
              0u)
        << result.out;
}
#endif

TEST_F(ToolTest, ShowPrintsTheListsCellsSeparatedByTabs) {
    TimerFileContent content;
    // Program 3 is the one to run, so show picks it without being told. Its slots are out of time
    // order on purpose, slot 5 at 06:00 and slot 2 at 07:30, and program 4 is there to be asked
    // for by number.
    content.runProgram(3)
        .put(3, 2, periodTimer(2, Mon | 0x04, 0x07, 0x30, 0x08, 0x15))
        .put(3, 5, tracksTimer(5, Mon, 0x06, 0x00))
        .put(4, 1, tracksTimer(1, EveryDay, 0x06, 0x00));
    const std::string path = file("tltiming.mtf", content);
    const std::string tracks = "内存曲目: 001 000 000 000 000 000 000 000 000 000 顺序播放";

    const Outcome list = run({"show", path});
    EXPECT_EQ(list.status, 0);
    // The list goes by slot, not by time, and an undefined slot keeps its place with empty cells.
    // 0x04 is Wednesday, so the days read "1- -3- - - - ".
    std::string expected = "01\t尚未定义\t\t\t\n02\t" + tracks +
                           "\t07:30:00-08:15:00\t1- -3- - - - \t1-2-3-4-5-6\n"
                           "03\t尚未定义\t\t\t\n04\t尚未定义\t\t\t\n05\t" +
                           tracks + "\t06:00:00\t1- - - - - - \t1-2-3-4-5-6\n";
    EXPECT_EQ(list.out.substr(0, expected.size()), expected);
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), TimersPerProgram);

    const Outcome week = run({"show", "--week", path});
    // The weekly list goes by day and start time: on Monday slot 5 comes before slot 2. The count
    // starts again each day, so Wednesday's only play is 3-01, and days without a play have no
    // line.
    EXPECT_EQ(week.out, "1-01 [05]\t" + tracks + "\t06:00:00\t1- - - - - - \t1-2-3-4-5-6\n" +
                            "1-02 [02]\t" + tracks +
                            "\t07:30:00-08:15:00\t1- -3- - - - \t1-2-3-4-5-6\n" + "3-01 [02]\t" +
                            tracks + "\t07:30:00-08:15:00\t1- -3- - - - \t1-2-3-4-5-6\n");

    // One timer on every day gives seven lines. The options stand after the file here, which must
    // work as well.
    const Outcome other = run({"show", path, "--week", "--program", "4"});
    EXPECT_EQ(std::count(other.out.begin(), other.out.end(), '\n'), 7);

    // The other spelling of an option with a value. Program 1 is empty, which is said on standard
    // error but is no failure.
    const Outcome none = run({"show", path, "--program=1", "--week"});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "没有有效的定时！\n");
}

// Without a valid timer the window says so and opens nothing; with one whose only weekday bit
// is the unused bit 7 it opens an empty weekly list.
TEST_F(ToolTest, ShowWeekDecidesAsTheWindowDoes) {
    // A weekday byte that is not zero makes the timer valid, though 0x80 stands for no day; with 0
    // in the same place there is no valid timer.
    const TimerFileContent onlyBit7 = TimerFileContent{}.put(1, 1, tracksTimer(1, 0x80, 0x08, 0));
    const TimerFileContent noValid = TimerFileContent{}.put(1, 1, tracksTimer(1, 0, 0x08, 0));
    // Opens the expected JSON up to the value of playable, which each row adds. The {} takes the
    // path later, once the file has been written.
    const std::string json = R"({"command":"show","result":{"path":"{}","program":1,)"
                             R"("list":"week","playable":)";
    // No companion is written in this test, so its state is "missing", with no problems listed.
    const std::string names = R"(,"names":{"path":")" + temp.file("tltiming.names.json") +
                              R"(","state":"missing","problems":[]})";
    const struct {
        const char* what;
        TimerFileContent content;
        bool json;
        // The rows are empty in both JSON cases; only playable, 1 against 0, tells them apart.
        std::string out;
        std::string err;
    } rows[] = {
        {"only bit 7", onlyBit7, false, "", ""},
        {"only bit 7, JSON", onlyBit7, true, json + "1" + names + ",\"rows\":[]}}\n", ""},
        {"no valid timer", noValid, false, "", "没有有效的定时！\n"},
        {"no valid timer, JSON", noValid, true, json + "0" + names + ",\"rows\":[]}}\n",
         "没有有效的定时！\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string path = file("tltiming.mtf", r.content);
        std::vector<std::string> words = {"show", path, "--week"};
        if (r.json) words.push_back("--json");
        const Outcome result = run(words);
        // An empty weekly list is an answer and not a finding, so each row gives 0.
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, replaced(r.out, path));
        EXPECT_EQ(result.err, r.err);
    }
}

TEST_F(ToolTest, DiffNamesEachChangedFieldWithOldAndNewValue) {
    // Each record below is a copy of this one with a few bytes changed, so the expected line can
    // name just those changes.
    Record base = tracksTimer(5, Weekdays, 0x08, 0x00);
    Record later = base;
    later[Field::StartMinute] = 0x05;
    // 0x3F is 0x1F with bit 5 added, so Saturday joins the days.
    later[Field::WeekDays] = 0x3F;
    Record zones = base;
    // Each unit has a two-byte word of zones, so unit 3 is six bytes on from the first. 0x8001 has
    // bits 0 and 15 set, which read as zones 1 and 16.
    writeWord(&zones[Field::Zones + 2 * 3], 0x8001);
    zones[Field::Amps] = 0x02;
    Record hidden = base;
    hidden[Field::WeekDays] |= 0x80;  // no list shows bit 7
    // The end time counts only for a period, so setting the flag makes the end go from none to
    // 09:00:00.
    Record period = base;
    period[Field::Modes] |= ModeFlag::Period | ModeFlag::Random;
    period[Field::EndHour] = 0x09;
    // An erased record holds no timer. Compared with a deleted one it must be equal although
    // nearly all the bytes differ, since neither side has a timer.
    Record erased{};
    erased.fill(EraseByte);
    Record leftover = base;
    leftover[Field::Number] = 0;  // a deleted timer keeps its bytes
    // A slot that was only paged past is not the same as no timer: it is reported as added, and as
    // removed once its number and type are zero.
    const Record blank = blankTimer(5);
    Record leftoverBlank = blank;
    leftoverBlank[Field::Number] = 0;
    leftoverBlank[Field::Type] = 0;

    const std::string line = "程序 1，定时 05：";
    const struct {
        const char* what;
        Record before, after;
        // The run program is outside the records, so equal records with 1 and 2 here must still
        // give a difference.
        std::uint8_t runBefore, runAfter;
        int status;
        std::string out;
    } rows[] = {
        {"equal", base, base, 1, 1, 0, "两个定时文件相同\n"},
        {"start and weekdays", base, later, 1, 1, 1,
         line + "开始时间 08:00:00 → 08:05:00；星期 1-2-3-4-5- - → 1-2-3-4-5-6-\n"},
        {"zones of unit 3 and amplifiers", base, zones, 1, 1, 1,
         line + "分区（从机 03） 无 → 1、16；功放 无 → 功放3/4\n"},
        {"moment to random period", base, period, 1, 1, 1,
         line + "播放内容 内存曲目: 001 000 000 000 000 000 000 000 000 000 顺序播放 → "
                "内存曲目: 001 000 000 000 000 000 000 000 000 000 随机播放；结束时间 无 → "
                "09:00:00\n"},
        {"bytes no field shows", base, hidden, 1, 1, 1, line + "其他字节（偏移 27） 0x1F → 0x9F\n"},
        {"added", erased, base, 1, 1, 1,
         line + "新增 内存曲目: 001 000 000 000 000 000 000 000 000 000 顺序播放，08:00:00，"
                "星期 1-2-3-4-5- -\n"},
        {"removed", base, leftover, 1, 1, 1,
         line + "删除 内存曲目: 001 000 000 000 000 000 000 000 000 000 顺序播放，08:00:00，"
                "星期 1-2-3-4-5- -\n"},
        {"no timer either side", erased, leftover, 1, 1, 0, "两个定时文件相同\n"},
        {"a slot paged past", erased, blank, 1, 1, 1, line + "新增 空白\n"},
        {"a slot paged past, then emptied", blank, leftoverBlank, 1, 1, 1, line + "删除 空白\n"},
        {"run program", base, base, 1, 2, 1, "运行程序：1 → 2\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string a =
            file("old.mtf", TimerFileContent{}.put(1, 5, r.before).runProgram(r.runBefore));
        const std::string b =
            file("new.mtf", TimerFileContent{}.put(1, 5, r.after).runProgram(r.runAfter));
        const Outcome result = run({"diff", a, b});
        EXPECT_EQ(result.status, r.status);
        EXPECT_EQ(result.out, r.out);
    }
}

// Beside the fields that changed, every changed byte that no field shows is named by its
// offset: the machine reads it even where the window does not.
TEST_F(ToolTest, DiffNeverHidesAChangedByteBesideTheNamedFields) {
    // The variants below each set up a type or mode in which some bytes are not shown by any
    // field.
    const Record tracks = tracksTimer(5, Weekdays, 0x08, 0x00);
    Record segment = tracks;
    // For a segment the field shows the low byte at offset 7 only, so a change at offset 8 has to
    // be named by its offset.
    segment[Field::Type] = toByte(TimerType::Segment);
    Record radio = tracks;
    radio[Field::Type] = toByte(TimerType::Radio);
    Record device = tracks;
    device[Field::Type] = toByte(TimerType::Device);
    // Clears the track number that came with the copied record, so that this area is all zero
    // before the change.
    device[Field::TypeArea] = 0;
    Record range = tracks;
    range[Field::Modes] |= ModeFlag::Range;
    // An end of 08:30 in a timer without the period flag: the bytes are there, but no field shows
    // them.
    Record hiddenEnd = tracks;
    hiddenEnd[Field::EndHour] = 0x08;
    hiddenEnd[Field::EndMinute] = 0x30;

    // Also moves the start to 08:05, so every such row has a named change beside the hidden one.
    // The value replaces the whole byte, so flags that should stay must be given again: 0x82 is
    // the range flag 0x02 with bit 7 added.
    const auto changed = [](Record r, std::size_t offset, std::uint8_t value) {
        r[Field::StartMinute] = 0x05;
        r[offset] = value;
        return r;
    };
    const std::string start = "程序 1，定时 05：开始时间 08:00:00 → 08:05:00";
    const struct {
        const char* what;
        Record before, after;
        // Hidden bytes that change together are joined in one remark, as offsets 4 and 5 are. A
        // byte that a field does show is not named again: 1 in the high byte of track 001 makes
        // 0x0101, so the content reads 257 and nothing more is said.
        std::string out;
    } rows[] = {
        // The run order's filter reads bytes 7-8 as one word: the timer stops running.
        {"segment word's high byte", segment, changed(segment, 8, 1),
         start + "；其他字节（偏移 8） 0x00 → 0x01\n"},
        {"station word's high byte", radio, changed(radio, 8, 1),
         start + "；其他字节（偏移 8） 0x00 → 0x01\n"},
        {"mode bit 3", tracks, changed(tracks, Field::Modes, 0x08),
         start + "；其他字节（偏移 30） 0x00 → 0x08\n"},
        {"mode bit 7 of a range", range, changed(range, Field::Modes, 0x82),
         start + "；其他字节（偏移 30） 0x02 → 0x82\n"},
        {"device bit 3", tracks, changed(tracks, Field::Devices, 0x08),
         start + "；其他字节（偏移 28） 0x00 → 0x08\n"},
        {"weekday bit 7", tracks, changed(tracks, Field::WeekDays, 0x9F),
         start + "；其他字节（偏移 27） 0x1F → 0x9F\n"},
        {"amplifier bit 2", tracks, changed(tracks, Field::Amps, 0x04),
         start + "；其他字节（偏移 29） 0x00 → 0x04\n"},
        {"a device timer's type area", device, changed(device, Field::TypeArea + 5, 0x40),
         start + "；其他字节（偏移 12） 0x00 → 0x40\n"},
        {"beyond a range's two tracks", range, changed(range, Field::TypeArea + 4, 0x01),
         start + "；其他字节（偏移 11） 0x00 → 0x01\n"},
        {"a moment's hidden end", hiddenEnd, changed(changed(hiddenEnd, 4, 0x09), 5, 0x00),
         start + "；其他字节（偏移 4、5） 0x08、0x30 → 0x09、0x00\n"},
        {"a moment's hidden end alone", hiddenEnd,
         [&] {
             // Built without the helper, so that the start stays the same and the hidden byte is
             // the only change.
             Record r = hiddenEnd;
             r[Field::EndSecond] = 0x10;
             return r;
         }(),
         "程序 1，定时 05：其他字节（偏移 6） 0x00 → 0x10\n"},
        // Shown by a field: nothing else to name.
        {"a track's high byte", tracks, changed(tracks, 8, 1),
         "程序 1，定时 05：播放内容 内存曲目: 001 000 000 000 000 000 000 000 000 000 顺序播放 → "
         "内存曲目: 257 000 000 000 000 000 000 000 000 000 顺序播放；开始时间 08:00:00 → "
         "08:05:00\n"},
        {"a moment becomes a period", hiddenEnd, changed(hiddenEnd, Field::Modes, ModeFlag::Period),
         start + "；结束时间 无 → 08:30:00\n"},
        {"tracks become a segment, the rest cleared", changed(tracks, Field::TypeArea + 2, 7),
         [&] {
             // Byte 9 goes from 7 to 0 here. The old content already shows that 7 as its second
             // track, so no other byte is to be named.
             Record r = segment;
             r[Field::TypeArea] = 2;
             return r;
         }(),
         "程序 1，定时 05：播放内容 内存曲目: 001 007 000 000 000 000 000 000 000 000 顺序播放 → "
         "录音段落: 02；开始时间 08:05:00 → 08:00:00\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string a = file("old.mtf", TimerFileContent{}.put(1, 5, r.before));
        const std::string b = file("new.mtf", TimerFileContent{}.put(1, 5, r.after));
        const Outcome result = run({"diff", a, b});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, r.out);
    }
}

TEST_F(ToolTest, DiffOfAShortFileComparesWhatTheEditorWouldRead) {
    const std::string full = file("full.mtf", cleanContent().runProgram(3));
    // One byte short, and that byte is the run program. The missing value counts as 1, so a
    // difference from 3 to 1 is expected beside the one in length.
    const std::string cut = file("cut.mtf", cleanContent().runProgram(3), RunProgramOffset);
    const Outcome result = run({"diff", full, cut});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "文件长度：81921 → 81920\n运行程序：3 → 1\n");
    // A file that is not there is a failure, not a difference.
    EXPECT_EQ(run({"diff", full, temp.file("none.mtf")}).status, 2);
}

// The stick's timer file, whatever case its name is in, against the file meant for it: equal
// only byte for byte, and otherwise what writing the file would change.
TEST_F(ToolTest, VerifyComparesTheSticksTimerFileByteForByte) {
    const TimerFileContent thisWeek = cleanContent();
    // Same slot and day, an hour later. The stick's file counts as the old side and the given file
    // as the new one, so the change reads 09:00 to 08:00.
    const TimerFileContent lastWeek = TimerFileContent{}.put(1, 1, tracksTimer(1, Mon, 0x09, 0x00));
    const struct {
        const char* what;
        const char* name;  // on the stick; nullptr for none
        // Raw bytes and not a TimerFileContent, so that a row can hold a file the builder would
        // not write.
        std::vector<std::uint8_t> bytes;
        int status;
        std::string out;  // {} stands for the stick's file, [] for the file
    } rows[] = {
        {"the same bytes", "TLTIMING.MTF", thisWeek.bytes(), 0, "相同：{} 与 [] 逐字节一致\n"},
        {"last week's file", "tltiming.mtf", lastWeek.bytes(), 1,
         "不同：{} 与 []\n程序 1，定时 01：开始时间 09:00:00 → 08:00:00\n"},
        {"a byte between the sectors", "tltiming.mtf",
         [&] {
             // The first byte after the data of the first sector, which belongs to no timer. The
             // files are then not identical although a comparison of timers finds nothing, so the
             // tool says so in a sentence of its own.
             auto b = thisWeek.bytes();
             b[SectorDataSize] = 0x77;
             return b;
         }(),
         1, "不同：{} 与 []\n定时和运行程序都相同，只有播放机不读取的字节不同\n"},
        {"cut short", "tltiming.mtf", thisWeek.bytes(RunProgramOffset), 1,
         "不同：{} 与 []\n文件长度：81920 → 81921\n"},
        {"no timer file", nullptr, {}, 1, "不同：{} 上没有 tltiming.mtf\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // A new stick for every row, so that a timer file in other letters from an earlier row is
        // not found again.
        TempDir stick("stick");
        const std::string wanted = file("week.mtf", thisWeek);
        // In the row without a file the message names the stick itself, so this path stays as the
        // value for {}.
        std::string onStick = stick.path();
        if (r.name) {
            onStick = stick.file(r.name);
            std::ofstream(onStick, std::ios::binary)
                .write(reinterpret_cast<const char*>(r.bytes.data()),
                       static_cast<std::streamsize>(r.bytes.size()));
        }
        const Outcome result = run({"verify", wanted, stick.path()});
        EXPECT_EQ(result.status, r.status);
        std::string out = replaced(r.out, onStick);
        // Done after {} is filled in, and only once, as the expected texts have at most one [].
        if (const auto at = out.find("[]"); at != std::string::npos) out.replace(at, 2, wanted);
        EXPECT_EQ(result.out, out);
        EXPECT_EQ(result.err, "");
    }
}

TEST_F(ToolTest, VerifyWarnsOfTimerFilesTheMachineIgnoresAndSaysWhatItCannotRead) {
    TempDir stick("stick");
    const std::string wanted = file("week.mtf", cleanContent());
    cleanContent().write(stick.file("tltiming.mtf"));
    // The extension is recognised in any case of letters.
    cleanContent().write(stick.file("Week2.MTF"));
    cleanContent().write(stick.file("backup.mtf"));
    const Outcome warned = run({"verify", wanted, stick.path()});
    // The warning does not change the result: the machine's own file is the right one, so the
    // status is 0.
    EXPECT_EQ(warned.status, 0);
    // The names come in byte order, with the capital W before the small b.
    EXPECT_EQ(warned.err, "警告：" + stick.path() +
                              "：U盘上还有播放机不读取的定时文件：Week2.MTF、backup.mtf\n");

    TempDir folderNamedLikeTheFile("stick");
    // A folder takes the name the tool looks for, so the name is found but cannot be read as a
    // file.
    std::filesystem::create_directory(folderNamedLikeTheFile.file("tltiming.mtf"));
    const struct {
        const char* what;
        std::string file, root, err;
    } rows[] = {
        {"file missing", temp.file("none.mtf"), stick.path(),
         "错误：" + temp.file("none.mtf") + "：文件不存在\n"},
        {"root missing", wanted, temp.file("gone"),
         "错误：" + temp.file("gone") + "：无法读取这个文件夹\n"},
        {"root is a file", wanted, wanted, "错误：" + wanted + "：无法读取这个文件夹\n"},
        {"the stick's timer file is a folder", wanted, folderNamedLikeTheFile.path(),
         "错误：" + folderNamedLikeTheFile.file("tltiming.mtf") + "：这是一个文件夹，不是文件\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const Outcome result = run({"verify", "--json", r.file, r.root});
        // What cannot be read gives 2, never the 1 of a stick that differs. Even with --json the
        // message is plain text and no JSON is printed.
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, r.err);
    }
}

TEST_F(ToolTest, VerifyJsonNamesTheSticksFileAndCarriesTheDiff) {
    TempDir stick("stick");
    const std::string wanted = file("week.mtf", cleanContent());
    TimerFileContent{}.put(1, 1, tracksTimer(1, Mon, 0x09, 0x00)).write(stick.file("TLTIMING.MTF"));
    // Another timer file on the stick goes into otherTimerFiles, not into the comparison.
    cleanContent().write(stick.file("old.mtf"));
    const Outcome result = run({"verify", "--json", wanted, stick.path()});
    EXPECT_EQ(result.status, 1);
    const std::string onStick = stick.file("TLTIMING.MTF");
    // The whole line is pinned, with the order of its keys. The stick's file is "old" and the
    // given file "new", each with its own spelling of the name. Both "names" are null and
    // "namesEqual" is true, since verify compares no names.
    EXPECT_EQ(
        result.out,
        R"({"command":"verify","result":{"root":")" + stick.path() + R"(","machineFile":")" +
            onStick +
            R"(","otherTimerFiles":["old.mtf"],"identical":false,"diff":{"old":{"path":")" +
            onStick + R"(","length":81921,"complete":true,"names":null},"new":{"path":")" + wanted +
            R"(","length":81921,"complete":true,"names":null},"equal":false,"namesEqual":true,)"
            R"("length":null,"runProgram":null,"timers":[{"program":1,"slot":1,)"
            R"("change":"changed","text":"程序 1，定时 01：开始时间 09:00:00 → 08:00:00",)"
            R"("fields":[{"key":"start","name":"开始时间","old":"09:00:00","new":"08:00:00"}]}],)"
            R"("names":[]}},"status":1})"
            "\n");

    // Without the machine's file both machineFile and diff are null, which tells this case from a
    // file that differs; the status is 1 in both.
    TempDir empty("stick");
    EXPECT_EQ(run({"verify", "--json", wanted, empty.path()}).out,
              R"({"command":"verify","result":{"root":")" + empty.path() +
                  R"(","machineFile":null,"otherTimerFiles":[],"identical":false,"diff":null},)"
                  R"("status":1})"
                  "\n");
}

TEST_F(ToolTest, ExportWritesTheWeekSheetAsCsvAndNeverOverTheTimerFile) {
    const std::string path = file("tltiming.mtf", cleanContent());
    const std::string csv = temp.file("week.csv");
    const Outcome result = run({"export", path, "--csv", csv});
    EXPECT_EQ(result.status, 0) << result.err;
    std::ifstream in(fileSystemPath(csv), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // The sheet begins with the UTF-8 byte order mark, every cell is in quotes and the lines end
    // in CR LF. It is read back in binary mode because a text stream could change those line ends.
    EXPECT_EQ(
        text,
        "\xEF\xBB\xBF\"播放日\",\"序号\",\"播放内容\",\"定时时间\",\"星期\",\"分区\","
        "\"标记\"\r\n"
        "\"星期一\",\"1-01 [01]\",\"内存曲目: 001 000 000 000 000 000 000 000 000 000 顺序播放\","
        "\"08:00:00\",\"1- - - - - - \",\"1-2-3-4-5-6\",\"\"\r\n");

    // What the file must still hold after the refused export; comparing all its bytes shows that
    // the output was not even opened for writing over it.
    const auto before = cleanContent().bytes();
    const Outcome over = run({"export", path, "--csv", path});
    EXPECT_EQ(over.status, 2);
    EXPECT_EQ(over.err, "错误：" + path + "：输出文件就是要读取的定时文件\n");
    std::ifstream again(fileSystemPath(path), std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(again), {}), before);

    // Fails because the context has no painter, while the next line fails because the folder does
    // not exist.
    const Outcome noPdf = run({"export", path, "--pdf", temp.file("week.pdf")});
    EXPECT_EQ(noPdf.status, 2);
    EXPECT_EQ(run({"export", path, "--csv", temp.path() + "/no/such/folder.csv"}).status, 2);
}

// As show --week and the window decide: a program without a valid timer has no weekly list,
// so there is no sheet to write; one whose valid timers fall on no day has an empty sheet.
TEST_F(ToolTest, ExportWritesNoSheetWithoutAValidTimer) {
    const struct {
        const char* what;
        TimerFileContent content;
        // The status the sheet alone would give; the loop turns it into the one expected with a
        // PDF asked for as well.
        int status;
        std::string err;
    } rows[] = {
        {"empty program", TimerFileContent{}, 1, "没有有效的定时！\n"},
        {"no weekday", TimerFileContent{}.put(1, 1, tracksTimer(1, 0, 0x08, 0)), 1,
         "没有有效的定时！\n"},
        {"only bit 7", TimerFileContent{}.put(1, 1, tracksTimer(1, 0x80, 0x08, 0)), 0, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string path = file("tltiming.mtf", r.content);
        const std::string csv = temp.file("week.csv"), pdf = temp.file("week.pdf");
        // Begins each row without a CSV, so that one found afterwards can only come from this run.
        std::filesystem::remove(fileSystemPath(csv));
        const Outcome result = run({"export", path, "--csv", csv, "--pdf", pdf, "--json"});
        // Where there is a sheet, the missing painter makes the whole export 2. Without a valid
        // timer the tool stops at 1 before it comes to the painter.
        EXPECT_EQ(result.status, r.status == 0 ? 2 : 1);  // no PDF painter in this test
        // Compares only the beginning, since the row that gets as far as the PDF has a further
        // message about it.
        EXPECT_EQ(result.err.substr(0, r.err.size()), r.err);
        EXPECT_EQ(std::filesystem::exists(fileSystemPath(csv)), r.status == 0);
        EXPECT_FALSE(std::filesystem::exists(fileSystemPath(pdf)));
        const std::string playable = r.status == 0 ? "1" : "0";
        EXPECT_NE(result.out.find("\"playable\":" + playable + ",\"written\":false}"),
                  std::string::npos)
            << result.out;
    }
    const std::string path = file("tltiming.mtf", TimerFileContent{});
    // The same decision without --json and without a PDF: the reason is on standard error and no
    // file is made.
    const Outcome text = run({"export", path, "--csv", temp.file("none.csv")});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, "没有有效的定时！\n");
    EXPECT_FALSE(std::filesystem::exists(fileSystemPath(temp.file("none.csv"))));
}

// The CSV and the PDF under one name would leave only the PDF: refused before either is
// written, however the names are spelt.
TEST_F(ToolTest, ExportRefusesOneFileForBothOutputs) {
    const std::string path = file("tltiming.mtf", cleanContent());
    const std::string folder = temp.file("sub");
    // Has to exist, as the third row goes into it and out again with "..".
    std::filesystem::create_directory(fileSystemPath(folder));
    const std::string linked = temp.file("linked.csv"), link = temp.file("link.pdf");
    std::ofstream(fileSystemPath(linked)) << "kept";
    // Two names of one file that no comparison of spelling could match; only asking the file
    // system shows that they are the same.
    std::filesystem::create_hard_link(fileSystemPath(linked), fileSystemPath(link));
    const struct {
        std::string csv, pdf;
    } rows[] = {
        {temp.file("a"), temp.file("a")},
        {temp.file("b"), temp.path() + "/./b"},
        {temp.file("c"), folder + "/../c"},
        {linked, link},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pdf);
        const Outcome result = run({"export", path, "--csv", r.csv, "--pdf", r.pdf});
        EXPECT_EQ(result.status, 2);
        // The message gives the PDF's name just as it was typed.
        EXPECT_EQ(result.err, "错误：" + r.pdf + "：--csv 与 --pdf 不能是同一个文件\n");
        // Neither output may have been created. The linked file is the exception, because it was
        // there before the run.
        EXPECT_EQ(std::filesystem::exists(fileSystemPath(r.csv)), r.csv == linked);
    }
    // The file behind both names still has its old text, so it was not emptied before the refusal.
    std::ifstream kept(fileSystemPath(linked));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

// A stream that takes a few bytes and then fails, as a full disk or a closed pipe does.
class FailingOutput final : public std::streambuf {
protected:
    // No buffer is ever set, so each character written comes here one by one. Returning eof makes
    // the stream that writes set its bad state.
    int_type overflow(int_type c) override {
        // Counts first and compares then: characters 1 to 16 are taken, and the 17th and all later
        // ones are refused.
        return ++m_taken > 16 ? traits_type::eof() : traits_type::not_eof(c);
    }

private:
    int m_taken = 0;
};

TEST_F(ToolTest, OutputThatCannotBeWrittenIsAFailureWithAMessage) {
    const std::string path = file("tltiming.mtf", cleanContent());
    // The shortest output here is the version line, "timer-file 9.8.7" with its line end, which is
    // 17 characters: just its last one fails, and that must be enough.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"check", path},
                                                  {"check", "--json", path},
                                                  {"show", path},
                                                  {"--version"}}) {
        SCOPED_TRACE(words[0] + " " + words.back());
        FailingOutput failing;
        // The stream only points to the buffer, so the buffer is declared first and outlives it.
        std::ostream out(&failing);
        std::ostringstream err;
        // Built here because the fixture's run always writes to a string, which does not fail.
        const ToolContext context{"9.8.7", "2026-12-16", nullptr, &calls};
        EXPECT_EQ(runTool(words, out, err, context), 2);
        EXPECT_EQ(err.str(), "错误：无法写入标准输出\n");
    }
}

TEST_F(ToolTest, CommandLinesItDoesNotUnderstandAreUsageErrors) {
    // A good file, so that no row can fail for want of one: only the wording of the line is at
    // fault.
    const std::string f = file("tltiming.mtf", cleanContent());
    const struct {
        std::vector<std::string> words;
        // The part between the tool's name and the pointer to the help. A word the user typed is
        // escaped before it is repeated, so control bytes do not reach the terminal. "01" is
        // refused as a program number although 1 would be in range.
        std::string message;
    } rows[] = {
        {{}, "缺少子命令"},
        {{"copy", f}, "未知的子命令：copy"},
        {{"copy\x1B[2J\xFF"}, "未知的子命令：copy\\x1B[2J\\xFF"},
        {{"check"}, "check 需要至少一个定时文件"},
        {{"check", "--week", f}, "未知的选项：--week"},
        {{"check", "--json=yes", f}, "选项 --json 不带值"},
        {{"show", f, f}, "show 需要一个定时文件"},
        {{"show", f, "--program", "9"}, "选项 --program 需要 1 至 8 的程序号"},
        {{"show", f, "--program", "01"}, "选项 --program 需要 1 至 8 的程序号"},
        {{"show", f, "--program"}, "选项 --program 需要 1 至 8 的程序号"},
        {{"show", f, "--list", "--week"}, "--list 与 --week 只能选一个"},
        {{"diff", f}, "diff 需要两个定时文件：旧的和新的"},
        {{"export", f}, "export 需要 --csv 或 --pdf 的输出文件"},
        {{"verify", f}, "verify 需要一个定时文件和U盘的根文件夹"},
        {{"export", f, "--csv"}, "选项 --csv 需要输出文件名"},
        {{"export", f, "--pdf="}, "选项 --pdf 需要输出文件名"},
        {{"--version", "x"}, "--version 不带参数"},
        {{"help", "nothing"}, "未知的帮助主题：nothing"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.message);
        const Outcome result = run(r.words);
        EXPECT_EQ(result.status, 64);
        EXPECT_EQ(result.err, "timer-file：" + r.message + "\n用 timer-file --help 查看用法。\n");
        // Nothing is carried out before the whole line is understood, not even for a line that
        // also names a good file.
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(ToolTest, HelpAndVersion) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("用法 Usage:"), std::string::npos);
    EXPECT_NE(help.out.find("Checks each timer file"), std::string::npos);
    EXPECT_NE(help.out.find("检查每个定时文件"), std::string::npos);
    // The two spellings, an option after the command and the word help before it, give the same
    // text as toolHelp.
    EXPECT_EQ(run({"diff", "--help"}).out, toolHelp("diff"));
    EXPECT_EQ(run({"help", "show"}).out, toolHelp("show"));
    // The number is the one handed over in the context.
    EXPECT_EQ(run({"--version"}).out, "timer-file 9.8.7\n");
    // After "--" a word is a file, even when it looks like an option.
    EXPECT_EQ(run({"check", "--", "--help"}).status, 2);
}

// Help wins over every other word of the line: JSON, mistakes, a missing file.
TEST_F(ToolTest, HelpWinsWhereverItStands) {
    // "--help=x" counts as help in spite of its value, and "--help" after "--csv" is not taken as
    // the name of the output file.
    const std::vector<std::string> lines[] = {
        {"check", "--json", "missing.mtf", "--help"},     {"check", "--bogus", "-h"},
        {"show", "--program", "9", "--json", "--help=x"}, {"diff", "--json", "-h", "one.mtf"},
        {"export", "f.mtf", "--csv", "--help"},           {"verify", "--json", "-h"},
    };
    for (const auto& words : lines) {
        SCOPED_TRACE(words.back());
        const Outcome result = run(words);
        EXPECT_EQ(result.status, 0);
        // The help is that of the command at the front of the line, wherever the option stands.
        EXPECT_EQ(result.out, toolHelp(words[0]));
        // The mistakes and the missing file on these lines must not be mentioned, which shows that
        // help is looked for before anything else is judged.
        EXPECT_EQ(result.err, "");
    }
}

}  // namespace
