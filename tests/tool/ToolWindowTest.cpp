// The tool beside the windows: show prints what the list window's cells hold, and every
// --json output parses back as JSON with the documented shape.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TimerFiles.h"
#include "lists/ListContents.h"
#include "lists/ListWindow.h"
#include "tool/Tool.h"

namespace {

// Checks the command-line tool against the window code by building timer files in a temporary
// directory, running the tool on them in-process and comparing what it prints. One test splits the
// show output at tabs and compares it with list windows filled straight from the same schedule;
// the others read the JSON back through Qt and look up fields, counts and exit statuses. The
// helpers at the top capture output and turn both sides into rows of strings. The fixture with
// many row kinds serves two tests, so changing it shifts counts and labels in both.
constexpr std::uint8_t Mon = 0x01, Wed = 0x04, EveryDay = 0x7F;

// The inner call has four arguments and so goes to the tool's own function; this overload hides
// that name, and the ToolContext argument lets lookup find it again. The context is fixed, so
// output cannot vary with the day of the run. Error text is captured but dropped, and a caller
// that passes no status does not check it.
std::string runTool(const std::vector<std::string>& words, int* status = nullptr) {
    std::ostringstream out, err;
    const int s = runTool(words, out, err, ToolContext{"1.0.0", "2026-12-16", nullptr});
    if (status) *status = s;
    return out.str();
}

// Empty cells are kept: "a", two tabs and "b" give three cells, the middle one empty. A final
// newline adds no extra row, because getline finds nothing after it.
std::vector<std::vector<std::string>> tabCells(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::size_t from = 0;
        for (auto tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', from)) {
            cells.push_back(line.substr(from, tab - from));
            from = tab + 1;
        }
        // What follows the last tab, or the whole line if it has none, is the last cell, even when
        // empty.
        cells.push_back(line.substr(from));
        rows.push_back(cells);
    }
    return rows;
}

// The fixed five columns also pin the tool's layout: a printed row with one tab more or fewer no
// longer compares equal.
std::vector<std::vector<std::string>> windowCells(const ListWindow& window) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < window.rowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < 5; ++c) cells.push_back(window.cell(c, r));
        rows.push_back(cells);
    }
    return rows;
}

// Every kind of row the lists know, in program 2.
TimerFileContent everyKindOfRow() {
    TimerFileContent content;
    Record range = periodTimer(3, Mon | Wed, 0x07, 0x30, 0x08, 0x15);
    // Or-ing keeps the mode bits that periodTimer has already set.
    range[Field::Modes] |= ModeFlag::Range | ModeFlag::Random;
    writeWord(&range[Field::TypeArea], 5);
    writeWord(&range[Field::TypeArea + 2], 120);
    Record device = tracksTimer(4, EveryDay, 0x06, 0x00);
    device[Field::Type] = toByte(TimerType::Device);
    device[Field::Devices] = 0x06;  // bit 0 clear: two spaces after the colon
    Record segment = tracksTimer(5, Mon, 0x09, 0x00);
    segment[Field::Type] = toByte(TimerType::Segment);
    segment[Field::TypeArea] = 11;  // never runs
    Record radio = tracksTimer(6, Mon, 0x10, 0x00);
    radio[Field::Type] = toByte(TimerType::Radio);
    Record unknownType = tracksTimer(7, Mon, 0x11, 0x00);
    unknownType[Field::Type] = 9;
    Record bigTrack = tracksTimer(8, Mon, 0x12, 0x00);
    // 1234 is too large for one byte, so this row shows whether the whole word is read.
    writeWord(&bigTrack[Field::TypeArea + 2], 1234);
    // The number 42 differs from the slot, 100, where the record is put below, so output that
    // mixes up the two is caught.
    Record lastSlot = tracksTimer(42, Mon, 0x00, 0x00);
    content.put(2, 1, tracksTimer(1, Mon, 0x08, 0x00))
        .put(2, 3, range)
        .put(2, 4, device)
        .put(2, 5, segment)
        .put(2, 6, radio)
        .put(2, 7, unknownType)
        .put(2, 8, bigTrack)
        .put(2, 9, blankTimer(9))
        .put(2, 100, lastSlot);
    return content;
}

