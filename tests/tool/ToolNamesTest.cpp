// The tool where a timer file has a companion: show's name column and each row's sentence, check
// and diff naming timers by name and number, diff of the names, a stale name said, a damaged
// companion said once with the output going on without names, and --no-names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TimerFiles.h"
#include "names/CompanionFile.h"
#include "platform/JsonValue.h"
#include "tool/CompanionLookup.h"
#include "tool/Tool.h"

namespace {

// Bit 0 of a weekday mask is Monday, so 0x1F sets bits 0 to 4, which the lists print as
// "1-2-3-4-5- - ".
constexpr std::uint8_t Mon = 0x01, Weekdays = 0x1F;

// What one run left behind. The two streams are kept apart so that a test can demand a warning on
// one and unchanged output on the other.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes exactly as given on every platform. The temporary stream closes at
// the end of the statement, so the text is on disk before the next line runs.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(fileSystemPath(path), std::ios::binary) << text;
}

class ToolNames : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on to build file
    // names from an empty folder path.
    void SetUp() override { ASSERT_FALSE(temp.path().empty()); }

    // Runs the tool inside the test process. The fixed context keeps the output the same on every
    // machine, and the calls go in by address, so the tool uses the fixture's own table.
    Outcome run(const std::vector<std::string>& words) {
        std::ostringstream out, err;
        const ToolContext context{"9.8.7", "2026-12-16", nullptr, &calls};
        const int status = runTool(words, out, err, context);
        return {status, out.str(), err.str()};
    }

    // Program 1: a bell at 08:00 and one at 08:45, and timer 3 on no day, which never runs.
    static TimerFileContent bells() {
        // Hours and minutes are written as they read in hex: 0x08, 0x45 is listed as 08:45:00.
        // Slot 4 and the rest stay undefined, which the list tests rely on.
        return TimerFileContent{}
            .put(1, 1, tracksTimer(1, Weekdays, 0x08, 0x00))
            .put(1, 2, tracksTimer(2, Weekdays, 0x08, 0x45))
            .put(1, 3, tracksTimer(3, 0, 0x09, 0x00));
    }
    // Timers 1 and 3 named for what they hold, timer 2 for a record it no longer holds; track
    // 1 and the program named too.
    static Names namesOf(const TimerFileContent& content) {
        // The fingerprint stored with a timer's name is what later tells whether the name still
        // fits its record; program and track names carry none and so are never expected to be
        // stale.
        const Schedule& s = content.schedule;
        Names names;
        names.set(programKey(1), {"上课周", "", std::nullopt, {}});
        names.set(timerKey(1, 1), {"第一节 上课", "", recordFingerprint(s.record(1, 1)), {}});
        // Takes the fingerprint of timer 1 for the name of timer 2. The records differ in their
        // start time, so this name must come out as possibly outdated.
        names.set(timerKey(1, 2), {"第一节 下课", "", recordFingerprint(s.record(1, 1)), {}});
        names.set(timerKey(1, 3), {"周会", "", recordFingerprint(s.record(1, 3)), {}});
        names.set(trackKey(1), {"上课铃", "", std::nullopt, {}});
        return names;
    }
    std::string timerFile(const std::string& name, const TimerFileContent& content) {
        const std::string path = temp.file(name);
        content.write(path);
        return path;
    }
    // The names need not have been made from the same content: the diff test passes names of an
    // older week to get a stale one.
    std::string namedFile(const std::string& name, const TimerFileContent& content,
                          const Names& names) {
        const std::string path = timerFile(name, content);
        writeText(companionPath(path), namesText(names));
        return path;
    }

    SystemCalls calls = realSystemCalls();
    TempDir temp{"toolnames"};
};

// The content cell that tracksTimer's records give: ten track positions with only the first
// filled, then the play order.
const std::string Bell = "内存曲目: 001 000 000 000 000 000 000 000 000 000 顺序播放";

