// The year plan as part of the document: each change a step undone with the bytes and names it
// came with, a change that would leave the plan wrong no step at all, the plan read from the
// companion and written there, and its damage kept as the names' is, never costing the names or
// a byte of the timer file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempDir.h"
#include "document/Document.h"
#include "edits/WeekdayCopy.h"
#include "platform/FileNames.h"
#include "yearplan/StickPlan.h"
#include "yearplan/YearPlanJson.h"

namespace {

// Reads the whole file as raw bytes, so comparisons see exactly what is on disk. A file that can't
// be opened gives an empty string, not a failure.
std::string contentOf(const std::string& path) {
    std::ifstream in(fileSystemPath(path), std::ios::binary);
    // The empty braces make a default iterator, which marks the end of the stream.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed when the
// statement ends and a document opened on the next line sees all the content.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(fileSystemPath(path), std::ios::binary) << content;
}

// For literals that are valid dates only: the result is dereferenced without a check.
Date on(const char* text) {
    return *readDate(text).date;
}

// Five days lying wholly inside term(), with another program. The two may stand in one plan
// together, so nesting is allowed.
PlanPeriod examWeek() {
    PlanPeriod p;
    p.first = on("2027-06-21");
    p.last = on("2027-06-25");
    p.program = 2;
    p.name = "期中考试周";
    return p;
}

PlanPeriod term() {
    PlanPeriod p;
    p.first = on("2027-02-20");
    p.last = on("2027-07-10");
    p.program = 1;
    p.name = "第二学期";
    return p;
}

// A bell on the days at 08:00 plus the slot in minutes, stored as the editor stores it.
void putBell(Schedule& s, int program, int slot, std::uint8_t days) {
    // Slot 2, for example, gives a bell at 08:02: hour and minute are BCD, hence 0x08 and
    // toBcd(slot). The slot serves as minute, timer number and storage place, so bells in
    // different slots of a program never share a time.
    Timer t;
    t.type = TimerType::Tracks;
    t.tracks[0] = 1;
    t.weekDays = days;
    t.devices = AllDevices;
    t.startHour = 0x08;
    t.startMinute = toBcd(slot);
    t.number = static_cast<std::uint8_t>(slot);
    auto p = static_cast<std::uint8_t>(program);
    storeTimer(t, s, p, slot);
}

// Each test starts from an unsaved document with three bells, two in program 1 and one in program
// 2, and with no names and an empty plan.
class DocumentPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        document.startNew();
        // This is itself a step in the history, beneath whatever a test adds. Tests that count
        // steps or undo must allow for it.
        document.change("prepare", [](Schedule& s) {
            putBell(s, 1, 1, 0x1F);
            putBell(s, 1, 2, 0x10);
            putBell(s, 2, 1, 0x1F);
        });
    }

    // Makes a step that touches the plan alone. The result is that of change(): false means the
    // edit was refused or altered nothing, and no step was made.
    bool planStep(const std::string& name, const std::function<void(YearPlan&)>& edit) {
        return document.change(name, [&](Schedule&, NameEdits&, YearPlan& plan) { edit(plan); });
    }

    Document document;
    // Must be declared before the two paths, since members are initialised in declaration order
    // and both paths are built from it.
    TempDir temp{"documentplan"};
    const std::string timerPath = temp.file("tltiming.mtf");
    // Has to match the name the document derives from the timer file, .mtf giving way to
    // .names.json, because tests write here and expect open(timerPath) to find it.
    const std::string companion = temp.file("tltiming.names.json");
};

