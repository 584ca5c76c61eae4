// The week sheet's CSV read back: the same timers, each in its own slot, the days of its rows
// merged back into one timer; also as sheets were written before the day had a column.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EditsFixture.h"
#include "analysis/WeekSheet.h"
#include "import/ImportPlan.h"

namespace {

constexpr int Source = 4;
constexpr int Target = 2;

class WeekSheetReadBack : public EditsTest {
protected:
    // What the sheet shows of a timer is what the editor stores for it: all three devices, no
    // amplifier, a moment's end at zero, the zones of unit 0.
    WeekSheetReadBack() {
        put(1, bell(8, 0), Source);
        Timer saturday = bell(9, 30);
        saturday.tracks[1] = 0;
        saturday.tracks[2] = 5;
        saturday.weekDays = Sat;
        saturday.zones[0] = 0x21;
        put(2, saturday, Source);
        Timer music = periodOf(bell(12, 0), 12, 40);
        music.modes |= ModeFlag::Range | ModeFlag::Random;
        music.firstTrack = 10;
        music.lastTrack = 30;
        music.zones[0] = 0x3F;
        put(3, music, Source);
        Timer segment = bell(10, 0);
        segment.type = TimerType::Segment;
        segment.tracks[0] = 0;
        segment.segment = 2;
        segment.weekDays = Wed;
        put(5, segment, Source);
        Timer radio = periodOf(bell(7, 30), 7, 50);
        radio.type = TimerType::Radio;
        radio.tracks[0] = 0;
        radio.station = 5;
        radio.weekDays = 0x7F;
        radio.zones[0] = 0x01;
        put(7, radio, Source);
        Timer device = periodOf(bell(7, 20), 17, 30);
        device.type = TimerType::Device;
        device.tracks[0] = 0;
        device.zones[0] = 0;
        put(9, device, Source);
        Timer night = radio;
        night.weekDays = Sun;
        setStart(night, 22 * 3600);
        setEnd(night, 6 * 3600);
        put(11, night, Source);
        // Hidden behind timer 01, so no entry of the week: only 01's mark in the sheet tells.
        Timer hidden = bell(8, 0);
        hidden.tracks[0] = 2;
        put(31, hidden, Source);
    }

    std::string sheetCsv() const {
        return weekSheetCsv(buildWeekSheet(analyzeWeek(schedule, Source), "t.mtf", 1, "today"));
    }

    ImportPlan readBack(const std::string& csv, Schedule& into) const {
        const DecodedText text = decodeText(csv, TextEncoding::Detect);
        EXPECT_TRUE(text.ok()) << text.problem;
        const Table table = readTable(text.text, guessSeparator(text.text));
        ImportOptions options = suggestedOptions(table);
        EXPECT_TRUE(options.layout.weekSheet);
        options.program = Target;
        options.placement = Placement::ReplaceProgram;
        options.defaults.devices = AllDevices;
        return planImport(into, table, options);
    }

    // The sheet as versions wrote it before the day had a column: each line without its first
    // field.
    static std::string withoutDayColumn(const std::string& csv) {
        std::string older;
        for (std::size_t at = 0; at < csv.size();) {
            const std::size_t end = csv.find("\r\n", at) + 2;
            const std::string line = csv.substr(at, end - at);
            const std::size_t field = line.find("\",\"");
            older += at == 0 ? line.substr(0, 3) + line.substr(field + 2) : line.substr(field + 2);
            at = end;
        }
        return older;
    }

    void expectTheSameTimers(const std::string& csv) {
        put(40, bell(6, 0), Target);  // what the replace takes away
        Schedule into = schedule;
        const ImportPlan plan = readBack(csv, into);
        ASSERT_FALSE(plan.edit.refused()) << plan.edit.refusal;
        EXPECT_EQ(plan.unreadableRows, 0);
        EXPECT_GT(plan.readRows, static_cast<int>(sheetSlots.size())) << "a row per day";
        EXPECT_EQ(plan.timers.size(), sheetSlots.size()) << "days merged back";
        EXPECT_EQ(plan.erasedSlots, std::vector<int>{40});
        applyPlan(plan.edit, into);
        for (int slot = 1; slot <= SlotsPerProgram; ++slot) {
            SCOPED_TRACE(slot);
            const std::uint8_t* made = into.record(Target, slot);
            if (sheetSlots.count(slot)) {
                const std::uint8_t* original = schedule.record(Source, slot);
                EXPECT_EQ(std::vector<std::uint8_t>(made, made + RecordSize),
                          std::vector<std::uint8_t>(original, original + RecordSize));
            } else {
                EXPECT_TRUE(isFreeSlot(into, Target, slot));
            }
        }
    }

    const std::set<int> sheetSlots = {1, 2, 3, 5, 7, 9, 11};
};

TEST_F(WeekSheetReadBack, GivesTheSameTimers) {
    const std::string csv = sheetCsv();
    ASSERT_EQ(csv.rfind("\xEF\xBB\xBF\"播放日\",\"序号\",", 0), 0u) << csv;
    expectTheSameTimers(csv);
}

TEST_F(WeekSheetReadBack, ASheetWithoutTheDayColumnGivesTheSameTimers) {
    const std::string older = withoutDayColumn(sheetCsv());
    ASSERT_EQ(older.rfind("\xEF\xBB\xBF\"序号\",", 0), 0u) << older;
    ASSERT_EQ(older.find("星期一\""), std::string::npos) << older;
    expectTheSameTimers(older);
}

// A sheet edited by hand so that one slot holds two different timers: the later rows say so.
TEST_F(WeekSheetReadBack, TwoTimersInOneSlotAreNamed) {
    std::string csv = sheetCsv();
    const std::string row = "[01]\",\"内存曲目: 001";
    const std::size_t tuesday = csv.find(row, csv.find(row) + 1);
    ASSERT_NE(tuesday, std::string::npos) << csv;
    csv.replace(tuesday, row.size(), "[01]\",\"内存曲目: 004");
    Schedule into = schedule;
    const ImportPlan plan = readBack(csv, into);
    int named = 0;
    for (const ImportRow& row : plan.rows)
        for (const std::string& problem : row.problems) {
            EXPECT_EQ(problem.rfind("定时 01 已由第 ", 0), 0u) << problem;
            ++named;
        }
    EXPECT_EQ(named, 1);
    EXPECT_EQ(plan.timers.size(), sheetSlots.size());
}

}  // namespace
