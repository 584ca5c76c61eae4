/*
 * Builds a week sheet from timers written into a schedule and checks its CSV text, its titles and
 * the grouping of days that read alike. The sheet is made from the week's analysis, so skipped and
 * clashing timers arrive in the rows as marks, and those marks also decide which days may share a
 * group.
 */
#include "analysis/WeekSheet.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int Prog = 4;

// An end of 00:00 means no period here, so this helper cannot make a period that ends at midnight.
void put(Schedule& schedule, int slot, std::uint8_t days, std::uint8_t h, std::uint8_t m,
         std::uint8_t eh = 0, std::uint8_t em = 0) {
    std::uint8_t* r = schedule.record(Prog, slot);
    std::memset(r, 0, RecordSize);
    r[Field::Number] = static_cast<std::uint8_t>(slot);
    r[Field::Type] = toByte(TimerType::Tracks);
    r[Field::WeekDays] = days;
    r[Field::StartHour] = h;
    r[Field::StartMinute] = m;
    r[Field::TypeArea] = 3;
    writeWord(r + Field::Zones, 0x05);
    if (eh || em) {
        r[Field::Modes] = ModeFlag::Period;
        r[Field::EndHour] = eh;
        r[Field::EndMinute] = em;
    }
}

WeekSheet sheetOf(const Schedule& schedule) {
    return buildWeekSheet(analyzeWeek(schedule, Prog), "铃声.mtf", 1, "2026-12-16");
}

TEST(WeekSheet, CsvHoldsTheListsRowsTheirDayAndTheirMarks) {
    Schedule schedule;
    // This period covers 08:00, so timer 2 is skipped on Monday but plays on Tuesday, where its
    // mark is empty.
    put(schedule, 1, 0x01, 0x07, 0x30, 0x08, 0x15);
    put(schedule, 2, 0x03, 0x08, 0x00);
    const WeekSheet sheet = sheetOf(schedule);
    // A label is the day, the place within that day and the slot: 2-01 [02] is Tuesday's first
    // row, from slot 2. Zone bits 0x05 read as zones 1 and 3.
    EXPECT_EQ(weekSheetCsv(sheet),
              "\xEF\xBB\xBF"
              "\"播放日\",\"序号\",\"播放内容\",\"定时时间\",\"星期\",\"分区\",\"标记\"\r\n"
              "\"星期一\",\"1-01 [01]\","
              "\"内存曲目: 003 000 000 000 000 000 000 000 000 000 顺序播放\","
              "\"07:30:00-08:15:00\",\"1- - - - - - \",\"1- -3- - - \","
              "\"！ 冲突；定时 02 在 08:00:00 开始，仍在本时段内，被跳过\"\r\n"
              "\"星期一\",\"1-02 [02]\","
              "\"内存曲目: 003 000 000 000 000 000 000 000 000 000 顺序播放\","
              "\"08:00:00\",\"1-2- - - - - \",\"1- -3- - - \","
              "\"↷ 跳过；开始时定时 01 的时段（07:30:00-08:15:00）仍在播放，本次被跳过\"\r\n"
              "\"星期二\",\"2-01 [02]\","
              "\"内存曲目: 003 000 000 000 000 000 000 000 000 000 顺序播放\","
              "\"08:00:00\",\"1-2- - - - - \",\"1- -3- - - \",\"\"\r\n");
    EXPECT_EQ(weekSheetTitle(sheet), "定时排序表　铃声.mtf　程序 4（机器运行程序 1）　2026-12-16");
    EXPECT_EQ(staffPageTitle(sheet), "作息时间表　铃声.mtf　程序 4（机器运行程序 1）　2026-12-16");
    EXPECT_EQ(sheet.summary, "本周 3 次播放，跳过 1 次");
    EXPECT_EQ(sheet.rows[2].entry, "01 [02]");
    EXPECT_EQ(sheet.rows[2].compactContent, "内存曲目: 003");
    EXPECT_EQ(sheet.rows[2].name, "");
}

TEST(WeekSheet, QuotesInTheFileNameDoNotBreakTheCsv) {
    WeekSheet sheet;
    WeekSheetRow row;
    row.day = 1;
    row.label = "a\"b";
    row.content = "x,y";
    sheet.rows.push_back(row);
    const std::string csv = weekSheetCsv(sheet);
    // A quote inside a field is doubled, and a comma needs nothing more than the quotes around its
    // field.
    EXPECT_NE(csv.find("\"星期一\",\"a\"\"b\",\"x,y\",\"\",\"\",\"\",\"\"\r\n"), std::string::npos);
}

std::vector<std::uint8_t> groupedDays(const WeekSheet& sheet) {
    std::vector<std::uint8_t> days;
    for (const DayGroup& g : groupDays(sheet.rows)) days.push_back(g.days);
    return days;
}

// Days are printed once for all that read the same: the same timers at the same times with the
// same marks. A day that differs only by a mark stands alone.
TEST(WeekSheet, DaysThatReadTheSameAreOneGroup) {
    Schedule week;
    put(week, 1, 0x1F, 0x08, 0x00);
    put(week, 2, 0x0F, 0x08, 0x45);
    const WeekSheet sheet = sheetOf(week);
    // Monday to Thursday have both timers, Friday the first alone, and the weekend none: 0x0F,
    // 0x10 and 0x60.
    EXPECT_EQ(groupedDays(sheet), (std::vector<std::uint8_t>{0x0F, 0x10, 0x60}));
    const std::vector<DayGroup> groups = groupDays(sheet.rows);
    ASSERT_EQ(groups[0].rows.size(), 2u);
    EXPECT_EQ(sheet.rows[groups[0].rows[1]].label, "1-02 [02]") << "Monday's rows";
    EXPECT_EQ(groups[1].rows.size(), 1u);
    EXPECT_TRUE(groups[2].rows.empty());

    // A period on Monday only, over the first bell: Monday's bell is skipped and marked.
    put(week, 3, 0x01, 0x07, 0x50, 0x08, 0x10);
    // Monday leaves its group, so 0x0F splits into 0x01 and 0x0E.
    EXPECT_EQ(groupedDays(sheetOf(week)), (std::vector<std::uint8_t>{0x01, 0x0E, 0x10, 0x60}));

    // Empty days are grouped too, not dropped: a week without timers is one group of seven days.
    EXPECT_EQ(groupedDays(sheetOf(Schedule())), std::vector<std::uint8_t>{0x7F});
}

}  // namespace