TEST(ToolBesideTheWindows, ShowPrintsExactlyTheCellsOfBothLists) {
    TempDir temp("toolwindow");
    const std::string path = temp.file("tltiming.mtf");
    const TimerFileContent content = everyKindOfRow();
    content.write(path);

    ListWindow checkList;
    Schedule schedule = content.schedule;
    Timer scratch;
    std::uint8_t program = 2;
    // Rows and analysis must come from the same schedule and program, or the marks would belong to
    // other timers than the rows.
    fillCheckList(checkList, checkListRows(schedule, scratch, program),
                  analyzeWeek(schedule, program));
    EXPECT_EQ(tabCells(runTool({"show", path, "--program", "2"})), windowCells(checkList));

    ListWindow week;
    fillRunOrder(week, analyzeWeek(content.schedule, 2));
    const auto shown = tabCells(runTool({"show", path, "--program", "2", "--week"}));
    EXPECT_EQ(shown, windowCells(week));
    // Two empty lists would also be equal, so this makes sure there was something to compare.
    EXPECT_GT(shown.size(), 10u);
}

// A failed parse is recorded with the offending text, but the caller goes on with an empty object.
// An EXPECT is used because gtest's ASSERT macros cannot return from a function that has a value
// to return.
QJsonObject parsed(const std::string& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return doc.object();
}

#ifdef _WIN32
// Names on Windows are UTF-16: none holds a byte that is no UTF-8, nor a quote.
constexpr const char* OddName = "b 一周.mtf";
constexpr const char* OddNameInJson = "b 一周.mtf";
#else
// The byte 0xFF never occurs in UTF-8, and the quote has to be escaped inside a JSON string. The
// backslash before the quote also ends the hex escape.
constexpr const char* OddName = "b\xFF\".mtf";
// This is the text after parsing: the bad byte has become four plain characters, a backslash and
// xFF, while the quote is itself again.
constexpr const char* OddNameInJson = "b\\xFF\".mtf";
#endif

