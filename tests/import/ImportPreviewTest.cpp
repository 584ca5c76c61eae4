// What the import shows before anything is applied: each source row beside the timers it
// makes with the week's marks, the rows that make nothing and why, the program's timers whose
// mark it changes; and the whole schedule from its text form, timer by timer.
#include "import/ImportPreview.h"

#include <string>
#include <vector>

#include "EditsFixture.h"
#include "import/ContentCell.h"
#include "import/ScheduleReplacement.h"
#include "import/WeekdayCell.h"
#include "import/ZoneCell.h"
#include "schedule/TimerFile.h"
#include "textform/ScheduleText.h"

namespace {

// Turns a plan into the lines a user would see and compares them as short texts. preview() reads
// the table, plans with the guessed columns and previews that plan against the same schedule, in
// this order. The table and the plan stay in the fixture, so a test can also look at the plan
// behind the lines.
class ImportPreviewTest : public EditsTest {
protected:
    ImportPreviewTest() { options.defaults = bell(); }

    ImportPreview preview(const std::string& text) {
        table = readTable(text, guessSeparator(text));
        options.layout = suggestedOptions(table).layout;
        plan = planImport(schedule, table, options);
        return previewImport(schedule, table, plan, options.program);
    }

    Table table;
    ImportOptions options;
    ImportPlan plan;
};

// Line, kind, slot, time, name, mark and note of each line, as one text per line.
std::vector<std::string> described(const std::vector<ImportPreviewLine>& lines) {
    std::vector<std::string> out;
    for (const ImportPreviewLine& l : lines) {
        // Indexed by the value of the line's kind, so the words must stay in the order of that
        // enum.
        static const char* const Kinds[] = {"skipped",    "made",     "merged",
                                            "unreadable", "existing", "changed"};
        std::string d = (l.firstOfRow ? l.line : "") + " " + Kinds[static_cast<int>(l.kind)];
        for (const std::string* part : {&l.slot, &l.time, &l.name, &l.note})
            if (!part->empty()) d += " " + *part;
        if (l.mark != Mark::None) d += " [" + markName(l.mark) + "]";
        out.push_back(d);
    }
    return out;
}

TEST_F(ImportPreviewTest, EachRowBesideTheTimersItMakes) {
    // The morning broadcast runs into the first lesson: its bell is skipped, and the radio is
    // marked for the start it now hides.
    Timer radio = periodOf(bell(7, 55), 8, 5);
    radio.type = TimerType::Radio;
    radio.tracks[0] = 0;
    radio.station = 3;
    put(1, radio);
    const ImportPreview p = preview(
        "XX中学作息时间表\t\t\t\n"
        "节次\t上课\t下课\t星期\n"
        "早读\t7:30\t7:50\t一至五\n"
        "第一节\t8:00\t8:45\t\n"
        "午休\t\t\t\n");
    // The four rings take slots 2 to 5. The bell at 8:00 falls between 7:55 and 8:05, and its days
    // come from the row above, so one line carries both the note and the mark. The ring at 8:45
    // belongs to the same row and has no line number.
    EXPECT_EQ(described(p.lines),
              (std::vector<std::string>{
                  "1 skipped 标题，不导入",
                  "2 skipped 表头",
                  "3 made 02 07:30:00 早读 上课",
                  " made 03 07:50:00 早读 下课",
                  "4 made 04 08:00:00 第一节 上课 星期沿用上一行 [整周都被跳过]",
                  " made 05 08:45:00 第一节 下课",
                  "5 unreadable 没有开始时间",
                  " existing 01 07:55:00-08:05:00 导入后标记改变 [冲突]",
              }));
    const ImportPreviewLine& first = p.lines[2];
    EXPECT_EQ(first.cells, "早读 | 7:30 | 7:50 | 一至五");
    EXPECT_EQ(first.days, "1-2-3-4-5- - ");
    // rfind with position 0 can match at the very start alone, which makes this a test for the
    // prefix.
    EXPECT_EQ(first.content.rfind("内存曲目", 0), 0u) << first.content;
    EXPECT_FALSE(p.lines[4].explanations.empty()) << "the skipped bell says why";
    EXPECT_EQ(p.freeSlots, 99 - 5);
    EXPECT_TRUE(isEmptyRecord(schedule.record(1, 2))) << "previewing changes nothing";
}

TEST_F(ImportPreviewTest, ARowMergedIntoAnEarlierOnesTimerSaysWhich) {
    const ImportPreview p = preview("星期\t时间\t名称\n周一\t8:00\t升旗\n周五\t8:00\t升旗\n");
    EXPECT_EQ(
        described(p.lines),
        (std::vector<std::string>{"1 skipped 表头", "2 made 01 08:00:00 升旗",
                                  "3 merged 01 08:00:00 与第 2 行合并为定时 01：只有星期不同"}));
    EXPECT_EQ(p.lines[2].days, "1- - - -5- - ") << "the merged timer's days";
    EXPECT_TRUE(p.lines[2].name.empty()) << "the name is given once, with the timer";
}

// A name the companion file cannot keep is said before the import, which makes the timer all
// the same.
TEST_F(ImportPreviewTest, ANameTooLongForTheCompanionIsSaid) {
    const std::string longName(101, 'x');
    const ImportPreview p = preview("名称\t开始\n" + longName + "\t8:00\n");
    ASSERT_EQ(p.lines.size(), 2u);
    EXPECT_EQ(p.lines[1].kind, LineKind::Made);
    EXPECT_EQ(p.lines[1].note, "名称太长（101 个字符，最多 100 个），不会保存这个名称");
}

TEST_F(ImportPreviewTest, ARefusedPlanShowsTheRowsWithoutTimers) {
    // One slot is left and two are needed. The rows are still shown as made, but without slot or
    // time, because the refused plan has no timers to show.
    fill(1, 98);
    const ImportPreview p = preview("开始\n8:00\n9:00\n");
    ASSERT_TRUE(plan.edit.refused());
    EXPECT_EQ(described(p.lines), (std::vector<std::string>{"1 skipped 表头", "2 made", "3 made"}));
    EXPECT_EQ(p.freeSlots, 1);
}

// A day fraction and the weekday column's own words, as a spreadsheet saves them.
TEST_F(ImportPreviewTest, CellsAreShownAsTheTableHasThem) {
    // Empty cells at the end are dropped, and the line end inside the third cell becomes a space,
    // which keeps the row on one line.
    const TableRow row{7, {"第一节", "0.3333", "一至五\n", "", ""}};
    EXPECT_EQ(rowCellsText(row), "第一节 | 0.3333 | 一至五 ");
}

// The cells the import window starts its default boxes with read back as what they say.
TEST(ImportCellTexts, ReadBackAsWhatTheySay) {
    Timer tracks;
    tracks.type = TimerType::Tracks;
    tracks.tracks[0] = 5;
    // Leaves a 0 between 5 and 12. The text keeps that zero as 5、0、12, while the zeros after the
    // last track are left off.
    tracks.tracks[2] = 12;
    // The copy still has its track list, yet the text speaks of 10-30 alone: with the range bit
    // set, the list is not what the cell shows.
    Timer range = tracks;
    range.modes = ModeFlag::Range | ModeFlag::Random;
    range.firstTrack = 10;
    range.lastTrack = 30;
    Timer segment;
    segment.type = TimerType::Segment;
    segment.segment = 2;
    Timer radio;
    radio.type = TimerType::Radio;
    radio.station = 5;
    Timer device;
    device.type = TimerType::Device;
    const struct {
        Timer timer;
        const char* text;
    } cases[] = {{tracks, "曲目 5、0、12"},
                 {range, "曲目 10-30 随机"},
                 {segment, "录音段落 2"},
                 {radio, "电台 5"},
                 {device, "外部设备"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(contentCellText(c.timer), c.text);
        const Parsed<Content> back = parseContentCell(c.text);
        ASSERT_TRUE(back) << back.problem;
        Timer made;
        // Passes on just the period bit. Range and random must come back out of the parsed text,
        // or the second text would lack them.
        made.modes = c.timer.modes & ModeFlag::Period;
        applyContent(*back.value, made);
        EXPECT_EQ(contentCellText(made), c.text);
    }
    Timer nothing;
    nothing.type = TimerType::Tracks;
    EXPECT_EQ(contentCellText(nothing), "") << "a blank timer plays nothing a cell could say";

    for (const std::uint8_t days : {0x1F, 0x7F, 0x45, 0x60, 0x01}) {
        SCOPED_TRACE(weekdayCellText(days));
        EXPECT_EQ(parseWeekdayCell(weekdayCellText(days)).value, days);
    }
    // Bit 0 is day 1, so 0x45, with bits 0, 2 and 6 set, reads 1,3,7.
    EXPECT_EQ(weekdayCellText(0x45), "1,3,7");
    // The six zones of 0x3F together get a word of their own, and 0x00 has to come back as no
    // zones, not as a refused cell.
    for (const std::uint16_t zones : {0x3F, 0x05, 0x00, 0x20}) {
        SCOPED_TRACE(zoneCellText(zones));
        EXPECT_EQ(parseZoneCell(zoneCellText(zones)).value, zones);
    }
    EXPECT_EQ(zoneCellText(0x3F), "全部");
}

class ScheduleReplacementTest : public EditsTest {
protected:
    // The text timer-file dump writes of the file the schedule would be saved as.
    static std::string textOf(const Schedule& s) {
        // The view below borrows these bytes, so they need a name that lives until scheduleText
        // has returned.
        const std::vector<std::uint8_t> bytes = newTimerFileBytes(s);
        return scheduleText(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
};

TEST_F(ScheduleReplacementTest, TheTextsScheduleIsTheOneItWasWrittenOf) {
    put(5, bell(8, 0));
    put(7, periodOf(bell(9, 0), 9, 30), 3);
    schedule.setRunProgram(3);
    const std::string text = textOf(schedule);
    EXPECT_TRUE(looksLikeScheduleText(text));
    // A byte-order mark and blanks before the brace must not hide the form. An empty {} is enough
    // to pass, although it holds no schedule.
    EXPECT_TRUE(looksLikeScheduleText("\xEF\xBB\xBF \r\n{}"));
    EXPECT_FALSE(looksLikeScheduleText("节次\t上课\n第一节\t8:00\n"));
    EXPECT_FALSE(looksLikeScheduleText(""));
    const ScheduleFromText read = scheduleFromText("\xEF\xBB\xBF" + text);
    ASSERT_TRUE(read.ok()) << read.error.reason;
    EXPECT_TRUE(read.schedule == schedule);
}

TEST_F(ScheduleReplacementTest, ARefusedTextSaysWhere) {
    const ScheduleFromText read = scheduleFromText(
        "{\n  \"format\": \"timer-file\",\n  \"version\": 1,\n  \"colour\": 2\n}\n");
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.error.line, 4);
    EXPECT_GT(read.error.column, 0);
    EXPECT_FALSE(read.error.reason.empty());
}

TEST_F(ScheduleReplacementTest, ShowsEveryTimerItAddsRemovesOrChanges) {
    put(1, bell(8, 0));
    put(2, bell(9, 0));
    Schedule replacement = schedule;
    // Writes to the copy alone, so schedule remains the old side of the comparison. The number is
    // set here because a timer carries the number of the slot it is stored in.
    const auto store = [&replacement](int program, int slot, Timer t) {
        t.number = static_cast<std::uint8_t>(slot);
        auto p = static_cast<std::uint8_t>(program);
        storeTimer(t, replacement, p, slot);
    };
    store(1, 1, bell(8, 30));
    // A blank timer stored over slot 2 counts as a removal, even though store gives it the number
    // 2.
    Timer removed;
    store(1, 2, removed);
    store(2, 4, bell(8, 0));
    store(2, 5, bell(8, 0));
    replacement.setRunProgram(2);

    const Replacement r = previewReplacement(schedule, replacement);
    EXPECT_TRUE(r.changes);
    EXPECT_EQ(r.summary, "新增 2 条定时，删除 1 条定时，修改 1 条定时；运行程序 1 → 2");
    // The four lines share the changed kind; added and removed ones are told apart by their cells.
    // The number in front is the program, and the removed timer shows its old time, 09:00.
    EXPECT_EQ(described(r.lines),
              (std::vector<std::string>{"1 changed 01 08:30:00 开始时间 08:00:00 → 08:30:00",
                                        "1 changed 02 09:00:00", "2 changed 04 08:00:00 [冲突]",
                                        "2 changed 05 08:00:00 [整周都被跳过]"}));
    EXPECT_EQ(r.lines[1].cells, "删除");
    EXPECT_EQ(r.lines[1].mark, Mark::None) << "a removed timer has no week";
    EXPECT_EQ(r.lines[2].cells, "新增");

    const Replacement same = previewReplacement(schedule, schedule);
    EXPECT_FALSE(same.changes);
    EXPECT_TRUE(same.lines.empty());
}

}  // namespace
