// A table imported as a plan: the timers each row makes, the rows that cannot be read and why,
// the slots they go into, and nothing changed until the plan is applied.
#include "import/ImportPlan.h"

#include <string>
#include <vector>

#include "EditsFixture.h"
#include "edits/Preview.h"

namespace {

// Reads a small table written as text, plans its import and checks the timers, rows and messages
// of the plan. The options live in the fixture, so a test sets them and then calls plan(), which
// keeps the table it read. To see the same rows under another option, a test changes that option
// and hands the kept table to planImport again. Planning takes the schedule as input; applyPlan is
// the separate step that writes to it.
class ImportTest : public EditsTest {
protected:
    ImportTest() { options.defaults = bell(); }

    // Takes just the layout from the suggested options. Copying them whole would overwrite the
    // defaults, placement or two-times choice a test has set before the call.
    ImportPlan plan(const std::string& text) {
        table = readTable(text, guessSeparator(text));
        const ImportOptions guessed = suggestedOptions(table);
        options.layout = guessed.layout;
        return planImport(schedule, table, options);
    }

    static std::vector<std::string> namesOf(const ImportPlan& p) {
        std::vector<std::string> names;
        for (const ImportedTimer& t : p.timers) names.push_back(t.name);
        return names;
    }

    Table table;
    ImportOptions options;
};

const char* const SchoolMorning =
    "XX中学作息时间表\t\t\n"
    "节次\t上课时间\t下课时间\n"
    "早读\t7:30\t7:50\n"
    "第一节\t8:00\t8:45\n"
    "第二节\t8:55\t9:40\n"
    "课间操\t\t\n"
    "第三节\t10:10\t10:55\n";

TEST_F(ImportTest, ASchoolsTimetableRingsAtEachStartAndEnd) {
    const ImportPlan p = plan(SchoolMorning);
    ASSERT_FALSE(p.edit.refused()) << p.edit.refusal;
    EXPECT_EQ(startsOf(p.edit),
              (std::vector<std::string>{"07:30:00", "07:50:00", "08:00:00", "08:45:00", "08:55:00",
                                        "09:40:00", "10:10:00", "10:55:00"}));
    EXPECT_EQ(slotsOf(p.edit), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(namesOf(p), (std::vector<std::string>{"早读 上课", "早读 下课", "第一节 上课",
                                                    "第一节 下课", "第二节 上课", "第二节 下课",
                                                    "第三节 上课", "第三节 下课"}));
    EXPECT_EQ(p.edit.stepName, "导入定时（8 条）");
    // The table has no column for days, content, zones or devices, so these values come from the
    // default bell. The number inside a timer has to equal the slot it goes into.
    for (const TimerWrite& w : p.edit.writes) {
        EXPECT_EQ(w.timer.number, w.slot);
        EXPECT_EQ(w.timer.modes, 0) << "a moment";
        EXPECT_EQ(w.timer.tracks[0], 1);
        EXPECT_EQ(w.timer.weekDays, MonToFri);
        EXPECT_EQ(w.timer.zones[0], 0x0F);
        EXPECT_EQ(w.timer.devices, AllDevices);
    }

    ASSERT_EQ(p.rows.size(), 7u);
    EXPECT_EQ(p.rows[0].status, RowStatus::Title);
    EXPECT_EQ(p.rows[1].status, RowStatus::Header);
    EXPECT_EQ(p.rows[3].status, RowStatus::Read);
    EXPECT_EQ(p.rows[3].line, 4);
    EXPECT_EQ(p.rows[3].timers, (std::vector<int>{2, 3}));
    EXPECT_EQ(p.rows[5].status, RowStatus::Unreadable);
    EXPECT_EQ(p.rows[5].problems, std::vector<std::string>{"没有开始时间"});
    EXPECT_TRUE(p.rows[5].timers.empty());
    EXPECT_EQ(importSummary(p), "读取 4 行，生成 8 个定时；1 行无法读取");

    const Schedule before = schedule;
    EXPECT_TRUE(schedule == before) << "planning changes nothing";
    applyPlan(p.edit, schedule);
    EXPECT_EQ(start(at(3)), "08:00:00");
    EXPECT_EQ(at(3).number, 3);
}

// The same table saved by a spreadsheet on a Chinese desktop: GBK, commas, quotes.
TEST_F(ImportTest, AGbkCsvFileReadsAsThePastedCells) {
    const std::string gbk =
        "\"\xBD\xDA\xB4\xCE\",\"\xC9\xCF\xBF\xCE\",\"\xCF\xC2\xBF\xCE\"\r\n"  // 节次,上课,下课
        "\"\xB5\xDA\xD2\xBB\xBD\xDA\",\"8:00\",\"8:45\"\r\n";                 // 第一节
    const DecodedText text = decodeText(gbk, TextEncoding::Detect);
    ASSERT_TRUE(text.ok()) << text.problem;
    const ImportPlan p = plan(text.text);
    EXPECT_EQ(namesOf(p), (std::vector<std::string>{"第一节 上课", "第一节 下课"}));
    EXPECT_EQ(startsOf(p.edit), (std::vector<std::string>{"08:00:00", "08:45:00"}));
}

// Each row that cannot be read says why; the others still make their timers.
TEST_F(ImportTest, NamesTheProblemOfEachRow) {
    // Rows a to i have one bad point each, and a list with exactly one message shows that it
    // brings no further problems with it. Row h ends when it starts; row i gives two ends, 8:40
    // inside the start cell and 8:45 in its own column.
    const ImportPlan p = plan(
        "名称\t开始\t结束\t星期\t内容\t分区\n"
        "a\t午休\t\t一至五\t1\t1\n"
        "b\t25:00\t\t一至五\t1\t1\n"
        "c\t8:00\t8:60\t一至五\t1\t1\n"
        "d\t8:00\t\t星期八\t1\t1\n"
        "e\t8:00\t\t一至五\t上课铃\t1\n"
        "f\t8:00\t\t一至五\t1\t9\n"
        "g\t8:00\t\t一至五\t电台 5\t1\n"
        "h\t8:00\t8:00\t一至五\t1\t1\n"
        "i\t8:00-8:40\t8:45\t一至五\t1\t1\n"
        "\t\t\t\t\t\n"
        "ok\t9:00\t\t一至五\t1\t1\n");
    // Indexed like p.rows. The loop below starts at 1, because the empty entry of the header would
    // otherwise ask for a row that was read; the blank row 10 is told from the good row 11 by its
    // status.
    const std::vector<std::vector<std::string>> problems = {
        {},
        {"开始时间：“午休”不是时间"},
        {"开始时间：“25:00”超过了 23:59"},
        {"结束时间：“8:60”的分钟超过了 59"},
        {"星期：“星期八”不是星期几"},
        {"播放内容：“上课铃”说不清播放什么：请写曲目号、录音段落、电台或外部设备"},
        {"分区：“9”：只有分区 1 至 6"},
        {"收音机需要结束时间"},
        {"结束时间与开始时间相同"},
        {"开始时间一格里的结束时间 08:40:00 与结束时间 08:45:00 不同"},
        {},
        {},
    };
    ASSERT_EQ(p.rows.size(), problems.size());
    for (std::size_t r = 1; r < problems.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(p.rows[r].problems, problems[r]);
        EXPECT_EQ(p.rows[r].status, problems[r].empty()
                                        ? (r == 10 ? RowStatus::Empty : RowStatus::Read)
                                        : RowStatus::Unreadable);
    }
    EXPECT_EQ(p.unreadableRows, 9);
    EXPECT_EQ(p.readRows, 1);
    EXPECT_EQ(namesOf(p), std::vector<std::string>{"ok"});
}

// Merged cells hand their text to the first row only: the rows below take it, and say so.
TEST_F(ImportTest, MergedCellsFillDown) {
    const char* text =
        "节次\t星期\t上课\t铃声\n"
        "第一节\t一至五\t8:00\t2\n"
        "第二节\t\t9:00\t\n"
        "第三节\t六\t10:00\t\n"
        "午休\t\t\t\n";
    ImportPlan p = plan(text);
    ASSERT_EQ(p.edit.writes.size(), 3u);
    EXPECT_EQ(p.rows[4].problems, std::vector<std::string>{"没有开始时间"});
    EXPECT_TRUE(p.rows[4].notes.empty()) << "a row that makes nothing took nothing from above";
    EXPECT_EQ(p.edit.writes[1].timer.weekDays, MonToFri);
    EXPECT_EQ(p.edit.writes[1].timer.tracks[0], 2);
    // The row's own Saturday wins over the days above, while track 2 still reaches it from two
    // rows up, through a row that was itself filled.
    EXPECT_EQ(p.edit.writes[2].timer.weekDays, Sat);
    EXPECT_EQ(p.edit.writes[2].timer.tracks[0], 2);
    EXPECT_EQ(p.rows[2].notes, (std::vector<std::string>{"星期沿用上一行", "播放内容沿用上一行"}));

    // The days are Monday to Friday with or without filling, since the default says the same. The
    // track, 1 in place of 2, is what shows that the cell above is no longer used.
    options.fillDown = false;
    p = planImport(schedule, table, options);
    EXPECT_EQ(p.edit.writes[1].timer.weekDays, MonToFri) << "the default days";
    EXPECT_EQ(p.edit.writes[1].timer.tracks[0], 1) << "the default content";
    EXPECT_TRUE(p.rows[2].notes.empty());
}

TEST_F(ImportTest, WhatARowWithTwoTimesMakes) {
    // The radio row stands before the device row but starts later, so the expected lists also fix
    // the order of the writes: by start time, not by row.
    const char* text = "开始\t结束\t内容\n8:00\t8:45\t1\n22:00\t6:00\t电台 3\n12:00\t12:40\t外设\n";
    const struct {
        TwoTimes twoTimes;
        std::vector<std::string> starts;
        std::vector<std::uint8_t> modes;
    } cases[] = {
        {TwoTimes::StartAndEndRings,
         {"08:00:00", "08:45:00", "12:00:00", "22:00:00"},
         {0, 0, 1, 1}},
        {TwoTimes::StartRingOnly, {"08:00:00", "12:00:00", "22:00:00"}, {0, 1, 1}},
        {TwoTimes::Period, {"08:00:00", "12:00:00", "22:00:00"}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.twoTimes));
        options.twoTimes = c.twoTimes;
        const ImportPlan p = plan(text);
        EXPECT_EQ(startsOf(p.edit), c.starts);
        std::vector<std::uint8_t> modes;
        for (const TimerWrite& w : p.edit.writes) modes.push_back(w.timer.modes);
        EXPECT_EQ(modes, c.modes);
        // A radio and a device always run from the start to the end, past midnight too.
        const Timer& radio = p.edit.writes.back().timer;
        // This relies on the order by start: 22:00 is the latest, so the last write is the radio.
        // Its end stays at 06:00, earlier than its start.
        EXPECT_EQ(radio.type, TimerType::Radio);
        EXPECT_EQ(end(radio), "06:00:00");
        EXPECT_EQ(p.rows[2].notes,
                  std::vector<std::string>{"结束时间早于开始时间：这个时段跨过午夜"});
    }
}

// A moment of tracks plays in order, as the editor stores one.
TEST_F(ImportTest, AMomentDropsRandomPlay) {
    // With this choice the second row becomes one period instead of two rings, so random play can
    // apply to it. The first row has no end and stays a moment.
    options.twoTimes = TwoTimes::Period;
    const ImportPlan p = plan("开始\t结束\t内容\n8:00\t\t1、2 随机\n12:00\t12:40\t10-30 随机\n");
    ASSERT_EQ(p.edit.writes.size(), 2u);
    EXPECT_EQ(p.edit.writes[0].timer.modes, 0);
    EXPECT_EQ(p.rows[1].notes, std::vector<std::string>{"随机播放只用于时段，这个时刻按顺序播放"});
    EXPECT_EQ(p.edit.writes[1].timer.modes, ModeFlag::Period | ModeFlag::Range | ModeFlag::Random);
}

// Rows for single days of one bell become one timer of all those days.
TEST_F(ImportTest, MergesTimersThatDifferOnlyInTheirDays) {
    // Rows 1, 2 and 4 agree in time and name. The second Tuesday adds no new day, yet row 4 is
    // still listed with the timer, so a source row can be followed to what it made. Row 5 differs
    // in its time.
    const char* text =
        "星期\t时间\t名称\n"
        "周一\t8:00\t上课\n"
        "周二\t8:00\t上课\n"
        "周三\t8:00\t早读\n"
        "周二\t8:00\t上课\n"
        "周五\t8:05\t上课\n";
    ImportPlan p = plan(text);
    ASSERT_EQ(p.edit.writes.size(), 3u);
    EXPECT_EQ(p.edit.writes[0].timer.weekDays, Mon | Tue);
    EXPECT_EQ(p.timers[0].rows, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(p.edit.writes[1].timer.weekDays, Wed) << "another name is another timer";
    EXPECT_EQ(p.rows[4].timers, std::vector<int>{0});

    options.mergeDays = false;
    p = planImport(schedule, table, options);
    EXPECT_EQ(p.edit.writes.size(), 5u);
}

TEST_F(ImportTest, FillsOnlyFreeSlotsAndRefusesWhenTheyRunOut) {
    // Leaves 96 to 99 free: 97 holds a blank record, which still counts as a free slot.
    fill(1, 95);
    putBlank(97);
    const ImportPlan fits = plan("开始\n8:00\n9:00\n10:00\n11:00\n");
    EXPECT_EQ(slotsOf(fits.edit), (std::vector<int>{96, 97, 98, 99}));

    // One timer too many refuses the whole import, with no partial fill. The rows still count as
    // read, because the shortage is no problem of theirs.
    const ImportPlan over = plan("开始\n8:00\n9:00\n10:00\n11:00\n12:00\n");
    EXPECT_EQ(over.edit.refusal, "程序（1）只有 4 个空闲序号，导入需要 5 个，没有导入任何定时。");
    EXPECT_TRUE(over.edit.writes.empty());
    EXPECT_TRUE(over.timers.empty());
    EXPECT_EQ(over.readRows, 5);
    EXPECT_EQ(importSummary(over),
              "读取 5 行；程序（1）只有 4 个空闲序号，导入需要 5 个，没有导入任何定时。");
    const Schedule before = schedule;
    applyPlan(over.edit, schedule);
    EXPECT_TRUE(schedule == before);
}

// Ten thousand rows are read, each one judged, and refused as a whole: a program holds 99.
TEST_F(ImportTest, TenThousandRows) {
    std::string text = "开始\t结束\n";
    // Multiples of 7 get a word in place of a time. From 0 to 9996 there are 1429 of them, which
    // leaves 8571 good rows. Minutes run from 10 to 59 and hours wrap at 24, so the good rows hold
    // valid times: i = 61 gives 1:21.
    for (int i = 0; i < 10000; ++i)
        text += i % 7 == 0
                    ? "课间\t\n"
                    : std::to_string(i / 60 % 24) + ":" + std::to_string(10 + i % 50) + "\t\n";
    const ImportPlan p = plan(text);
    EXPECT_EQ(p.rows.size(), 10001u);
    EXPECT_EQ(p.unreadableRows, 1429);
    EXPECT_EQ(p.readRows, 8571);
    EXPECT_TRUE(p.edit.refused());
    // Matches just the free count. Times repeat, such as 0:11 for i = 1 and i = 51, so the number
    // of timers needed depends on merging.
    EXPECT_NE(p.edit.refusal.find("只有 99 个空闲序号"), std::string::npos) << p.edit.refusal;
}

TEST_F(ImportTest, ReplacingTheProgramErasesItFirst) {
    put(5, bell(6, 0));
    put(40, bell(6, 30));
    put(12, bell(6, 0), 2);
    // Under this placement the taken slots 5 and 40 do not stand in the way, and numbering starts
    // at 1. The timer in program 2 is not among the erased ones.
    options.placement = Placement::ReplaceProgram;
    const ImportPlan p = plan("开始\n8:00\n9:00\n");
    EXPECT_EQ(slotsOf(p.edit), (std::vector<int>{1, 2}));
    EXPECT_EQ(p.erasedSlots, (std::vector<int>{5, 40}));
    EXPECT_EQ(p.edit.stepName, "导入定时（2 条，替换程序 1）");
    EXPECT_EQ(importSummary(p), "读取 2 行，生成 2 个定时；替换程序现有的 2 个定时");
    const auto otherProgram = bytes(12, 2);
    applyPlan(p.edit, schedule);
    EXPECT_EQ(freeSlots(schedule, 1).size(), 97u);
    EXPECT_TRUE(isFreeSlot(schedule, 1, 5));
    EXPECT_EQ(bytes(12, 2), otherProgram);
}

// A row may name its slot; two rows naming one slot, or a slot already holding a timer when
// only free slots are to be filled, are problems of those rows.
TEST_F(ImportTest, ARowsOwnSlot) {
    put(7, bell(6, 0));
    const char* text =
        "定时序号\t开始\n"
        "3\t8:00\n"
        "3\t9:00\n"
        "7\t10:00\n"
        "100\t11:00\n"
        "\t12:00\n";
    ImportPlan p = plan(text);
    EXPECT_EQ(slotsOf(p.edit), (std::vector<int>{3, 1}));
    EXPECT_EQ(p.rows[2].problems, std::vector<std::string>{"定时 03 已由第 2 行的定时使用"});
    EXPECT_EQ(p.rows[3].problems,
              std::vector<std::string>{"定时 07 已有内容：要覆盖它，请选择替换程序"});
    EXPECT_EQ(p.rows[4].problems,
              std::vector<std::string>{"定时序号：“100”：序号应在 1 至 99 之间"});

    // Replacing the program opens slot 7 to its row, but the second claim on 3 still makes no
    // timer, because both rows belong to the same plan.
    options.placement = Placement::ReplaceProgram;
    p = planImport(schedule, table, options);
    EXPECT_EQ(slotsOf(p.edit), (std::vector<int>{3, 7, 1}));
    EXPECT_TRUE(p.rows[3].problems.empty());
}

TEST_F(ImportTest, RefusesWhatCannotBeImported) {
    EXPECT_EQ(plan("开始\n午休\n\n").edit.refusal, "没有可以导入的定时。");
    const ImportPlan noStart = plan("名称\t内容\n早读\t1\n");
    EXPECT_EQ(noStart.rows[1].problems, std::vector<std::string>{"没有指定哪一列是开始时间"});
    EXPECT_TRUE(noStart.edit.refused());
    // A blank default has neither days nor content to lend, and the row reports both gaps at once
    // instead of stopping at the first.
    options.defaults = Timer{};
    EXPECT_EQ(plan("开始\n8:00\n").rows[1].problems,
              (std::vector<std::string>{"没有星期", "没有播放内容"}));
}

// The preview shows the imported timers with the marks the week would give them.
TEST_F(ImportTest, PreviewsWithTheWeeksMarks) {
    // The new bells take slots 2 and 3. The one at 8:00 meets the equal bell already in slot 1 and
    // is marked silent; 99 - 3 leaves 96 free.
    put(1, bell(8, 0));
    const ImportPlan p = plan("开始\n8:00\n9:00\n");
    const Preview preview = previewPlan(schedule, p.edit, 1);
    ASSERT_GE(preview.rows.size(), 2u);
    EXPECT_EQ(preview.rows[0].slot, p.edit.writes[0].slot);
    EXPECT_EQ(preview.rows[0].mark, Mark::Silent) << "hidden behind timer 01 on every day";
    EXPECT_EQ(preview.rows[1].mark, Mark::None);
    EXPECT_EQ(preview.freeSlots, 96);
}

}  // namespace