TEST(ToolBesideTheWindows, JsonOfEverySubcommandParsesBack) {
    TempDir temp("tooljson");
    const std::string a = temp.file("tltiming.mtf");
    const std::string b = temp.file(OddName);
    TimerFileContent content = everyKindOfRow();
    content.runProgram(2).write(a);
    // The second file differs from the first only in the minute of slot 1, so the diff below has
    // one timer to report.
    content.put(2, 1, tracksTimer(1, Mon, 0x08, 0x05)).write(b);

    int status = -1;
    const QJsonObject check = parsed(runTool({"check", "--json", a, temp.file("none")}, &status));
    // The unreadable second file decides the status, although the first one was read and has
    // findings of its own.
    EXPECT_EQ(status, 2);
    EXPECT_EQ(check["command"].toString(), "check");
    EXPECT_EQ(check["status"].toInt(), 2);
    const QJsonArray files = check["files"].toArray();
    ASSERT_EQ(files.size(), 2);
    const QJsonObject first = files[0].toObject();
    EXPECT_TRUE(first["complete"].toBool());
    EXPECT_EQ(first["runProgram"].toInt(), 2);
    // Programs count from 1 but the array from 0, so index 1 is program 2.
    const QJsonObject program2 = first["programs"].toArray()[1].toObject();
    EXPECT_EQ(program2["program"].toInt(), 2);
    // Nine records were put in: less the type 9 and the blank one, seven are left. The segment
    // that never runs still counts as defined.
    EXPECT_EQ(program2["defined"].toInt(), 7);  // type 9 is no timer, nor is a blank one
    EXPECT_EQ(program2["blank"].toInt(), 1);
    const QJsonArray neverRun = program2["neverRun"].toArray();
    ASSERT_EQ(neverRun.size(), 1);
    EXPECT_EQ(neverRun[0].toObject()["slot"].toInt(), 5);
    EXPECT_EQ(neverRun[0].toObject()["reasons"].toArray()[0].toObject()["key"].toString(),
              "segment-outside");
    EXPECT_EQ(first["findings"].toInt(), 2);  // and timer 01 starts inside 03's period
    const QJsonObject missing = files[1].toObject();
    EXPECT_FALSE(missing["readable"].toBool());
    EXPECT_EQ(missing["error"].toObject()["key"].toString(), "missing");

    const QJsonObject show = parsed(runTool({"show", "--json", "--week", a}));
    const QJsonObject list = show["result"].toObject();
    EXPECT_EQ(list["list"].toString(), "week");
    // No program is named here, so the list is that of the file's run program, 2. Timer 42 starts
    // at 00:00 on Monday and so comes first: day 1, row 01, timer number in brackets.
    EXPECT_EQ(list["rows"].toArray()[0].toObject()["label"].toString(), "1-01 [42]");

    const QJsonObject diff = parsed(runTool({"diff", a, b, "--json"}, &status));
    EXPECT_EQ(status, 1);
    const QJsonObject result = diff["result"].toObject();
    EXPECT_EQ(result["new"].toObject()["path"].toString().toStdString(),
              temp.path() + "/" + OddNameInJson);
    EXPECT_FALSE(result["equal"].toBool());
    // Null stands for no difference: both files have the same length and the same run program.
    EXPECT_TRUE(result["length"].isNull());
    EXPECT_TRUE(result["runProgram"].isNull());
    const QJsonObject changed = result["timers"].toArray()[0].toObject();
    EXPECT_EQ(changed["change"].toString(), "changed");
    const QJsonObject field = changed["fields"].toArray()[0].toObject();
    EXPECT_EQ(field["key"].toString(), "start");
    EXPECT_EQ(field["old"].toString(), "08:00:00");
    EXPECT_EQ(field["new"].toString(), "08:05:00");

    const QJsonObject exported =
        parsed(runTool({"export", a, "--json", "--csv", temp.file("w.csv")}, &status));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(exported["written"].toBool());
    EXPECT_EQ(exported["program"].toInt(), 2);
    // Null because only a CSV was asked for.
    EXPECT_TRUE(exported["pdf"].isNull());
}

