// Timers by name: the name column's text, a timer's number with its name, the plain sentence of
// a timer, and the diff of two files with their names.
#include "analysis/TimerNames.h"

#include <gtest/gtest.h>

#include <functional>

#include "analysis/NamesDiff.h"
#include "schedule/Timer.h"
#include "schedule/TimerFile.h"

namespace {

// Bits 0 to 4 stand for Monday to Friday, so 0x1F reads as 星期一至五 in the sentences below; bits 5
// and 6 (0x60) are Saturday and Sunday.
constexpr std::uint8_t Weekdays = 0x1F;

// A memory-track moment on weekdays at 08:00 playing track 1 to zones 1 and 2: the sentence of
// the README's example.
Timer morningBell() {
    Timer t;
    t.number = 1;
    t.type = TimerType::Tracks;
    // Time bytes carry decimal digits as hex digits: 0x08 is 8 o'clock, and 0x17 with 0x30 in a
    // case below reads 17:30.
    t.startHour = 0x08;
    t.weekDays = Weekdays;
    t.tracks[0] = 1;
    // One bit per zone, counted from zone 1, so 0x03 is zones 1 and 2. The array index is the
    // unit: a bit in zones[3] is worded as 从机 03.
    t.zones[0] = 0x03;
    t.devices = AllDevices;
    return t;
}

Schedule scheduleWith(const Timer& t, int program = 1, int slot = 1) {
    Schedule schedule;
    schedule.clear();
    Timer stored = t;
    // The stored number follows the slot, not the timer handed in: morningBell() carries 1 and
    // would otherwise disagree with its place when stored in slot 7.
    stored.number = static_cast<std::uint8_t>(slot);
    encodeTimer(stored, schedule.record(program, slot));
    return schedule;
}

// Names the timer in the slot as the editor does: with its record as it stands.
void nameTimer(Names& names, const Schedule& schedule, int program, int slot, std::string name) {
    // The fingerprint ties the name to the record's present bytes. Once the record is edited the
    // two no longer agree and the name is reported as stale, so call this after the record has its
    // final contents.
    names.set(timerKey(program, slot),
              {std::move(name), "", recordFingerprint(schedule.record(program, slot)), {}});
}

TEST(TimerNames, NameTextShowsWhatMayNoLongerFit) {
    const Schedule schedule = scheduleWith(morningBell());
    Names names;
    // Without an entry the name text is empty and withTimerName gives back its label unchanged,
    // with no empty quotation marks.
    EXPECT_EQ(timerNameText(timerNameOf(names, schedule, 1, 1)), "");
    EXPECT_EQ(withTimerName("定时 01", timerNameOf(names, schedule, 1, 1)), "定时 01");

    nameTimer(names, schedule, 1, 1, "第一节 上课");
    EXPECT_EQ(timerNameText(timerNameOf(names, schedule, 1, 1)), "第一节 上课");
    EXPECT_EQ(withTimerName("定时 01", timerNameOf(names, schedule, 1, 1)), "定时 01“第一节 上课”");

    // Changed elsewhere: the record is no longer the one that was named.
    Timer later = morningBell();
    // One changed byte is enough to alter the fingerprint, while the names still hold the one
    // taken from the 08:00:00 record.
    later.startMinute = 0x05;
    const Schedule changed = scheduleWith(later);
    EXPECT_EQ(timerNameText(timerNameOf(names, changed, 1, 1)), "第一节 上课（名称可能已过时）");
    EXPECT_EQ(withTimerName("定时 01", timerNameOf(names, changed, 1, 1)),
              "定时 01“第一节 上课”（名称可能已过时）");

    // Named by hand in the file, without the record it named.
    names.set(timerKey(1, 1), {"手写", "", std::nullopt, {}});
    // A name without a fingerprint cannot be matched to the record, so it counts as stale even
    // though this record is the unchanged one.
    EXPECT_TRUE(timerNameOf(names, schedule, 1, 1).stale);
    // A note alone is no name to show.
    names.set(timerKey(1, 1), {"", "只有备注", std::nullopt, {}});
    EXPECT_EQ(timerNameText(timerNameOf(names, schedule, 1, 1)), "");
}

TEST(TimerNames, SummaryOfEachKindOfTimer) {
    const struct {
        const char* what;
        // Edits a fresh morningBell(), so a case states only what differs from weekdays, 08:00,
        // track 1 and zones 1 and 2.
        std::function<void(Timer&)> change;
        const char* summary;
    } cases[] = {
        {"the morning bell", [](Timer&) {},
         "星期一至五 08:00 第一节上课：内存曲目 001 → 分区 1、2"},
        {"several tracks, random, seconds",
         [](Timer& t) {
             t.tracks[1] = 12;
             // tracks[2] stays 0 and is passed over, so the sentence lists 001, 012 and 300 with
             // no 000 between them.
             t.tracks[3] = 300;
             t.modes = ModeFlag::Random;
             t.startSecond = 0x30;
         },
         "星期一至五 08:00:30 第一节上课：内存曲目 001、012、300，随机播放 → 分区 1、2"},
        {"a range over a period",
         [](Timer& t) {
             // With Range set the first and last track replace the track list: the 1 still in
             // tracks[0] is missing from the sentence. Period is what adds the end time.
             t.modes = ModeFlag::Range | ModeFlag::Period;
             t.firstTrack = 10, t.lastTrack = 30;
             t.endHour = 0x08, t.endMinute = 0x40;
         },
         "星期一至五 08:00-08:40 第一节上课：内存曲目 010 至 030 → 分区 1、2"},
        {"a device, with amplifiers",
         [](Timer& t) {
             t.type = TimerType::Device;
             t.modes = ModeFlag::Period;
             // Bits 0 and 2 give 外设1 and 外设3. An amplifier bit covers a pair, so 0x03 below names
             // 功放1/2 and 功放3/4.
             t.devices = 0x05;
             t.amps = 0x03;
             t.endHour = 0x17, t.endMinute = 0x30;
         },
         "星期一至五 08:00-17:30 第一节上课：外部设备 外设1、外设3 → 分区 1、2，功放1/2、功放3/4"},
        {"a segment on Saturday and Sunday",
         [](Timer& t) {
             t.type = TimerType::Segment;
             t.segment = 2;
             t.weekDays = 0x60;
         },
         "星期六、日 08:00 第一节上课：录音段落 2 → 分区 1、2"},
        {"the radio, zones of two units",
         [](Timer& t) {
             t.type = TimerType::Radio;
             t.station = 5;
             // Lettered zones count down from the top bit: A is bit 15 (0x8000) and G is bit 9
             // (0x0200).
             t.zones[0] = 0x8200;  // zones A and G
             t.zones[3] = 0x0001;
         },
         "星期一至五 08:00 第一节上课：收音机 电台 05 → 分区 A、G；从机 03 分区 1"},
        {"no zone, no track, no day",
         [](Timer& t) {
             // The missing zone is worded after the arrow but is not among the reasons in the
             // closing brackets: only the missing day and the missing track keep the timer from
             // running.
             t.zones[0] = 0;
             t.tracks[0] = 0;
             t.weekDays = 0;
         },
         "没有选择星期 08:00 第一节上课：内存曲目（没有曲目） → 没有分区（不会运行：没有选择星期；"
         "十个曲目号都是0或大于999）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Timer t = morningBell();
        c.change(t);
        // Program 2, slot 7 is not the helper's default place, so a summary read from slot 1 would
        // find no timer and come out empty.
        const Schedule schedule = scheduleWith(t, 2, 7);
        Names names;
        nameTimer(names, schedule, 2, 7, "第一节上课");
        EXPECT_EQ(timerSummary(schedule, 2, 7, names), c.summary);
    }
}

TEST(TimerNames, SummaryNamesTheNumbersAndSaysAStaleName) {
    const Schedule schedule = scheduleWith(morningBell());
    Names names;
    EXPECT_EQ(timerSummary(schedule, 1, 1, names), "星期一至五 08:00：内存曲目 001 → 分区 1、2");
    // Track and zone names without a fingerprint are shown with no remark; of the names set here
    // only the timer's is called stale.
    names.set(trackKey(1), {"上课铃", "", std::nullopt, {}});
    names.set(zoneKey(0, 2), {"操场", "", std::nullopt, {}});
    // Must not appear: it belongs to unit 1, while the timer's zone 1 is on unit 0 and therefore
    // stays a bare number.
    names.set(zoneKey(1, 1), {"另一台从机", "", std::nullopt, {}});
    names.set(timerKey(1, 1), {"第一节上课", "", std::nullopt, {}});
    EXPECT_EQ(timerSummary(schedule, 1, 1, names),
              "星期一至五 08:00 第一节上课（名称可能已过时）：内存曲目 001（上课铃） → 分区 "
              "1、2（操场）");
}

TEST(TimerNames, SummaryOfASlotWithoutATimer) {
    Schedule schedule;
    schedule.clear();
    Names names;
    // A cleared record gives no text at all, unlike the blank timer below, which has a number and
    // a type and is worded as blank.
    EXPECT_EQ(timerSummary(schedule, 1, 1, names), "");
    // What paging past an empty slot stores.
    Timer blank;
    blank.type = TimerType::Tracks;
    blank.devices = AllDevices;
    EXPECT_EQ(timerSummary(scheduleWith(blank), 1, 1, names), "空白定时");
}

TEST(NamesDiff, EachChangedNameAndNoteInTheCompanionsOrder) {
    Names before, after;
    before.set(trackKey(12), {"眼保健操", "", std::nullopt, {}});
    after.set(trackKey(12), {"眼保健操音乐", "", std::nullopt, {}});
    before.set(zoneKey(0, 2), {"操场", "", std::nullopt, {}});
    // The line break inside the note is shown as ↵, which keeps a change on a single line.
    after.set(zoneKey(0, 2), {"操场", "一楼\n二楼", std::nullopt, {}});
    after.set(programKey(3), {"考试周", "", std::nullopt, {}});
    before.set(deviceKey(1), {"功放电源", "", std::nullopt, {}});
    // Only the fingerprint differs: the name is the same.
    before.set(timerKey(1, 1), {"第一节", "", 1, {}});
    after.set(timerKey(1, 1), {"第一节", "", 2, {}});
    std::vector<std::string> lines;
    // The lines come out as program, track, zone, device, whatever the order of the set calls
    // above.
    for (const NameChange& c : diffNames(before, after)) lines.push_back(nameChangeLine(c));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "程序 3：名称 无 → “考试周”",
                         "曲目 012：名称 “眼保健操” → “眼保健操音乐”",
                         "从机 00 分区2：备注 无 → “一楼↵二楼”",
                         "外设1：名称 “功放电源” → 无",
                     }));
    EXPECT_TRUE(diffNames(after, after).empty());
}

