/*
 * Checks how a day of lessons becomes timers in one program of a schedule, and when that is
 * refused. The tests build a SeriesPlan with lessons(), adjust it where needed and hand it to
 * planSeries, which answers with an EditPlan: writes in time order with a step name and notes, or
 * a refusal without writes. The writes reach the schedule only when a test passes the plan to
 * applyPlan, so the cases of a table can share one schedule. Tests of sounds and weekdays compare
 * the writes as short text lines made by described, and seriesRefusal must agree with the plan's
 * own refusal.
 */
#include "edits/Series.h"

#include "EditsFixture.h"
#include "analysis/WeekAnalysis.h"

namespace {

using Series = EditsTest;

// The units differ: firstStart counts seconds from midnight, so 8:00 becomes 28800, while lesson
// and breaks stay in minutes. The content is the fixture's bell, which reads below as track 1 on
// Monday to Friday; a test that needs something else overwrites the returned plan.
SeriesPlan lessons(int hour, int minute, int length, std::vector<int> breaks, int count,
                   Rings rings = Rings::AtStart) {
    SeriesPlan plan;
    plan.firstStart = (hour * 60 + minute) * 60;
    plan.lessonMinutes = length;
    plan.breakMinutes = std::move(breaks);
    plan.lessons = count;
    plan.rings = rings;
    plan.content = bell();
    return plan;
}

// Each lesson starts one lesson length and one break after the one before. With 40 minutes and
// {10, 20, 60} from 07:55 that gives 08:45, then 09:45, then 11:25. An end and a start at the same
// moment stay two timers, which is why 08:45:00 appears twice when the break is zero.
TEST_F(Series, LessonLengthsBreaksAndRings) {
    // The last case sits just inside midnight: 22:59 plus 60 minutes starts lesson 2 at 23:59, and
    // as only starts ring, its end on the next day does not matter.
    const struct {
        const char* what;
        SeriesPlan plan;
        std::vector<std::string> starts;
    } cases[] = {
        {"one break for all", lessons(8, 0, 45, {10}, 3), {"08:00:00", "08:55:00", "09:50:00"}},
        {"a break after each lesson",
         lessons(7, 55, 40, {10, 20, 60}, 4),
         {"07:55:00", "08:45:00", "09:45:00", "11:25:00"}},
        {"no break", lessons(13, 30, 30, {0}, 3), {"13:30:00", "14:00:00", "14:30:00"}},
        {"one lesson takes no break", lessons(9, 0, 45, {10, 10, 10}, 1), {"09:00:00"}},
        {"start and end",
         lessons(8, 0, 45, {10}, 2, Rings::AtStartAndEnd),
         {"08:00:00", "08:45:00", "08:55:00", "09:40:00"}},
        {"end and next start at once",
         lessons(8, 0, 45, {0}, 2, Rings::AtStartAndEnd),
         {"08:00:00", "08:45:00", "08:45:00", "09:30:00"}},
        {"start only up to a minute before midnight",
         lessons(22, 59, 60, {0}, 2),
         {"22:59:00", "23:59:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EditPlan plan = planSeries(schedule, 1, c.plan);
        // ASSERT returns from the whole test, so a refusal here also skips the cases after it; the
        // streamed refusal says why.
        ASSERT_FALSE(plan.refused()) << plan.refusal;
        EXPECT_EQ(startsOf(plan), c.starts);
        // The name counts timers, not lessons: two lessons that ring at start and end read 4.
        EXPECT_EQ(plan.stepName, "生成系列（" + std::to_string(c.starts.size()) + " 条）");
    }
}

// Each timer carries the content, with its own slot's number and a moment's end left at zero.
TEST_F(Series, TimersCarryTheContent) {
    SeriesPlan plan = lessons(8, 0, 45, {10}, 2);
    // Type, weekdays and zones all differ from the bell's own, so a field that planSeries failed
    // to carry over would show.
    plan.content.type = TimerType::Segment;
    plan.content.segment = 2;
    plan.content.weekDays = Mon | Wed;
    plan.content.zones[0] = 0x30;
    applyPlan(planSeries(schedule, 3, plan), schedule);
    for (int slot : {1, 2}) {
        const Timer t = at(slot, 3);
        EXPECT_EQ(t.number, slot);
        EXPECT_EQ(t.type, TimerType::Segment);
        EXPECT_EQ(t.segment, 2);
        EXPECT_EQ(t.weekDays, Mon | Wed);
        EXPECT_EQ(t.zones[0], 0x30);
        EXPECT_EQ(end(t), "00:00:00");
    }
    EXPECT_EQ(start(at(2, 3)), "08:55:00");
    EXPECT_TRUE(isFreeSlot(schedule, 1, 1)) << "other programs stay";
}

// Content that plays over a period makes one period per lesson, whatever rings are asked for.
TEST_F(Series, APeriodContentSpansEachLesson) {
    // Two lessons with start and end rings would make four moments. The Period flag makes two
    // timers of them: 07:30 to 07:50, then after 40 minutes of break 08:30 to 08:50.
    SeriesPlan plan = lessons(7, 30, 20, {40}, 2, Rings::AtStartAndEnd);
    plan.content.type = TimerType::Radio;
    plan.content.station = 3;
    plan.content.modes = ModeFlag::Period;
    const EditPlan edit = planSeries(schedule, 1, plan);
    // Asserted before the indexing below, which needs both writes to exist.
    ASSERT_EQ(edit.writes.size(), 2u);
    EXPECT_EQ(start(edit.writes[0].timer), "07:30:00");
    EXPECT_EQ(end(edit.writes[0].timer), "07:50:00");
    EXPECT_EQ(start(edit.writes[1].timer), "08:30:00");
    EXPECT_EQ(end(edit.writes[1].timer), "08:50:00");
}

// Free slots are those without a timer and those only paged past; the earliest timer takes the
// lowest of them.
TEST_F(Series, FillsFreeSlotsInTimeOrder) {
    // Slots 1, 3 and 5 hold timers and slot 2 is blank, so the four rings go to 2, 4, 6 and 7.
    put(1, bell(6, 0));
    putBlank(2);
    put(3, bell(6, 30));
    put(5, bell(6, 40));
    const EditPlan plan = planSeries(schedule, 1, lessons(8, 0, 45, {10}, 2, Rings::AtStartAndEnd));
    EXPECT_EQ(slotsOf(plan), (std::vector<int>{2, 4, 6, 7}));
    EXPECT_EQ(startsOf(plan),
              (std::vector<std::string>{"08:00:00", "08:45:00", "08:55:00", "09:40:00"}));
    // Copied before the plan is applied: slot 3 lies between two slots that are written and has to
    // come out byte for byte the same.
    const auto kept = bytes(3);
    applyPlan(plan, schedule);
    EXPECT_EQ(bytes(3), kept);
    EXPECT_EQ(at(4).number, 4);
}

TEST_F(Series, TooFewFreeSlotsMakeNothing) {
    // This leaves 3 free slots where two lessons with both rings need 4. The series is refused as
    // a whole, not made as far as the slots reach.
    fill(1, 96);
    const EditPlan plan = planSeries(schedule, 1, lessons(8, 0, 45, {10}, 2, Rings::AtStartAndEnd));
    EXPECT_EQ(plan.refusal,
              "程序（1）只有 3 个空闲序号，这个系列需要 4 个，没有生成任何定时。请减少节数，或先"
              "清除不用的定时。");
    EXPECT_TRUE(plan.writes.empty());
    // Applying a refused plan has to be harmless, so the whole schedule is compared and not just
    // the program.
    const Schedule before = schedule;
    applyPlan(plan, schedule);
    EXPECT_TRUE(schedule == before);
    // Three start rings fill the three free slots exactly, so a full fit is still accepted.
    EXPECT_FALSE(planSeries(schedule, 1, lessons(8, 0, 45, {10}, 3)).refused());
}

TEST_F(Series, RefusesWhatCannotBeMadeNamingTheBox) {
    // Only starts are asked for, and the second one, 23:00 + 45 + 10 = 23:55, would fit. A period
    // needs its end as well, and that is 24:40.
    SeriesPlan radio = lessons(23, 0, 45, {10}, 2);
    radio.content.type = TimerType::Radio;
    radio.content.modes = ModeFlag::Period;
    // dayLessons begins with Monday at index 0, so index 4 is Friday. Its 4 lessons, not the
    // general count of 2, decide that the list needs 3 breaks.
    SeriesPlan longFriday = lessons(8, 0, 45, {10, 10}, 2);
    longFriday.dayLessons[4] = 4;
    // Midnight itself is already too late for an end: 23:15 + 45 gives 24:00:00 and is refused.
    // The messages let the hours run on past 24 instead of wrapping to the next day.
    const struct {
        const char* what;
        SeriesPlan plan;
        SeriesBox box;
        std::string refusal;
    } cases[] = {
        {"breaks that do not fit", lessons(8, 0, 45, {10, 10}, 4), SeriesBox::Breaks,
         "课间填了 2 个值：4 节课之间有 3 个课间，请填一个值或 3 个值。"},
        {"no break for two lessons", lessons(8, 0, 45, {}, 2), SeriesBox::Breaks,
         "课间没有填值：2 节课之间有 1 个课间，请填一个值。"},
        {"breaks for the longest day", longFriday, SeriesBox::Breaks,
         "课间填了 2 个值：4 节课之间有 3 个课间，请填一个值或 3 个值。"},
        {"an end ring past midnight", lessons(23, 0, 45, {10}, 2, Rings::AtStartAndEnd),
         SeriesBox::FirstStart,
         "系列越过了午夜：第 2 节课的结束时间是 24:40:00。请提前第一节的开始时间，或减少节数。"},
        {"a start past midnight", lessons(23, 0, 45, {20}, 2), SeriesBox::FirstStart,
         "系列越过了午夜：第 2 节课的开始时间是 24:05:00。请提前第一节的开始时间，或减少节数。"},
        {"a period past midnight", radio, SeriesBox::FirstStart,
         "系列越过了午夜：第 2 节课的结束时间是 24:40:00。请提前第一节的开始时间，或减少节数。"},
        {"a lesson ending at midnight", lessons(23, 15, 45, {10}, 1, Rings::AtStartAndEnd),
         SeriesBox::FirstStart,
         "系列越过了午夜：第 1 节课的结束时间是 24:00:00。请提前第一节的开始时间，或减少节数。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EditPlan plan = planSeries(schedule, 1, c.plan);
        EXPECT_EQ(plan.refusal, c.refusal);
        EXPECT_TRUE(plan.writes.empty());
        // The same refusal asked for directly, with the input box it belongs to. Its message must
        // stay equal to the one in the plan.
        const std::optional<SeriesRefusal> refusal = seriesRefusal(schedule, 1, c.plan);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->box, c.box);
        EXPECT_EQ(refusal->message, c.refusal);
    }
    // One slot is left, so two lessons are refused on the lesson count, while a single lesson
    // still fits.
    fill(1, 98);
    const std::optional<SeriesRefusal> slots =
        seriesRefusal(schedule, 1, lessons(8, 0, 45, {10}, 2));
    ASSERT_TRUE(slots);
    EXPECT_EQ(slots->box, SeriesBox::Lessons);
    EXPECT_FALSE(seriesRefusal(schedule, 1, lessons(8, 0, 45, {10}, 1)));
}

// A list typed for more lessons than the day has keeps its values and uses the first ones, so
// that a lower count never throws away what the user typed.
TEST_F(Series, SurplusBreaksUseTheFirstValues) {
    // Too many breaks are accepted with a note, whereas too few are refused unless there is a
    // single one to repeat. Six lessons have 5 gaps, so the last two of seven values go unused,
    // and the third value, 20, puts the fourth start at 09:50 + 45 + 20 = 10:55.
    const struct {
        const char* what;
        SeriesPlan plan;
        std::vector<std::string> starts;
        std::string note;
    } cases[] = {
        {"six lessons of a list for eight",
         lessons(8, 0, 45, {10, 10, 20, 10, 10, 60, 10}, 6),
         {"08:00:00", "08:55:00", "09:50:00", "10:55:00", "11:50:00", "12:45:00"},
         "课间填了 7 个值，6 节课只用前 5 个：10,10,20,10,10。"},
        {"two lessons",
         lessons(8, 0, 45, {5, 20, 30}, 2),
         {"08:00:00", "08:50:00"},
         "课间填了 3 个值，2 节课只用第一个：5。"},
        {"one lesson",
         lessons(9, 0, 45, {10, 10, 10}, 1),
         {"09:00:00"},
         "课间填了 3 个值，1 节课不用课间。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EditPlan plan = planSeries(schedule, 1, c.plan);
        ASSERT_FALSE(plan.refused()) << plan.refusal;
        EXPECT_EQ(startsOf(plan), c.starts);
        EXPECT_EQ(plan.notes, std::vector<std::string>{c.note});
    }
    // Two values for the two gaps of three lessons leave nothing over, so there is nothing to
    // note.
    EXPECT_TRUE(planSeries(schedule, 1, lessons(8, 0, 45, {10, 20}, 3)).notes.empty());
}

// "08:45 曲目2 1-5": a written timer's time (a period's end too), what it plays, its weekdays.
std::string described(const Timer& t) {
    // Five characters keep hours and minutes only, so a timer that is off by some seconds would
    // look right here.
    const auto hhmm = [](int seconds) { return clockText(seconds).substr(0, 5); };
    // The times are dereferenced without a check, so a timer described here must have a valid
    // start and, with the Period flag, a valid end.
    std::string text = hhmm(*startSeconds(t));
    if (t.modes & ModeFlag::Period) text += "-" + hhmm(*endSeconds(t));
    switch (t.type) {
        case TimerType::Tracks:
            // Without the Range flag just the first track is named; further tracks in the list
            // would not show.
            text += (t.modes & ModeFlag::Range)
                        ? " 曲目" + std::to_string(t.firstTrack) + "-" + std::to_string(t.lastTrack)
                        : " 曲目" + std::to_string(t.tracks[0]);
            break;
        case TimerType::Segment:
            text += " 段落" + std::to_string(t.segment);
            break;
        case TimerType::Radio:
            text += " 电台" + std::to_string(t.station);
            break;
        default:
            text += " ?";
    }
    text += " ";
    // Bit 0 is Monday and prints as 1, so Monday to Friday reads 12345, and 1234 once Friday drops
    // out.
    for (int day = 0; day < 7; ++day)
        if (t.weekDays & (1u << day)) text += std::to_string(day + 1);
    return text;
}

std::vector<std::string> describedWrites(const EditPlan& plan) {
    std::vector<std::string> lines;
    for (const TimerWrite& w : plan.writes) lines.push_back(described(w.timer));
    return lines;
}

// The number goes into the track, segment and station fields alike, and the type decides which of
// them counts. Segment and station are narrowed to 8 bits, so keep the number below 256 for those.
Timer sound(TimerType type, int number, std::uint8_t modes = 0) {
    Timer t;
    t.type = type;
    t.modes = modes;
    t.tracks[0] = static_cast<std::uint16_t>(number);
    t.segment = static_cast<std::uint8_t>(number);
    t.station = static_cast<std::uint8_t>(number);
    // What belongs to the series, not to the sound: never taken from it.
    t.weekDays = Sat;
    t.zones[0] = 0x20;
    return t;
}

// The end of a lesson plays a sound of its own where one is given: a moment rings at the end,
// a period plays through the break that follows, on the days that have a lesson after it.
TEST_F(Series, TheEndBellPlaysItsOwnSound) {
    Timer range = sound(TimerType::Tracks, 0, ModeFlag::Range);
    range.firstTrack = 5;
    range.lastTrack = 9;
    // A period as end sound runs from the lesson's end to the next start. With breaks of 10 and 20
    // the radio plays 08:45 to 08:55 and 09:40 to 10:00; nothing follows lesson 3, so its end
    // makes no timer and a note says so. A break of zero counts as no break, which is why lessons
    // 1 and 3 share one note in the next case.
    const struct {
        const char* what;
        std::vector<int> breaks;
        Rings rings;
        std::optional<Timer> end;
        std::vector<std::string> timers;
        std::vector<std::string> notes;
    } cases[] = {
        {"the start's sound when none is given",
         {10},
         Rings::AtStartAndEnd,
         std::nullopt,
         {"08:00 曲目1 12345", "08:45 曲目1 12345", "08:55 曲目1 12345", "09:40 曲目1 12345",
          "09:50 曲目1 12345", "10:35 曲目1 12345"},
         {}},
        {"track 2",
         {10},
         Rings::AtStartAndEnd,
         sound(TimerType::Tracks, 2),
         {"08:00 曲目1 12345", "08:45 曲目2 12345", "08:55 曲目1 12345", "09:40 曲目2 12345",
          "09:50 曲目1 12345", "10:35 曲目2 12345"},
         {}},
        {"a range of tracks",
         {10},
         Rings::AtStartAndEnd,
         range,
         {"08:00 曲目1 12345", "08:45 曲目5-9 12345", "08:55 曲目1 12345", "09:40 曲目5-9 12345",
          "09:50 曲目1 12345", "10:35 曲目5-9 12345"},
         {}},
        {"a segment",
         {10},
         Rings::AtStartAndEnd,
         sound(TimerType::Segment, 2),
         {"08:00 曲目1 12345", "08:45 段落2 12345", "08:55 曲目1 12345", "09:40 段落2 12345",
          "09:50 曲目1 12345", "10:35 段落2 12345"},
         {}},
        {"the radio through each break",
         {10, 20},
         Rings::AtStartAndEnd,
         sound(TimerType::Radio, 3, ModeFlag::Period),
         {"08:00 曲目1 12345", "08:45-08:55 电台3 12345", "08:55 曲目1 12345",
          "09:40-10:00 电台3 12345", "10:00 曲目1 12345"},
         {"下课后的时段只在课间播放：第 3 节课后没有课间，这些下课时不生成定时。"}},
        {"no radio in a break of no minutes",
         {0, 10},
         Rings::AtStartAndEnd,
         sound(TimerType::Radio, 3, ModeFlag::Period),
         {"08:00 曲目1 12345", "08:45 曲目1 12345", "09:30-09:40 电台3 12345", "09:40 曲目1 12345"},
         {"下课后的时段只在课间播放：第 1、3 节课后没有课间，这些下课时不生成定时。"}},
        {"start only leaves the end's sound unused",
         {10},
         Rings::AtStart,
         sound(TimerType::Tracks, 2),
         {"08:00 曲目1 12345", "08:55 曲目1 12345", "09:50 曲目1 12345"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SeriesPlan plan = lessons(8, 0, 45, c.breaks, 3, c.rings);
        plan.endSound = c.end;
        const EditPlan edit = planSeries(schedule, 1, plan);
        ASSERT_FALSE(edit.refused()) << edit.refusal;
        EXPECT_EQ(describedWrites(edit), c.timers);
        EXPECT_EQ(edit.notes, c.notes);
        // Checked on start and end timers alike: the end sound replaces what is played, while
        // zones and devices stay as in the series and each number follows its slot.
        for (const TimerWrite& w : edit.writes) {
            EXPECT_EQ(w.timer.zones[0], 0x0F) << "zones are the series'";
            EXPECT_EQ(w.timer.devices, AllDevices);
            EXPECT_EQ(w.timer.number, w.slot);
        }
    }
}

// A content that plays over the lesson has no end bell, whatever sound the end is given.
TEST_F(Series, APeriodContentTakesNoEndSound) {
    // The end sound is track 2, so an end bell would be visible in the text. Each lesson yields
    // one period of track 1 instead.
    SeriesPlan plan = lessons(8, 0, 45, {10}, 2, Rings::AtStartAndEnd);
    plan.content.modes = ModeFlag::Period;
    plan.endSound = sound(TimerType::Tracks, 2);
    EXPECT_EQ(describedWrites(planSeries(schedule, 1, plan)),
              (std::vector<std::string>{"08:00-08:45 曲目1 12345", "08:55-09:40 曲目1 12345"}));
}

// Days with fewer lessons drop out of the later lessons' timers, in the same plan.
TEST_F(Series, LessonCountsPerWeekday) {
    // A zero in perDay leaves that day on the general count; another number replaces the count,
    // upwards or downwards. The three breaks are enough for days of up to four lessons.
    const auto plan = [](std::uint8_t days, int count, std::array<int, 7> perDay) {
        SeriesPlan p = lessons(8, 0, 45, {10, 10, 20}, count, Rings::AtStartAndEnd);
        p.content.weekDays = days;
        p.dayLessons = perDay;
        p.endSound = sound(TimerType::Tracks, 2);
        return p;
    };
    // In {3, 3, 1, 3, 2} Wednesday has one lesson and Friday two, so lesson 2 rings on 1245 and
    // lesson 3 on 124. A Friday of 4 against a count of 2 adds lessons 3 and 4 for Friday alone.
    // In the last case the count of 8 applies to no chosen day, so the three breaks are not too
    // few.
    const struct {
        const char* what;
        SeriesPlan plan;
        std::vector<std::string> timers;
    } cases[] = {
        {"Friday only the first 2",
         plan(MonToFri, 3, {0, 0, 0, 0, 2, 0, 0}),
         {"08:00 曲目1 12345", "08:45 曲目2 12345", "08:55 曲目1 12345", "09:40 曲目2 12345",
          "09:50 曲目1 1234", "10:35 曲目2 1234"}},
        {"a count of every day",
         plan(MonToFri, 3, {3, 3, 1, 3, 2, 0, 0}),
         {"08:00 曲目1 12345", "08:45 曲目2 12345", "08:55 曲目1 1245", "09:40 曲目2 1245",
          "09:50 曲目1 124", "10:35 曲目2 124"}},
        {"a day longer than the count",
         plan(Mon | Fri, 2, {0, 0, 0, 0, 4, 0, 0}),
         {"08:00 曲目1 15", "08:45 曲目2 15", "08:55 曲目1 15", "09:40 曲目2 15", "09:50 曲目1 5",
          "10:35 曲目2 5", "10:55 曲目1 5", "11:40 曲目2 5"}},
        {"the count of a day not chosen counts for nothing",
         plan(Mon, 1, {0, 0, 0, 0, 0, 3, 0}),
         {"08:00 曲目1 1", "08:45 曲目2 1"}},
        {"only short days",
         plan(Fri, 8, {0, 0, 0, 0, 2, 0, 0}),
         {"08:00 曲目1 5", "08:45 曲目2 5", "08:55 曲目1 5", "09:40 曲目2 5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EditPlan edit = planSeries(schedule, 1, c.plan);
        ASSERT_FALSE(edit.refused()) << edit.refusal;
        EXPECT_EQ(describedWrites(edit), c.timers);
        EXPECT_EQ(edit.stepName, "生成系列（" + std::to_string(c.timers.size()) + " 条）");
    }
}

// The radio through the breaks on the days that have a lesson after the break.
TEST_F(Series, ABreakSoundFollowsTheDaysOfTheNextLesson) {
    SeriesPlan plan = lessons(8, 0, 45, {10}, 3, Rings::AtStartAndEnd);
    // Friday ends with lesson 2, so the radio from 09:40 to 09:50 leaves Friday out. The note
    // names lesson 3 only, because after lesson 2 the other days still have a break.
    plan.dayLessons[4] = 2;
    plan.endSound = sound(TimerType::Radio, 3, ModeFlag::Period);
    const EditPlan edit = planSeries(schedule, 1, plan);
    EXPECT_EQ(describedWrites(edit),
              (std::vector<std::string>{"08:00 曲目1 12345", "08:45-08:55 电台3 12345",
                                        "08:55 曲目1 12345", "09:40-09:50 电台3 1234",
                                        "09:50 曲目1 1234"}));
    EXPECT_EQ(edit.notes,
              (std::vector<std::string>{
                  "下课后的时段只在课间播放：第 3 节课后没有课间，这些下课时不生成定时。"}));
}

// The school week: Monday to Thursday 8 lessons, Friday 6, a bell at each start (track 1) and
// each end (track 2), all in one series that the week plays without a clash.
TEST_F(Series, TheSchoolWeekInOneSeries) {
    // Seven breaks fit eight lessons exactly. Lesson 6 runs 12:45 to 13:30 and its end, index 11,
    // is the last timer Friday shares. After the break of 60 minutes lesson 7 starts at 14:30,
    // index 12, and lesson 8 ends at 16:10.
    SeriesPlan plan = lessons(8, 0, 45, {10, 10, 20, 10, 10, 60, 10}, 8, Rings::AtStartAndEnd);
    plan.dayLessons[4] = 6;
    plan.endSound = sound(TimerType::Tracks, 2);
    const EditPlan edit = planSeries(schedule, 1, plan);
    ASSERT_FALSE(edit.refused()) << edit.refusal;
    EXPECT_EQ(edit.stepName, "生成系列（16 条）");
    EXPECT_EQ(slotsOf(edit),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    const std::vector<std::string> timers = describedWrites(edit);
    EXPECT_EQ(timers.front(), "08:00 曲目1 12345");
    EXPECT_EQ(timers[11], "13:30 曲目2 12345");
    EXPECT_EQ(timers[12], "14:30 曲目1 1234");
    EXPECT_EQ(timers.back(), "16:10 曲目2 1234");
    applyPlan(edit, schedule);
    const WeekAnalysis week = analyzeWeek(schedule, 1);
    // Six lessons with two rings run on five days and two more on four: 60 + 16 = 76 entries.
    EXPECT_EQ(week.summary.entries, 12 * 5 + 4 * 4);
    EXPECT_EQ(week.summary.clashes, 0);
    EXPECT_EQ(week.summary.neverRun, 0);
}

}  // namespace
