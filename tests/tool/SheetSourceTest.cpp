// What timer-file hands its PDF helper: the same sheet comes out at the other end, and bytes
// that are not such a message are refused whole.
#include "tool/SheetSource.h"

#include <gtest/gtest.h>

#include "TimerFiles.h"

namespace {

SheetSource schoolSource() {
    SheetSource source{
        schoolWeek().runProgram(3).schedule, 1, "学校\n定时 \xFF.mtf", "2026-12-16", {}};
    source.schedule.image()[ImageSize - 1] = 0xA5;  // the last byte travels too
    // The rows' names travel with the schedule they were given to.
    source.names.set(timerKey(1, 1),
                     {"第一节 上课", "", recordFingerprint(source.schedule.record(1, 1)), {}});
    return source;
}

TEST(SheetSource, TheHelperMakesTheSameSheet) {
    const SheetSource source = schoolSource();
    const std::optional<SheetSource> back = decodeSheetSource(encodeSheetSource(source));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->schedule.image(), source.schedule.image());
    EXPECT_EQ(back->schedule.runProgram(), 3);
    EXPECT_EQ(back->program, 1);
    EXPECT_EQ(back->fileName, source.fileName);
    EXPECT_EQ(back->date, source.date);
    EXPECT_EQ(back->names, source.names);
    const WeekSheet sheet = buildWeekSheet(*back);
    ASSERT_FALSE(sheet.rows.empty());
    EXPECT_EQ(sheet.rows[0].name, "第一节 上课");
    EXPECT_EQ(weekSheetCsv(buildWeekSheet(*back)), weekSheetCsv(buildWeekSheet(source)));
    EXPECT_EQ(weekSheetTitle(buildWeekSheet(*back)), weekSheetTitle(buildWeekSheet(source)));
}

TEST(SheetSource, RefusesWhatItDidNotMake) {
    const std::string bytes = encodeSheetSource(schoolSource());
    std::string otherProgram = bytes;
    otherProgram.replace(otherProgram.find("\n1\n"), 3, "\n9\n");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"one byte short", bytes.substr(0, bytes.size() - 1)},
        {"one byte more", bytes + "x"},
        {"another format", "timer-file sheet 1" + bytes.substr(bytes.find('\n'))},
        {"no such program", otherProgram},
        {"a name longer than the bytes", bytes.substr(0, bytes.find('\n', 21) + 1) + "999999\n"},
    };
    for (const auto& c : cases) EXPECT_FALSE(decodeSheetSource(c.bytes)) << c.what;
}

}  // namespace