TEST_F(DocumentPlanTest, APlanChangeIsAStepThatUndoTakesBackAndRedoGivesAgain) {
    std::vector<ScheduleChange> told;
    // The callback writes into told, which is declared first so that it outlives the subscription.
    const auto subscription = document.observe([&](const ScheduleChange& c) { told.push_back(c); });
    const Schedule bytes = document.schedule();
    ASSERT_TRUE(planStep("添加时段", [](YearPlan& p) { p.periods.push_back(examWeek()); }));
    // Entered out of order, kept in order.
    ASSERT_TRUE(planStep("添加时段", [](YearPlan& p) { p.periods.push_back(term()); }));
    ASSERT_EQ(document.yearPlan().periods.size(), 2u);
    // The term starts on 2027-02-20 and the exam week on 2027-06-21, so the term comes first
    // although it was pushed second. The edit only appends; the ordering is done by the change.
    EXPECT_EQ(document.yearPlan().periods[0].name, "第二学期");
    EXPECT_EQ(document.undoName(), "添加时段");
    ASSERT_TRUE(document.undo());
    ASSERT_TRUE(document.undo());
    EXPECT_TRUE(document.yearPlan().periods.empty());
    ASSERT_TRUE(document.redo());
    // The redo brings back the older of the two undone steps, so the exam week stands alone.
    EXPECT_EQ(document.yearPlan().periods, std::vector<PlanPeriod>{examWeek()});
    EXPECT_TRUE(document.schedule() == bytes) << "a plan is no byte of the schedule";
    // Two changes, two undos and one redo. The step from SetUp came before the observer and isn't
    // counted.
    ASSERT_EQ(told.size(), 5u);
    for (const ScheduleChange& c : told) {
        EXPECT_TRUE(c.plan);
        EXPECT_FALSE(c.firstSlot());
    }
    EXPECT_TRUE(document.isModified());
    // After the redo the plan already holds just the exam week, so this assignment leaves it equal
    // to what it was.
    EXPECT_FALSE(planStep("同样", [](YearPlan& p) { p.periods = {examWeek()}; }))
        << "the same plan again is no step";
}

TEST_F(DocumentPlanTest, AChangeThatWouldLeaveThePlanWrongChangesNothing) {
    ASSERT_TRUE(planStep("添加时段", [](YearPlan& p) { p.periods.push_back(term()); }));
    // Copies, not references, so that the state before the refused edits is still there to compare
    // with.
    const Schedule bytes = document.schedule();
    const YearPlan plan = document.yearPlan();
    const std::size_t steps = document.history().stepCount();
    // In turn: an end before its start, a program out of range, the same period twice, a name one
    // character over the limit, and a silent program out of range (8 is accepted elsewhere, 12 is
    // not).
    const std::function<void(YearPlan&)> wrong[] = {
        [](YearPlan& p) { std::swap(p.periods[0].first, p.periods[0].last); },
        [](YearPlan& p) { p.periods[0].program = 9; },
        [](YearPlan& p) { p.periods.push_back(p.periods[0]); },
        [](YearPlan& p) { p.periods[0].name = std::string(MaxNameLength + 1, 'x'); },
        [](YearPlan& p) { p.silentProgram = 12; },
    };
    for (const auto& edit : wrong) {
        // The timer and the name the step also makes go with it.
        EXPECT_FALSE(document.change("错", [&](Schedule& s, NameEdits& names, YearPlan& p) {
            putBell(s, 3, 5, 0x01);
            names.set(programKey(3), "不该有");
            edit(p);
        }));
        EXPECT_TRUE(document.schedule() == bytes);
        EXPECT_TRUE(document.names().empty());
        EXPECT_EQ(document.yearPlan(), plan);
        EXPECT_EQ(document.history().stepCount(), steps);
    }
}

TEST_F(DocumentPlanTest, AMakeUpDaysProgramAndTheDayThatNamesItAreOneStep) {
    ASSERT_TRUE(planStep("添加时段", [](YearPlan& p) { p.periods.push_back(term()); }));
    const Schedule before = document.schedule();
    // Only works out the copy; the schedule changes when applyPlan runs inside the step. The plan
    // must therefore be applied to the same schedule it was computed from.
    const EditPlan copy = planWeekdayCopy(document.schedule(), 1, 4, weekdayAs(6, 5));
    ASSERT_FALSE(copy.refused()) << copy.refusal;
    ASSERT_TRUE(document.change(copy.stepName, [&](Schedule& s, NameEdits&, YearPlan& p) {
        applyPlan(copy, s);
        PlanDay day;
        day.date = on("2027-06-26");
        // 2027-06-26 is a Saturday that is to run as a Friday (5), with program 4 carrying the
        // copied bells.
        day.behavesAs = 5;
        day.carrier = 4;
        p.days.push_back(day);
    }));
    EXPECT_EQ(document.undoName(), "按星期复制程序 1 到程序 4（星期六按星期五）");
    const StickPlan stick(document.yearPlan(), document.schedule(), document.names());
    const DayRun run = stick.run(on("2027-06-26"));
    // The date also falls in the term, which asks for program 1; the entry for the single day
    // wins.
    EXPECT_EQ(run.runProgram, 4);
    EXPECT_FALSE(run.unmet);
    // One undo must remove both the copied bells and the day. Split into two steps, it would leave
    // a day naming a program without its bells.
    ASSERT_TRUE(document.undo());
    EXPECT_TRUE(document.schedule() == before);
    EXPECT_TRUE(document.yearPlan().days.empty());
}