TEST_F(ToolNames, ShowAddsTheNameColumnAndSaysAStaleName) {
    const std::string path = namedFile("tltiming.mtf", bells(), namesOf(bells()));
    // A stale name is said in its row only: the status stays 0 and nothing goes to standard error.
    const Outcome list = run({"show", path});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.err, "");
    // With names there are six cells and so five tabs in a row. The undefined slot 4 keeps all its
    // tabs, with the name cell empty, so the columns stay aligned for a reader that splits on
    // tabs.
    const std::string head =
        "01\t" + Bell + "\t08:00:00\t1-2-3-4-5- - \t1-2-3-4-5-6\t第一节 上课\n" + "02\t" + Bell +
        "\t08:45:00\t1-2-3-4-5- - \t1-2-3-4-5-6\t第一节 下课（名称可能已过时）\n" + "03\t" + Bell +
        "\t09:00:00\t - - - - - - \t1-2-3-4-5-6\t周会\n" + "04\t尚未定义\t\t\t\t\n";
    EXPECT_EQ(list.out.substr(0, head.size()), head);
    // One line for each slot, whether it is defined or not.
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), TimersPerProgram);

    const Outcome week = run({"show", "--week", path});
    // Compares the first line with its line end. "1-01 [01]" is day 1, first play of that day,
    // slot 01.
    EXPECT_EQ(week.out.substr(0, week.out.find('\n') + 1),
              "1-01 [01]\t" + Bell + "\t08:00:00\t1-2-3-4-5- - \t1-2-3-4-5-6\t第一节 上课\n");

    // Without names, and without a companion, the list is what it always was.
    const Outcome without = run({"show", "--no-names", path});
    const std::string plain = timerFile("plain.mtf", bells());
    // The option must give the very output of a file without a companion: the column is gone, not
    // merely empty, and the line ends after the zones.
    EXPECT_EQ(without.out, run({"show", plain}).out);
    EXPECT_EQ(without.out.substr(0, without.out.find('\n') + 1),
              "01\t" + Bell + "\t08:00:00\t1-2-3-4-5- - \t1-2-3-4-5-6\n");
}

TEST_F(ToolNames, ShowJsonGivesEachRowItsNameAndSentence) {
    const std::string path = namedFile("tltiming.mtf", bells(), namesOf(bells()));
    const Outcome shown = run({"show", "--json", path});
    const JsonRead json = readJson(shown.out);
    // Stops the test before the value is dereferenced, and prints the output that could not be
    // parsed.
    ASSERT_TRUE(json.value) << shown.out;
    // A reference into the parsed value, so json has to stay in scope for as long as result and
    // rows are used.
    const JsonValue& result = *json.value->find("result");
    EXPECT_EQ(result.find("names")->find("state")->text(), "read");
    EXPECT_EQ(result.find("names")->find("path")->text(), companionPath(path));
    const JsonValue::Items& rows = result.find("rows")->items();
    ASSERT_EQ(rows.size(), 99u);
    EXPECT_EQ(rows[0].find("name")->text(), "第一节 上课");
    EXPECT_FALSE(rows[0].find("nameStale")->boolValue());
    // The sentence joins the days, the start time, the timer's name, the content with the track's
    // name in brackets, and the zones. The track's name comes from its own key, not from the
    // timer's.
    EXPECT_EQ(rows[0].find("summary")->text(),
              "星期一至五 08:00 第一节 上课：内存曲目 001（上课铃） → 分区 1、2、3、4、5、6");
    EXPECT_TRUE(rows[1].find("nameStale")->boolValue());
    // A timer on no day still gets its sentence, with the reason it will not run at the end.
    EXPECT_EQ(rows[2].find("summary")->text(),
              "没有选择星期 09:00 周会：内存曲目 001（上课铃） → 分区 1、2、3、4、5、6"
              "（不会运行：没有选择星期）");
    // For an undefined slot the keys are present with the value null. That differs from --no-names
    // below, where the key is absent and find gives nullptr.
    EXPECT_EQ(rows[3].find("name")->kind(), JsonValue::Kind::Null);
    EXPECT_EQ(rows[3].find("summary")->kind(), JsonValue::Kind::Null);

    // Without names the sentence stays; the name keys come with names only.
    const Outcome plain = run({"show", "--json", "--no-names", path});
    // Held by value, because the result of readJson ends with this statement; the references below
    // point into this copy.
    const JsonValue unnamed = *readJson(plain.out).value;
    const JsonValue& first = unnamed.find("result")->find("rows")->items()[0];
    EXPECT_EQ(first.find("name"), nullptr);
    // Both names are gone from the sentence, the timer's and the track's.
    EXPECT_EQ(first.find("summary")->text(),
              "星期一至五 08:00：内存曲目 001 → 分区 1、2、3、4、5、6");
    EXPECT_EQ(unnamed.find("result")->find("names")->kind(), JsonValue::Kind::Null);
}

