// timer-file plan: the plan beside a timer file, what runs and sounds on a date, the changes of
// the stick and the reminders written; and every kind of bad input said once, with the timer
// file and the companion left as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TimerFiles.h"
#include "platform/JsonValue.h"
#include "tool/Tool.h"

namespace {

// Runs the plan subcommand in-process through runTool and checks the exit status, standard output
// and error text it gives back. Before each test the fixture writes a timer file into a temporary
// folder and remembers its bytes; the test then puts a companion beside it, or leaves it out, and
// passes run() the words of a command line. Today's date and the clock are fixed in run(), so
// expected dates and day counts do not depend on when the tests run. Inputs are read back
// afterwards where a command might have changed them.
constexpr std::uint8_t Weekdays = 0x1F;

// Gives an empty string for a file that cannot be opened, so a missing file and an empty one look
// alike here. Binary mode keeps line endings as they are, which the byte comparisons need.
std::string contentOf(const std::string& path) {
    std::ifstream in(fileSystemPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// content is on disk before the next run() reads it.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(fileSystemPath(path), std::ios::binary) << content;
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// 2027-01-02 05:28:20 UTC.
constexpr std::int64_t Now = 1798867700;

// The exam week lies inside the first period and the holiday starts the day after that period
// ends. Three periods therefore make four changes: 02-20, 06-21, back to program 1 on 06-26, and
// 07-11. Program 2 has a name and program 1 has none, so both ways of printing a program are
// covered.
const char* const Plan = R"({"format": "timer-names", "version": 1,
  "programs": [{"number": 2, "name": "考试周"}],
  "yearPlan": {"version": 1, "periods": [
    {"start": "2027-02-20", "end": "2027-07-10", "program": 1, "name": "第二学期"},
    {"start": "2027-06-21", "end": "2027-06-25", "program": 2, "name": "期中考试周"},
    {"start": "2027-07-11", "end": "2027-08-31", "silent": true, "name": "暑假"}]}})";

class PlanCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        TimerFileContent content = schoolWeek();
        // Program 2 needs a valid timer of its own: the silent program is the first one without
        // any, and with programs 1 and 2 filled that is program 3, as the expected texts say.
        content.put(2, 1, tracksTimer(1, Weekdays, 0x08, 0x30));
        content.write(timerPath);
        timerBytes = contentOf(timerPath);
    }

    Outcome run(const std::vector<std::string>& words) {
        std::ostringstream out, err;
        // The second value is the day plan reports on when no --date is given.
        ToolContext context{"9.8.7", "2027-06-09", nullptr};
        // Separate from the date above: it stamps the reminders, which is why DTSTAMP is in
        // January while today is in June.
        context.utcSeconds = Now;
        const int status = runTool(words, out, err, context);
        return {status, out.str(), err.str()};
    }

    TempDir temp{"plancommand"};
    // The two names below are built from temp, so temp has to stay declared before them.
    const std::string timerPath = temp.file("tltiming.mtf");
    const std::string companion = temp.file("tltiming.names.json");
    std::string timerBytes;
};

TEST_F(PlanCommandTest, ThePlanWhatRunsTodayAndTheChanges) {
    writeFile(companion, Plan);
    const Outcome result = run({"plan", timerPath});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // The expected start of the output. Each stick change is due on the last weekday before it:
    // 2027-07-11 is a Sunday, so the stick is changed on Friday 07-09. From 06-09 to the change on
    // 06-21 is 12 days.
    const std::string head =
        "文件：" + timerPath + "\n年度安排：" + companion +
        "（3 个时段，0 个单日）\n"
        "静音程序：程序 3（第一个没有有效定时的程序）\n"
        "时段：\n"
        "  2027-02-20 至 2027-07-10\t程序 1\t第二学期\n"
        "  2027-06-21 至 2027-06-25\t程序 2（考试周）\t期中考试周\n"
        "  2027-07-11 至 2027-08-31\t静音\t暑假\n"
        "重叠：\n"
        "  时段 2027-06-21 至 2027-06-25（期中考试周）与时段 2027-02-20 至 2027-07-10（第二学期）"
        "在 2027-06-21 至 2027-06-25 重叠：按较短的期中考试周\n"
        "更换U盘：\n"
        "  2027-02-20 起：程序 1 第二学期（在 2027-02-19 星期五 换好U盘）\n"
        "  2027-06-21 起：程序 2 期中考试周（在 2027-06-18 星期五 换好U盘）\n"
        "  2027-06-26 起：程序 1 第二学期（在 2027-06-25 星期五 换好U盘）\n"
        "  2027-07-11 起：程序 3 静音 暑假（在 2027-07-09 星期五 换好U盘）\n"
        "2027-06-09 星期三：程序 1（第二学期），时段 2027-02-20 至 2027-07-10（第二学期）\n"
        "下次更换：2027-06-21，程序 2（期中考试周），还有 12 天\n"
        "这一天响的是程序 1 的星期三\n"
        "  3-01 [01]\t外部设备: 1\t07:20:00-17:30:00\t1-2-3-4-5-6\n";
    EXPECT_EQ(result.out.substr(0, head.size()), head);
    // schoolWeek() has timer 20 ringing at 08:45 like timer 4, and timer 21 at 12:10 inside the
    // music, so the Wednesday list must carry both marks.
    EXPECT_NE(result.out.find("\t！ 冲突\n"), std::string::npos) << "the week's marks";
    EXPECT_NE(result.out.find("\t↷ 跳过\n"), std::string::npos);
    EXPECT_EQ(contentOf(timerPath), timerBytes);
    EXPECT_EQ(contentOf(companion), Plan);

    // This Tuesday lies in two periods; the five-day exam week wins over the long term, and the
    // term's program returns on 06-26, 4 days later.
    const Outcome exam = run({"plan", timerPath, "--date", "2027-06-22"});
    EXPECT_NE(exam.out.find("2027-06-22 星期二：程序 2（期中考试周），时段 2027-06-21 至 "
                            "2027-06-25（期中考试周）\n下次更换：2027-06-26，程序 1（第二学期），"
                            "还有 4 天\n这一天响的是程序 2 的星期二\n  2-01 [01]\t"),
              std::string::npos)
        << exam.out;
    // A silent period resolves to program 3, which has no timers to list. The option is also given
    // in its --date=value form here.
    const Outcome holiday = run({"plan", timerPath, "--date=2027-08-01"});
    EXPECT_NE(holiday.out.find("\n这一天响的是程序 3 的星期日：没有定时\n"), std::string::npos)
        << holiday.out;
}

