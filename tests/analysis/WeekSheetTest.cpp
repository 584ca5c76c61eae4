/*
 * Runs a two-timer week through analyzeWeek and buildWeekSheet and compares the CSV, title and
 * summary text exactly. The CSV opens with a UTF-8 byte order mark, quotes every field and ends
 * its rows with CR LF, so any change of wording or spacing shows up here. A second test fills a
 * sheet by hand to check quoting alone.
 */
#include "analysis/WeekSheet.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int Prog = 4;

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
    // An end of 00:00 means no period here, so a period ending at midnight cannot be made with
    // this helper.
    if (eh || em) {
        r[Field::Modes] = ModeFlag::Period;
        r[Field::EndHour] = eh;
        r[Field::EndMinute] = em;
    }
}

TEST(WeekSheet, CsvHoldsTheListsRowsAndTheirMarks) {
    Schedule schedule;
    // On Monday timer 2 starts at 08:00 inside 07:30 to 08:15 and is skipped. On Tuesday it has
    // the day to itself, so its row carries no mark, and the summary counts 3 rows with 1 skipped.
    put(schedule, 1, 0x01, 0x07, 0x30, 0x08, 0x15);
    put(schedule, 2, 0x03, 0x08, 0x00);
    const WeekSheet sheet =
        buildWeekSheet(analyzeWeek(schedule, Prog), "铃声.mtf", 1, "2026-12-16");
    EXPECT_EQ(weekSheetCsv(sheet),
              "\xEF\xBB\xBF"
              "\"序号\",\"播放内容\",\"定时时间\",\"星期\",\"分区\",\"标记\"\r\n"
              "\"1-01 [01]\",\"内存曲目: 003 000 000 000 000 000 000 000 000 000 顺序播放\","
              "\"07:30:00-08:15:00\",\"1- - - - - - \",\"1- -3- - - \","
              "\"！ 冲突；定时 02 在 08:00:00 开始，仍在本时段内，被跳过\"\r\n"
              "\"1-02 [02]\",\"内存曲目: 003 000 000 000 000 000 000 000 000 000 顺序播放\","
              "\"08:00:00\",\"1-2- - - - - \",\"1- -3- - - \","
              "\"↷ 跳过；开始时定时 01 的时段（07:30:00-08:15:00）仍在播放，本次被跳过\"\r\n"
              "\"2-01 [02]\",\"内存曲目: 003 000 000 000 000 000 000 000 000 000 顺序播放\","
              "\"08:00:00\",\"1-2- - - - - \",\"1- -3- - - \",\"\"\r\n");
    EXPECT_EQ(weekSheetTitle(sheet), "定时排序表　铃声.mtf　程序 4（机器运行程序 1）　2026-12-16");
    EXPECT_EQ(sheet.summary, "本周 3 次播放，跳过 1 次");
}

TEST(WeekSheet, QuotesInTheFileNameDoNotBreakTheCsv) {
    WeekSheet sheet;
    // A quote inside a field is doubled, while the comma needs nothing beyond the quotes around
    // it.
    sheet.rows.push_back({1, "a\"b", "x,y", "", "", "", Mark::None, ""});
    const std::string csv = weekSheetCsv(sheet);
    EXPECT_NE(csv.find("\"a\"\"b\",\"x,y\",\"\",\"\",\"\",\"\"\r\n"), std::string::npos);
}

}  // namespace