TEST_F(ToolNames, CheckNamesTimersByNameAndNumber) {
    TimerFileContent content = bells();
    content.put(1, 4, tracksTimer(4, Weekdays, 0x08, 0x00));  // hidden behind timer 1
    const std::string path = namedFile("tltiming.mtf", content, namesOf(content));
    const Outcome checked = run({"check", path});
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.err, "");
    // Timers 1 and 2 on five days make the 10 plays, and timer 4 behind timer 1 the 5 skipped
    // ones, so it is also the one skipped all week. The two findings are timer 3 and the clash,
    // which is one line for all five days; the stale name of timer 2 is not counted as a finding.
    EXPECT_EQ(
        checked.out,
        "文件：" + path + "\n名称文件：" + companionPath(path) +
            "，3 条定时有名称，其中 1 条名称可能已过时\n"
            "长度 81921 字节，是完整的定时文件\n运行程序：1\n"
            "程序 1：定义了 4 条定时；本周 10 次播放，跳过 5 次，无效定时 1 条，"
            "整周都被跳过 1 条\n"
            "  无效：定时 03“周会”：没有选择星期\n"
            "  冲突：星期一至五 08:00:00 定时 01“第一节 上课”：与定时 04 同时开始：位置在前的本条"
            "优先，定时 04 被跳过\n"
            "结果：2 项发现\n");

    const JsonValue json = *readJson(run({"check", "--json", path}).out).value;
    const JsonValue& file = json.find("files")->items()[0];
    EXPECT_EQ(file.find("names")->find("state")->text(), "read");
    const JsonValue& program = file.find("programs")->items()[0];
    const JsonValue& neverRun = program.find("neverRun")->items()[0];
    EXPECT_EQ(neverRun.find("name")->text(), "定时 03") << "the key it always had";
    // In the neverRun entries "name" already holds the numbered label, so the given name has a key
    // of its own. The clash entries below carry the given name under "name".
    EXPECT_EQ(neverRun.find("timerName")->text(), "周会");
    EXPECT_EQ(program.find("clashes")->items()[0].find("name")->text(), "第一节 上课");

    const Outcome plain = run({"check", "--no-names", path});
    // The word appears nowhere, so the line naming the companion is gone as well as the names
    // themselves.
    EXPECT_EQ(plain.out.find("名称"), std::string::npos);
    EXPECT_NE(plain.out.find("  无效：定时 03：没有选择星期\n"), std::string::npos);
    const JsonValue unnamed = *readJson(run({"check", "--json", "--no-names", path}).out).value;
    const JsonValue& unnamedProgram =
        unnamed.find("files")->items()[0].find("programs")->items()[0];
    EXPECT_EQ(unnamedProgram.find("neverRun")->items()[0].find("timerName"), nullptr);
}