TEST_F(DocumentPlanTest, ThePlanIsSavedInTheCompanionAndReadAgainWithoutTouchingTheTimerFile) {
    const std::string planless = temp.file("planless.mtf");
    Document other;
    other.startNew();
    // Same timers but no plan, which gives the reference bytes for the comparison below.
    other.change("same", [&](Schedule& s) { s = document.schedule(); });
    ASSERT_EQ(other.save(planless), Document::SaveResult::Saved);
    // With neither names nor a plan there is nothing to keep, so no companion is created.
    EXPECT_FALSE(std::filesystem::exists(fileSystemPath(temp.file("planless.names.json"))));

    ASSERT_TRUE(planStep("添加时段", [](YearPlan& p) {
        p.periods = {term(), examWeek()};
        p.silentProgram = 8;
    }));
    ASSERT_EQ(document.save(timerPath), Document::SaveResult::Saved);
    // The companion's outcome is reported apart from that of the timer file, so both are checked.
    EXPECT_EQ(document.namesSave(), Document::NamesSave::Written);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(contentOf(timerPath), contentOf(planless));
    // Copied before close(), which empties the document's plan.
    const YearPlan saved = document.yearPlan();
    document.close();
    EXPECT_TRUE(document.yearPlan().empty());

    ASSERT_EQ(document.open(timerPath), Document::OpenResult::Opened);
    EXPECT_EQ(document.companion().state, CompanionState::Read);
    EXPECT_EQ(document.yearPlan(), saved);
    EXPECT_FALSE(document.isModified());
    // Undo back to the saved state after a change leaves the companion as it is.
    ASSERT_TRUE(planStep("删除时段", [](YearPlan& p) { p.periods.pop_back(); }));
    ASSERT_TRUE(document.undo());
    EXPECT_FALSE(document.isModified());
}

TEST_F(DocumentPlanTest, KeysThisVersionDoesNotKnowSurviveAChangeOfThePlan) {
    // Puts a timer file on disk to open; the companion is then written by hand beside it.
    ASSERT_EQ(document.save(timerPath), Document::SaveResult::Saved);
    document.close();
    // Unknown keys sit at three depths: "later" at the top, "colour" in the plan and "bell" in a
    // period. 1.50 shows that a number keeps its spelling and isn't rewritten as 1.5.
    writeFile(companion, R"({"version": 1, "later": {"x": 1.50},
        "yearPlan": {"version": 1, "colour": "red",
          "periods": [{"start": "2027-02-20", "end": "2027-07-10", "program": 1, "bell": [1]}]},
        "tracks": [{"number": 3, "name": "铃"}]})");
    ASSERT_EQ(document.open(timerPath), Document::OpenResult::Opened);
    ASSERT_EQ(document.companion().state, CompanionState::Read);
    ASSERT_TRUE(planStep("命名时段", [](YearPlan& p) { p.periods[0].name = "第二学期"; }));
    ASSERT_EQ(document.save(), Document::SaveResult::Saved);
    EXPECT_EQ(document.namesSave(), Document::NamesSave::Written);
    const CompanionRead read = readCompanion(companion);
    ASSERT_EQ(read.state, CompanionState::Read);
    EXPECT_EQ(read.read.names.nameOf(trackKey(3)), "铃");
    const JsonValue::Members& top = read.read.names.unknown();
    // "later" and "yearPlan": the names reader passes the plan through as an unknown key, and
    // readYearPlan picks it out of the same list.
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].key, "later");
    EXPECT_EQ(jsonText(top[0].value, 0), "{\"x\": 1.50}\n");
    const PlanRead plan = readYearPlan(top);
    ASSERT_EQ(plan.plan.periods.size(), 1u);
    EXPECT_EQ(plan.plan.periods[0].name, "第二学期");
    EXPECT_EQ(jsonText(*plan.plan.periods[0].unknown[0].value.items().begin(), 0), "1\n");
    // Only "colour" belongs to the plan itself; "bell" stayed with its period.
    ASSERT_EQ(plan.plan.unknown.size(), 1u);
    EXPECT_EQ(plan.plan.unknown[0].key, "colour");
}

