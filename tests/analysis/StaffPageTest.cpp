// The staff page: which days share a column, what each bell and bar says, the hours in use and
// the notes of the marks.
#include "analysis/StaffPage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>

#include "analysis/WeekSheet.h"

namespace {

constexpr int Prog = 2;
constexpr std::uint8_t MonToThu = 0x0F, Fri = 0x10, MonToFri = 0x1F, Sun = 0x40;

struct Times {
    std::uint8_t h, m, s = 0;
};

void put(Schedule& schedule, int slot, TimerType type, std::uint8_t days, Times start,
         std::optional<Times> end = std::nullopt, std::uint16_t content = 1) {
    std::uint8_t* r = schedule.record(Prog, slot);
    std::memset(r, 0, RecordSize);
    r[Field::Number] = static_cast<std::uint8_t>(slot);
    r[Field::Type] = toByte(type);
    r[Field::WeekDays] = days;
    r[Field::StartHour] = start.h;
    r[Field::StartMinute] = start.m;
    r[Field::StartSecond] = start.s;
    r[Field::Devices] = 0x07;
    writeWord(r + Field::TypeArea, content);
    writeWord(r + Field::Zones, 0x3F);
    if (end) {
        r[Field::Modes] = ModeFlag::Period;
        r[Field::EndHour] = end->h;
        r[Field::EndMinute] = end->m;
        r[Field::EndSecond] = end->s;
    }
}

// Power for the amplifiers all day, two bells Monday to Thursday and a twin behind the second
// that never rings, one bell on Friday, at half a minute.
Schedule schoolDays() {
    Schedule s;
    put(s, 1, TimerType::Device, MonToFri, {0x07, 0x20}, Times{0x17, 0x30});
    put(s, 2, TimerType::Tracks, MonToThu, {0x08, 0x00});
    put(s, 3, TimerType::Tracks, MonToThu, {0x08, 0x45}, std::nullopt, 2);
    put(s, 5, TimerType::Tracks, MonToThu, {0x08, 0x45}, std::nullopt, 3);
    put(s, 7, TimerType::Tracks, Fri, {0x12, 0x00, 0x30});
    return s;
}

StaffPage pageOf(const Schedule& schedule) {
    return buildWeekSheet(analyzeWeek(schedule, Prog), "t.mtf", 1, "").staff;
}

std::vector<std::uint8_t> columnDays(const StaffPage& page) {
    std::vector<std::uint8_t> days;
    for (const StaffColumn& c : page.columns) days.push_back(c.days);
    return days;
}

TEST(StaffPage, DaysWithTheSameTimersShareAColumn) {
    const StaffPage page = pageOf(schoolDays());
    EXPECT_EQ(columnDays(page), (std::vector<std::uint8_t>{MonToThu, Fri}));
    EXPECT_EQ(page.idleDays, 0x60);
    EXPECT_EQ(page.hours, (HourSpan{7, 18}));

    const struct {
        const char* time;
        const char* number;
        const char* words;
        bool period;
        Mark mark;
    } monToThu[] = {
        {"07:20–17:30", "01", "外部设备: 1", true, Mark::None},
        {"08:00", "02", "内存曲目: 001", false, Mark::None},
        {"08:45", "03", "内存曲目: 002", false, Mark::Clash},
        {"08:45", "05", "内存曲目: 003", false, Mark::NotExecuted},
    };
    const std::vector<StaffItem>& items = page.columns[0].items;
    ASSERT_EQ(items.size(), std::size(monToThu));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].time, monToThu[i].time);
        EXPECT_EQ(items[i].number, monToThu[i].number);
        EXPECT_EQ(staffItemWords(items[i]), monToThu[i].words);
        EXPECT_EQ(items[i].period, monToThu[i].period);
        EXPECT_EQ(items[i].mark, monToThu[i].mark);
    }
    EXPECT_EQ(items[0].end, (17 * 60 + 30) * 60);
    ASSERT_EQ(page.columns[1].items.size(), 2u);
    EXPECT_EQ(page.columns[1].items[1].time, "12:00:30");
}