// Not read whole, the companion names nothing: one warning on standard error, the output as
// without names.
TEST_F(ToolNames, ADamagedOrUnreadableCompanionIsSaidOnceAndTheOutputGoesOn) {
    const struct {
        const char* what;
        std::string companion;  // empty: a folder in its place
        // The words expected between the companion's path and the closing remark. In the first row
        // the text is 11 characters long, so its unexpected end is reported at column 12. The
        // third row has a good entry before the bad one, to show that one bad entry discards all
        // the names.
        std::string problem;
    } rows[] = {
        {"not JSON", "{\"format\": ", "不是有效的 JSON：第 1 行第 12 列，文本在这里意外结束"},
        {"another version", R"({"format": "timer-names", "version": 2})",
         "版本 2 不是本程序能读的版本（1）"},
        {"a slot that cannot exist",
         R"({"format": "timer-names", "version": 1, "timers": [{"program": 1, "slot": 1, "name": "好"},)"
         R"( {"program": 9, "slot": 5, "name": "坏"}]})",
         "timers 第 2 项（程序 9 定时 05）：没有这个编号"},
        {"a folder", "", "名称文件的位置是一个文件夹"},
    };
    const std::string plain = timerFile("plain.mtf", bells());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // A new folder for every row lets each file have the same name without meeting the
        // companion, or the folder in its place, of the row before.
        TempDir folder("damaged");
        const std::string path = folder.file("tltiming.mtf");
        bells().write(path);
        const std::string companion = companionPath(path);
        if (r.companion.empty())
            std::filesystem::create_directory(fileSystemPath(companion));
        else
            writeText(companion, r.companion);
        const std::string warning = "警告：" + companion + "：" + r.problem + "；不显示名称\n";
        for (const char* command : {"show", "check", "dump"}) {
            SCOPED_TRACE(command);
            const Outcome result = run({command, path});
            // Compared whole, so a second copy of the warning would fail the test too.
            EXPECT_EQ(result.err, warning);
            // The name from the valid first entry of the third row must not slip out.
            EXPECT_EQ(result.out.find("好"), std::string::npos);
        }
        EXPECT_EQ(run({"show", path}).out, run({"show", plain}).out);
        // The plain side has no companion, which by itself would count as no names and make the
        // other's names new. Since the other side is damaged, names are left out of the comparison
        // and the status is 0.
        const Outcome diffed = run({"diff", plain, path});
        EXPECT_EQ(diffed.err, warning);
        EXPECT_EQ(diffed.out, "两个定时文件相同\n") << "no names compared with a damaged side";
        EXPECT_EQ(diffed.status, 0);
        // The row with a folder has no bytes to compare.
        if (!r.companion.empty()) {
            std::ifstream kept(fileSystemPath(companion), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), r.companion)
                << "kept as it was";
        }
    }
}

TEST_F(ToolNames, DiffSaysWhatChangedOfTheNames) {
    const TimerFileContent before = bells();
    TimerFileContent after = bells();
    after.put(1, 1, tracksTimer(1, Weekdays, 0x08, 0x05));
    const Names namesBefore = namesOf(before);
    Names namesAfter = namesBefore;  // copied along with the file, as a user would
    // The rename keeps the old fingerprint, and timer 3 has not changed, so the new name is not
    // stale.
    namesAfter.set(timerKey(1, 3),
                   {"周一例会", "", namesBefore.find(timerKey(1, 3))->fingerprint, {}});
    namesAfter.set(trackKey(12), {"眼保健操", "", std::nullopt, {}});
    const std::string a = namedFile("old.mtf", before, namesBefore);
    const std::string b = namedFile("new.mtf", after, namesAfter);
    const Outcome diffed = run({"diff", a, b});
    EXPECT_EQ(diffed.status, 1);
    EXPECT_EQ(diffed.err, "");
    // Timer 1 moved to 08:05 while its copied name still has the fingerprint of 08:00, hence the
    // remark. Timer 2's name is stale in both files but the same, so it gets no line.
    EXPECT_EQ(diffed.out,
              "程序 1，定时 01“第一节 上课”（名称可能已过时）：开始时间 08:00:00 → 08:05:00\n"
              "程序 1，定时 03：名称 “周会” → “周一例会”\n"
              "曲目 012：名称 无 → “眼保健操”\n");

    const JsonValue json = *readJson(run({"diff", "--json", a, b}).out).value;
    const JsonValue& result = *json.find("result");
    EXPECT_FALSE(result.find("equal")->boolValue());
    EXPECT_FALSE(result.find("namesEqual")->boolValue());
    EXPECT_EQ(result.find("timers")->items()[0].find("name")->text(), "第一节 上课");
    EXPECT_TRUE(result.find("timers")->items()[0].find("nameStale")->boolValue());
    const JsonValue::Items& names = result.find("names")->items();
    ASSERT_EQ(names.size(), 2u);
    // The whole entry is pinned, with the order of its keys.
    EXPECT_EQ(jsonText(names[0], 0),
              R"({"kind": "timer", "program": 1, "slot": 3, "field": "name", "old": "周会", )"
              R"("new": "周一例会", "text": "程序 1 定时 03：名称 “周会” → “周一例会”"})"
              "\n");
    EXPECT_EQ(names[1].find("kind")->text(), "track");
    // A null old value marks a name that was added.
    EXPECT_EQ(names[1].find("old")->kind(), JsonValue::Kind::Null);

    // Only the names differ: the files are the same, the names are not.
    const std::string c = namedFile("same.mtf", before, namesAfter);
    // The timers are equal, but changed names alone are enough for status 1; with --no-names the
    // same pair gives 0.
    const Outcome onlyNames = run({"diff", a, c});
    EXPECT_EQ(onlyNames.status, 1);
    EXPECT_EQ(onlyNames.out,
              "两个定时文件相同\n程序 1，定时 03：名称 “周会” → “周一例会”\n"
              "曲目 012：名称 无 → “眼保健操”\n");
    const Outcome ignored = run({"diff", "--no-names", a, c});
    EXPECT_EQ(ignored.status, 0);
    EXPECT_EQ(ignored.out, "两个定时文件相同\n");
    // A file without a companion has no names: all of the other's are new.
    const std::string unnamed = timerFile("unnamed.mtf", before);
    // Unlike a damaged companion, a missing one is compared, as an empty set of names.
    const Outcome fromNone = run({"diff", unnamed, a});
    EXPECT_EQ(fromNone.status, 1);
    EXPECT_NE(fromNone.out.find("程序 1：名称 无 → “上课周”\n"), std::string::npos) << fromNone.out;
}