TEST_F(PlanCommandTest, TheRemindersAreWrittenWholeOneEventPerChange) {
    writeFile(companion, Plan);
    const std::string ics = temp.file("提醒.ics");
    const Outcome result = run({"plan", timerPath, "--ics", ics});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("已写入 4 个更换提醒：" + ics + "\n"), std::string::npos);
    const std::string calendar = contentOf(ics);
    std::size_t events = 0;
    // The search includes the CRLF, so an event line ended by a bare newline would not be counted.
    // All four changes are expected, even the one of 02-20, which is already past on the context's
    // date.
    for (auto at = calendar.find("BEGIN:VEVENT\r\n"); at != std::string::npos;
         at = calendar.find("BEGIN:VEVENT\r\n", at + 1))
        ++events;
    EXPECT_EQ(events, 4u);
    EXPECT_NE(calendar.find("DTSTAMP:20270102T052820Z\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(fileSystemPath(ics + ".part")));

    // Never over what it reads.
    for (const std::string& input : {timerPath, companion}) {
        const Outcome refused = run({"plan", timerPath, "--ics", input});
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "错误：" + input + "：输出文件就是要读取的文件\n");
    }
    // Opening an input for output would have emptied it, so the refusal has to come before any
    // write.
    EXPECT_EQ(contentOf(timerPath), timerBytes);
    EXPECT_EQ(contentOf(companion), Plan);
    // The folder in this path does not exist, and the command is expected to fail rather than
    // create it.
    const Outcome noFolder = run({"plan", timerPath, "--ics", temp.file("没有/r.ics")});
    EXPECT_EQ(noFolder.status, 2);
    EXPECT_EQ(noFolder.err, "错误：" + temp.file("没有/r.ics") + "：无法写入\n");
}

TEST_F(PlanCommandTest, TheJsonHoldsThePlanTheChangesAndTheDate) {
    writeFile(companion, Plan);
    const Outcome result = run({"plan", timerPath, "--json", "--date", "2027-06-21"});
    ASSERT_EQ(result.status, 0);
    ASSERT_EQ(result.out.back(), '\n');
    const JsonRead read = readJson(result.out);
    ASSERT_TRUE(read.value) << read.error.reason;
    // Refers into read, which must outlive it.
    const JsonValue& r = *read.value->find("result");
    EXPECT_EQ(read.value->find("command")->text(), "plan");
    EXPECT_EQ(r.find("periods")->items().size(), 3u);
    EXPECT_EQ(r.find("changes")->items().size(), 4u);
    // Entry 1 is the change to the exam week on Monday 06-21, so its reminder falls on the Friday
    // before.
    EXPECT_EQ(r.find("changes")->items()[1].find("remindOn")->text(), "2027-06-18");
    const JsonValue& day = *r.find("date");
    EXPECT_EQ(day.find("runProgram")->integer(), 2);
    // From 06-21 to the return of program 1 on 06-26.
    EXPECT_EQ(day.find("nextChange")->find("days")->integer(), 5);
    // Without --ics the key is still there, holding null.
    EXPECT_EQ(read.value->find("ics")->kind(), JsonValue::Kind::Null);
}