TEST_F(DocumentPlanTest, ADamagedPlanIsSaidAsTheNamesAreAndKeptUntilReplacingItIsAllowed) {
    ASSERT_EQ(document.save(timerPath), Document::SaveResult::Saved);
    const std::string timerBytes = contentOf(timerPath);
    document.close();
    // The first period is sound and the second ends before it starts. The problem text counts
    // entries from one, so it speaks of item 2.
    const std::string damaged = R"({"version": 1, "tracks": [{"number": 3, "name": "铃"}],
        "yearPlan": {"version": 1, "periods": [
          {"start": "2027-02-20", "end": "2027-07-10", "program": 1},
          {"start": "2027-07-10", "end": "2027-02-20", "program": 1}]}})";
    writeFile(companion, damaged);
    ASSERT_EQ(document.open(timerPath), Document::OpenResult::Opened);
    EXPECT_EQ(document.companion().state, CompanionState::Damaged);
    ASSERT_EQ(document.companion().read.problemCount, 1u);
    EXPECT_EQ(problemsSummary(document.companion().read),
              "yearPlan periods 第 2 项：结束日期 2027-02-20 早于开始日期 2027-07-10");
    EXPECT_EQ(document.names().nameOf(trackKey(3)), "铃");
    EXPECT_EQ(document.yearPlan().periods.size(), 1u) << "what could be read is there";

    ASSERT_TRUE(planStep("添加时段", [](YearPlan& p) { p.periods.push_back(examWeek()); }));
    // Saved speaks for the timer file alone; the companion was held back.
    ASSERT_EQ(document.save(), Document::SaveResult::Saved);
    EXPECT_EQ(document.namesSave(), Document::NamesSave::KeptDamaged);
    EXPECT_EQ(contentOf(companion), damaged);
    EXPECT_EQ(contentOf(timerPath), timerBytes);
    // The added period is not on disk yet, so the document must still count as modified.
    EXPECT_TRUE(document.isModified());

    document.allowReplacingCompanion();
    ASSERT_EQ(document.save(), Document::SaveResult::Saved);
    EXPECT_EQ(document.namesSave(), Document::NamesSave::Written);
    const CompanionRead read = readCompanion(companion);
    EXPECT_EQ(read.state, CompanionState::Read);
    // The file now holds the sound period and the exam week; the entry that couldn't be read is
    // gone.
    EXPECT_EQ(readYearPlan(read.read.names.unknown()).plan, document.yearPlan());
}

TEST_F(DocumentPlanTest, APlanOfAnotherVersionIsKeptAsItIsAndCannotBeChanged) {
    ASSERT_EQ(document.save(timerPath), Document::SaveResult::Saved);
    document.close();
    writeFile(companion, R"({"version": 1, "yearPlan": {"version": 2, "terms": [1, 2, 3]}})");
    ASSERT_EQ(document.open(timerPath), Document::OpenResult::Opened);
    EXPECT_EQ(document.companion().state, CompanionState::Damaged);
    // Nothing of this plan can be interpreted, so edits are refused, unlike the partly damaged
    // plan above, which accepts them.
    EXPECT_FALSE(document.yearPlan().editable());
    EXPECT_FALSE(planStep("添加时段", [](YearPlan& p) { p.periods.push_back(examWeek()); }));
    // Needed even for a change of names, because the companion counts as damaged and would
    // otherwise not be written.
    document.allowReplacingCompanion();
    ASSERT_TRUE(document.change(
        "名称", [](Schedule&, NameEdits& names) { names.set(trackKey(1), "上课铃"); }));
    ASSERT_EQ(document.save(), Document::SaveResult::Saved);
    EXPECT_EQ(document.namesSave(), Document::NamesSave::Written);
    const CompanionRead read = readCompanion(companion);
    EXPECT_EQ(read.read.names.nameOf(trackKey(1)), "上课铃");
    const JsonValue* kept = nullptr;
    for (const JsonValue::Member& m : read.read.names.unknown())
        if (m.key == YearPlanKey) kept = &m.value;
    ASSERT_TRUE(kept);
    // Permission to replace the companion doesn't drop the plan: it is written back with its own
    // version and content beside the new name.
    EXPECT_EQ(jsonText(*kept, 0), "{\"version\": 2, \"terms\": [1, 2, 3]}\n");
}

}  // namespace