TEST(NamesDiff, TimersByTheirNamesWithTheirNamesChangesOnTheirLines) {
    Timer bell = morningBell();
    Schedule before = scheduleWith(bell);
    bell.number = 2;
    encodeTimer(bell, before.record(1, 2));
    Schedule after = before;
    // Edits the encoded byte directly, so the fingerprint taken from before no longer fits this
    // slot in after.
    after.record(1, 1)[Field::StartMinute] = 0x05;
    after.record(1, 2)[Field::StartMinute] = 0x10;
    Timer radio = morningBell();
    radio.number = 3;
    radio.type = TimerType::Radio;
    radio.station = 5;
    encodeTimer(radio, after.record(1, 3));
    Names namesBefore, namesAfter;
    nameTimer(namesBefore, before, 1, 1, "第一节 上课");
    namesAfter = namesBefore;  // copied along, no longer fitting slot 1
    nameTimer(namesBefore, before, 1, 2, "第一节 下课");
    // Fingerprinted from after, so it is not stale. Because the name itself changed, the timer's
    // line leaves it out of the heading and appends the old and new name at the end.
    nameTimer(namesAfter, after, 1, 2, "第一节下课");
    // Slot 5 has no timer in either schedule; the name change alone is enough to give it a line,
    // placed after the changed timers.
    nameTimer(namesAfter, before, 1, 5, "还没有的定时");
    namesAfter.set(trackKey(1), {"上课铃", "", std::nullopt, {}});
    const ScheduleDiff diff = diffSchedules({before, TimerFileSize}, {after, TimerFileSize});
    const std::vector<NameChange> changes = diffNames(namesBefore, namesAfter);
    EXPECT_EQ(namedDiffText(diff, {before, namesBefore}, {after, namesAfter}, changes),
              "程序 1，定时 01“第一节 上课”（名称可能已过时）：开始时间 08:00:00 → 08:05:00\n"
              "程序 1，定时 02：开始时间 08:00:00 → 08:10:00；名称 “第一节 下课” → “第一节下课”\n"
              "程序 1，定时 03：新增 收音机台: 05，08:00:00，星期 1-2-3-4-5- -\n"
              "程序 1，定时 05：名称 无 → “还没有的定时”\n"
              "曲目 001：名称 无 → “上课铃”\n");
    // Without names it is the diff as it always was.
    const Names none;
    EXPECT_EQ(namedDiffText(diff, {before, none}, {after, none}, {}), diffText(diff));
    // Equal files whose names differ say both.
    EXPECT_EQ(namedDiffText(ScheduleDiff{}, {after, namesBefore}, {after, namesAfter},
                            diffNames(namesBefore, namesAfter))
                  .substr(0, 25),
              "两个定时文件相同\n");
}

}  // namespace