TEST_F(PlanCommandTest, BadInputIsSaidOnceAndNothingIsWritten) {
    // In this table 64 stands for a wrong command line, 2 for a timer file that cannot be read and
    // 1 for a plan printed with a warning. Problems in reading the companion go to the error
    // stream; a period whose program has no valid timer is reported in the plan itself, so err
    // stays empty there.
    const struct {
        const char* what;
        std::vector<std::string> words;
        const char* companionText;  // nullptr: none
        int status;
        std::string err;
        // Empty means that standard output must be empty too.
        std::string outStart;
        // The default is found in any output, so a case without it checks nothing more.
        std::string outHas = "";
    } cases[] = {
        {"a date before 1900",
         {"plan", timerPath, "--date", "1899-12-31"},
         Plan,
         64,
         "timer-file：选项 --date：日期 1899-12-31 不在 1900 至 2100 年之间\n"
         "用 timer-file --help 查看用法。\n",
         ""},
        {"no such day",
         {"plan", timerPath, "--date", "2027-02-30"},
         Plan,
         64,
         "timer-file：选项 --date：2027-02-30 不是日历上的日期\n用 timer-file --help 查看用法。\n",
         ""},
        {"two files",
         {"plan", timerPath, timerPath},
         Plan,
         64,
         "timer-file：plan 需要一个定时文件\n用 timer-file --help 查看用法。\n",
         ""},
        {"no companion",
         {"plan", timerPath},
         nullptr,
         0,
         "",
         "文件：" + timerPath + "\n没有年度安排：" + companion + " 不存在\n"},
        {"a companion without a plan",
         {"plan", timerPath},
         R"({"version": 1})",
         0,
         "",
         "文件：" + timerPath + "\n年度安排：" + companion + " 中没有年度安排\n"},
        {"an end before its start",
         {"plan", timerPath},
         R"({"version": 1, "yearPlan": {"version": 1, "periods": [
           {"start": "2027-02-20", "end": "2027-07-10", "program": 1},
           {"start": "2027-07-10", "end": "2027-02-20", "program": 2}]}})",
         1,
         "警告：" + companion +
             "：yearPlan periods 第 2 项：结束日期 2027-02-20 早于开始日期 "
             "2027-07-10\n",
         "文件：" + timerPath + "\n年度安排：" + companion + "（1 个时段，0 个单日）\n"},
        {"a program with no valid timer",
         {"plan", timerPath},
         R"({"version": 1, "yearPlan": {"version": 1, "periods": [
           {"start": "2027-02-20", "end": "2027-07-10", "program": 5}]}})",
         1,
         "",
         "文件：" + timerPath + "\n年度安排：" + companion + "（1 个时段，0 个单日）\n",
         "\n警告：\n  时段 2027-02-20 至 2027-07-10：程序 5 没有有效的定时，这些日子不会响\n"},
        {"another version",
         {"plan", timerPath},
         R"({"version": 1, "yearPlan": {"version": 3}})",
         1,
         "警告：" + companion +
             "：yearPlan 版本 3 不是本程序能读的版本（1）：年度安排没有读入，"
             "原样保留\n",
         "文件：" + timerPath + "\n年度安排：" + companion +
             "（0 个时段，0 个单日）\n年度安排是本程序不能读的版本，原样保留\n"},
        {"no JSON",
         {"plan", timerPath},
         "{",
         1,
         "警告：" + companion + "：不是有效的 JSON：第 1 行第 2 列，这里应当是带引号的键\n",
         "文件：" + timerPath + "\n年度安排：" + companion + " 中没有年度安排\n"},
        {"an unreadable timer file",
         {"plan", temp.file("missing.mtf")},
         Plan,
         2,
         "错误：" + temp.file("missing.mtf") + "：文件不存在\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the previous one's companion; otherwise "no companion" would
        // still find the plan written before it. Removing a file that is not there is no error.
        std::filesystem::remove(fileSystemPath(companion));
        if (c.companionText) writeFile(companion, c.companionText);
        const Outcome result = run(c.words);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out.substr(0, c.outStart.size()), c.outStart);
        EXPECT_NE(result.out.find(c.outHas), std::string::npos) << result.out;
        // With an empty outStart the prefix comparison above holds for any output, so emptiness is
        // checked on its own.
        if (c.outStart.empty()) {
            EXPECT_EQ(result.out, "");
        }
        EXPECT_EQ(contentOf(timerPath), timerBytes);
        if (c.companionText) {
            EXPECT_EQ(contentOf(companion), c.companionText);
        }
    }
}

// A folder in the companion's place ends the command with status 2 and no output, even with
// --json, unlike a missing companion (0) or one that is not JSON (1).
TEST_F(PlanCommandTest, ACompanionThatCannotBeReadIsAnError) {
    std::filesystem::create_directory(fileSystemPath(companion));
    const Outcome result = run({"plan", timerPath, "--json"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "错误：" + companion + "：名称文件的位置是一个文件夹\n");
    EXPECT_EQ(result.out, "");
}

TEST_F(PlanCommandTest, HelpNamesTheSubcommand) {
    const Outcome result = run({"plan", "--help"});
    EXPECT_EQ(result.status, 0);
    // rfind from position 0 can match only at the very start, so this tests that the help begins
    // with the usage line.
    EXPECT_EQ(result.out.rfind("plan 文件 [--date 日期] [--ics 输出.ics] [--pdf 输出.pdf]\n", 0),
              0u);
    EXPECT_NE(run({"--help"}).out.find("  timer-file plan 文件FILE [--date YYYY-MM-DD]"),
              std::string::npos);
}

}  // namespace