// Many files of one folder are checked from one listing of it: the companions it shows are
// read, the others not looked for.
TEST_F(ToolNames, CheckOfManyFilesFindsEachCompanionFromOneListing) {
    std::vector<std::string> words{"check"};
    for (int i = 1; i <= 10; ++i)
        words.push_back(timerFile("f" + std::to_string(i) + ".mtf", bells()));
    // The command stands at index 0, so words[3] is f3.mtf and words[10] is f10.mtf.
    writeText(companionPath(words[3]), namesText(namesOf(bells())));
    writeText(companionPath(words[10]), namesText(namesOf(bells())));
    const Outcome checked = run(words);
    EXPECT_EQ(checked.err, "");
    // Counts how often a text occurs in the output, moving on by one byte after each match.
    const auto count = [&](const std::string& part) {
        std::size_t n = 0;
        for (auto at = checked.out.find(part); at != std::string::npos;
             at = checked.out.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("名称文件："), 2u);
    EXPECT_NE(checked.out.find("名称文件：" + companionPath(words[3])), std::string::npos);
    EXPECT_NE(checked.out.find("名称文件：" + companionPath(words[10])), std::string::npos);

    // Without the command each index drops by one: f3.mtf is now 2, f4.mtf 3 and f10.mtf 9, and
    // the two names added below are 10 and 11.
    std::vector<std::string> files(words.begin() + 1, words.end());
    const std::string chinese = timerFile("上课.mtf", bells());
    files.push_back(chinese);
    files.push_back("elsewhere/x.mtf");
    const CompanionLookup lookup(files);
    EXPECT_TRUE(lookup.mayExist(2));
    EXPECT_FALSE(lookup.mayExist(3));
    EXPECT_TRUE(lookup.mayExist(9));
    EXPECT_TRUE(lookup.mayExist(10)) << "beyond ASCII, looked for";
    EXPECT_TRUE(lookup.mayExist(11)) << "a folder not listed";
    // In any case of letters, as FAT and Windows find a name.
    writeText(temp.file("F4.NAMES.JSON"), "");
    // The companion of f4.mtf, written in capitals and empty: the lookup goes by the name alone. A
    // new lookup is built because the file did not exist when the first one was.
    EXPECT_TRUE(CompanionLookup(files).mayExist(3));
    // A few files are looked for one by one.
    EXPECT_TRUE(CompanionLookup({files[3], files[4]}).mayExist(0));
    // A folder without companions answers for all its files at once.
    TempDir bare("bare");
    std::vector<std::string> unnamed;
    for (int i = 1; i <= 8; ++i) {
        unnamed.push_back(bare.file("u" + std::to_string(i) + ".mtf"));
        bells().write(unnamed.back());
    }
    const CompanionLookup none(unnamed);
    for (std::size_t i = 0; i < unnamed.size(); ++i) EXPECT_FALSE(none.mayExist(i)) << i;
}

}  // namespace