// The school week with its two mistakes: the tool's check, its JSON and the marks of both
// lists name those two and nothing else.
TEST(ToolBesideTheWindows, SchoolWeekShowsExactlyItsTwoMistakes) {
    TempDir temp("school");
    const std::string path = temp.file("tltiming.mtf");
    const TimerFileContent content = schoolWeek();
    content.write(path);

    int status = -1;
    // The totals fit together: timers 20 and 21 each lose all five weekdays, which makes the 10
    // skipped plays and the 2 timers skipped all week. Timer 21 starts at 12:10, inside the 12:00
    // to 12:40 period of timer 19.
    EXPECT_EQ(runTool({"check", path}, &status),
              "文件：" + path +
                  "\n长度 81921 字节，是完整的定时文件\n运行程序：1\n"
                  "程序 1：定义了 21 条定时；本周 100 次播放，跳过 10 次，整周都被跳过 2 条\n"
                  "  冲突：星期一至五 08:45:00 定时 04：与定时 20 同时开始：位置在前的本条优先，"
                  "定时 20 被跳过\n"
                  "  冲突：星期一至五 12:10:00 定时 21：开始时定时 19 的时段（12:00:00-12:40:00）"
                  "仍在播放，本次被跳过\n"
                  "结果：2 项发现\n");
    EXPECT_EQ(status, 1);

    const QJsonObject file =
        parsed(runTool({"check", "--json", path}))["files"].toArray()[0].toObject();
    EXPECT_EQ(file["findings"].toInt(), 2);
    const QJsonArray clashes = file["programs"].toArray()[0].toObject()["clashes"].toArray();
    ASSERT_EQ(clashes.size(), 2);
    const struct {
        const char* kind;
        int slot;
        int otherSlot;
        // The two kinds assign the slots differently. For a shared start, slot is the timer that
        // plays (4) and otherSlot the skipped one (20); for a start during another's period, slot
        // is the skipped timer (21) and otherSlot the one still playing (19).
        const char* label;
    } expected[] = {{"hides-same-start", 4, 20, "1-04 [04]"},
                    {"starts-while-running", 21, 19, "1-12 [21]"}};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject c = clashes[i].toObject();
        EXPECT_EQ(c["kind"].toString(), expected[i].kind);
        EXPECT_EQ(c["slot"].toInt(), expected[i].slot);
        EXPECT_EQ(c["otherSlot"].toInt(), expected[i].otherSlot);
        EXPECT_EQ(c["day"].toInt(), 1);  // the first of its days
        EXPECT_EQ(c["label"].toString(), expected[i].label);
        EXPECT_EQ(c["days"].toArray(), QJsonArray({1, 2, 3, 4, 5}));
        EXPECT_EQ(c["dayText"].toString(), "星期一至五");
        EXPECT_TRUE(c["certain"].toBool());
    }

    // Collects the marked rows alone, as first cell and mark name, so comparing the result also
    // proves that no other row carries a mark.
    const auto marked = [](const ListWindow& window) {
        std::vector<std::string> rows;
        for (int r = 0; r < window.rowCount(); ++r)
            if (window.rowMark(r) != Mark::None)
                rows.push_back(window.cell(0, r) + " " + markName(window.rowMark(r)));
        return rows;
    };
    ListWindow week;
    fillRunOrder(week, analyzeWeek(content.schedule, 1));
    std::vector<std::string> weekMarks;
    // Three marks on each of five days give 15, in running order. The shared start shows on timer
    // 04's row; timer 20 has no marked row of its own here.
    for (const char* day : {"1", "2", "3", "4", "5"})
        for (const char* row : {"-04 [04] 冲突", "-11 [19] 冲突", "-12 [21] 跳过"})
            weekMarks.push_back(day + std::string(row));
    EXPECT_EQ(marked(week), weekMarks);

    ListWindow checkList;
    Schedule schedule = content.schedule;
    Timer scratch;
    std::uint8_t program = 1;
    fillCheckList(checkList, checkListRows(schedule, scratch, program),
                  analyzeWeek(schedule, program));
    // Timers 04 and 19 are marked in the week but not here, since they do play; this list marks
    // the two that are skipped all week.
    EXPECT_EQ(marked(checkList), (std::vector<std::string>{"20 整周都被跳过", "21 整周都被跳过"}));
}

// A week whose Monday changes from one week to the next says so, as a clash of its own kind.
TEST(ToolBesideTheWindows, AWeekThatNeverSettlesIsAClashOfItsOwnKind) {
    TempDir temp("unsettled");
    const std::string path = temp.file("tltiming.mtf");
    unsettledWeek().write(path);
    const QJsonObject program = parsed(runTool({"check", "--json", path}))["files"]
                                    .toArray()[0]
                                    .toObject()["programs"]
                                    .toArray()[0]
                                    .toObject();
    int varies = 0;
    for (const QJsonValue& clash : program["clashes"].toArray()) {
        const QJsonObject c = clash.toObject();
        // Checked before the filter below, so clashes of other kinds in this week must be
        // uncertain too.
        EXPECT_FALSE(c["certain"].toBool()) << c["text"].toString().toStdString();
        if (c["kind"].toString() != "varies-by-week") continue;
        ++varies;
        EXPECT_EQ(c["dayText"].toString(), "星期一至日");
    }
    // The count also catches an empty clash list, with which the loop would check nothing.
    EXPECT_EQ(varies, 3);  // one per timer, every day
}

}  // namespace