// Each marked bell is explained once with all the days it stands on, as the lists word it.
TEST(StaffPage, NotesSayWhatTheMarksMean) {
    const StaffPage page = pageOf(schoolDays());
    ASSERT_EQ(page.notes.size(), 2u);
    EXPECT_EQ(page.notes[0].rfind("！ 星期一至四 08:45 定时 03：", 0), 0u) << page.notes[0];
    EXPECT_NE(page.notes[0].find("定时 05"), std::string::npos) << page.notes[0];
    EXPECT_EQ(page.notes[1].rfind("↷ 星期一至四 08:45 定时 05：", 0), 0u) << page.notes[1];
}

// A period past midnight goes on at the top of the next day, which then differs from the days
// without it; the page then needs the whole day.
TEST(StaffPage, APeriodPastMidnightGoesOnTheNextDay) {
    Schedule s = schoolDays();
    put(s, 9, TimerType::Radio, Sun, {0x22, 0x00}, Times{0x06, 0x00}, 5);
    const StaffPage page = pageOf(s);
    EXPECT_EQ(columnDays(page), (std::vector<std::uint8_t>{0x01, 0x0E, Fri, Sun}));
    EXPECT_EQ(page.idleDays, 0x20);
    EXPECT_EQ(page.hours, (HourSpan{0, 24}));
    const StaffItem& rest = page.columns[0].items.front();
    EXPECT_TRUE(rest.continued);
    EXPECT_EQ(rest.start, 0);
    EXPECT_EQ(rest.end, 6 * 3600);
    EXPECT_EQ(rest.time, "22:00–06:00");
    EXPECT_EQ(staffItemWords(rest), "收音机台: 05（接前一天）");
    const StaffItem& night = page.columns[3].items.front();
    EXPECT_FALSE(night.continued);
    EXPECT_EQ(night.end, SecondsPerDay);
}

TEST(StaffPage, AWeekWithoutEntriesHasNoColumn) {
    const StaffPage page = pageOf(Schedule());
    EXPECT_TRUE(page.columns.empty());
    EXPECT_EQ(page.idleDays, 0x7F);
    EXPECT_TRUE(page.notes.empty());
}

// The name takes the content's place beside the time once the timer has one.
TEST(StaffPage, ANameStandsForTheContent) {
    StaffItem item;
    item.content = "内存曲目: 001";
    EXPECT_EQ(staffItemWords(item), "内存曲目: 001");
    item.name = "第一节 上课";
    EXPECT_EQ(staffItemWords(item), "第一节 上课");
}

// Names from the companion reach the rows and the staff page's bells, a hidden twin's too; one
// given to a record the slot no longer holds says so, and a timer without one keeps its content.
TEST(StaffPage, TheCompanionsNamesCallTheBells) {
    const Schedule s = schoolDays();
    Names names;
    names.set(timerKey(Prog, 2), {"第一节 上课", "", recordFingerprint(s.record(Prog, 2)), {}});
    names.set(timerKey(Prog, 3), {"第一节 下课", "", recordFingerprint(s.record(Prog, 2)), {}});
    names.set(timerKey(Prog, 5), {"备用下课铃", "", recordFingerprint(s.record(Prog, 5)), {}});
    const WeekSheet sheet = buildWeekSheet(analyzeWeek(s, Prog), "t.mtf", 1, "", names, s);
    std::map<std::string, std::string> wordsOf, contentOf;
    for (const StaffItem& item : sheet.staff.columns.at(0).items) {
        wordsOf[item.number] = staffItemWords(item);
        contentOf[item.number] = item.content;
    }
    EXPECT_EQ(wordsOf["02"], "第一节 上课");
    EXPECT_EQ(wordsOf["03"], "第一节 下课（名称可能已过时）");
    EXPECT_EQ(wordsOf["05"], "备用下课铃") << "the twin its bell hides has a bell on the page";
    EXPECT_EQ(wordsOf["01"], contentOf["01"]);
    EXPECT_EQ(sheet.rows.at(1).name, "第一节 上课");
    EXPECT_EQ(sheet.rows.at(0).name, "");
}

}  // namespace
