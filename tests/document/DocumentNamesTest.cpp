// The names as part of the document: each change to them is a step undone with the bytes, they
// go with the timers that steps change, copy, move and delete, they are read from the timer
// file's companion and written there, and they never change a byte of the timer file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

#include "FileFaults.h"
#include "TempDir.h"
#include "document/Document.h"
#include "platform/FileNames.h"
#include "schedule/TimerFile.h"

namespace {

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened reads as an
// empty string, so where existence matters the tests check it separately.
std::string contentOf(const std::string& path) {
    std::ifstream in(fileSystemPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string& path, const std::string& content) {
    // The temporary stream is closed at the end of the statement, so the content is in the file
    // before a document opens it.
    std::ofstream(fileSystemPath(path), std::ios::binary) << content;
}

// A stored track timer with its slot's number, starting at 07:00 plus the slot in minutes.
void putTimer(Schedule& s, int program, int slot) {
    std::uint8_t* r = s.record(program, slot);
    // Clears whatever the slot held, so two timers put in the same slot are equal byte for byte.
    std::fill(r, r + RecordSize, 0);
    r[Field::Number] = static_cast<std::uint8_t>(slot);
    r[Field::Type] = toByte(TimerType::Tracks);
    r[Field::StartHour] = 0x07;
    // Times are stored as BCD, so slot 30 starts at 07:30 with the minute byte 0x30.
    r[Field::StartMinute] = toBcd(slot % 60);
    r[Field::WeekDays] = 0x1F;
    r[Field::Devices] = AllDevices;
}

// Copies bytes alone and gives the copy its new slot's number. Names are not touched, so a step
// that wants the name to come along must also call copyTimer or moveTimer.
void copyRecord(Schedule& s, int program, int from, int to) {
    std::copy_n(s.record(program, from), RecordSize, s.record(program, to));
    s.record(program, to)[Field::Number] = static_cast<std::uint8_t>(to);
}

// What a program's names read as: slot, name, and whether it is out of date.
using SlotNames = std::map<int, std::pair<std::string, bool>>;

// The names the fixture gives program 1.
const SlotNames Prepared{{1, {"一", false}},
                         {2, {"二", false}},
                         {3, {"三", false}},
                         {4, {"四", true}},
                         {5, {"五", false}}};

// Starts each test with five named timers in program 1, four names up to date and one not, which
// is the state held in Prepared. Tests then make further steps and compare namesOf() with Prepared
// or with a variation of it.
class DocumentNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        document.startNew();
        // Timers 1..5 of program 1, named 一..五; 四 goes out of date by a change without names.
        document.change("prepare", [](Schedule& s, NameEdits& names) {
            const char* numerals[] = {"一", "二", "三", "四", "五"};
            for (int slot = 1; slot <= 5; ++slot) {
                putTimer(s, 1, slot);
                // The name is given after the timer's bytes are in place and within the same step,
                // so it belongs to the timer as written here.
                names.set(timerKey(1, slot), numerals[slot - 1]);
            }
        });
        // This step changes a byte of timer 4 and says nothing about its name, which is what makes
        // the name out of date.
        document.change("outside", [](Schedule& s) { s.record(1, 4)[Field::StartSecond] = 0x30; });
    }

    // Picks the timer names of one program, where the key's number is the program and its sub is
    // the slot. Whether a name is out of date is worked out against the schedule as it is now, so
    // the same stored name can read differently after an edit or an undo.
    SlotNames namesOf(int program) const {
        SlotNames found;
        for (const auto& [key, entry] : document.names().entries())
            if (key.kind == NameKind::Timer && key.number == program)
                found[key.sub] = {entry.name,
                                  isStaleName(entry, document.schedule(), program, key.sub)};
        return found;
    }

    // Makes a step that changes a name and no bytes. It returns what change() returns, which is
    // false when the name is refused or is already the one in place, so callers can tell a step
    // from none.
    bool nameStep(const NameKey& key, const std::string& name) {
        return document.change("名称", [&](Schedule&, NameEdits& names) { names.set(key, name); });
    }

    Document document;
    TempDir temp{"documentnames"};
};

TEST_F(DocumentNamesTest, ANameIsAStepOfItsOwnThatUndoTakesBackAndRedoGivesAgain) {
    std::vector<ScheduleChange> told;
    const auto subscription = document.observe([&](const ScheduleChange& c) { told.push_back(c); });
    // A copy taken before the step, to show at the end that naming, undoing and redoing left the
    // bytes alone.
    const Schedule bytes = document.schedule();
    ASSERT_TRUE(nameStep(timerKey(1, 3), "第三节上课"));
    EXPECT_EQ(document.undoName(), "名称");
    EXPECT_EQ(document.names().nameOf(timerKey(1, 3)), "第三节上课");
    ASSERT_TRUE(document.undo());
    // Undo brings back the earlier name, not an empty one.
    EXPECT_EQ(document.names().nameOf(timerKey(1, 3)), "三");
    ASSERT_TRUE(document.redo());
    EXPECT_EQ(document.names().nameOf(timerKey(1, 3)), "第三节上课");
    EXPECT_TRUE(document.schedule() == bytes) << "a name is no byte of the schedule";
    // The step, its undo and its redo are each told to the observer once.
    ASSERT_EQ(told.size(), 3u);
    for (const ScheduleChange& c : told) {
        EXPECT_TRUE(c.names);
        // A timer's name counts as touching its slot although no byte there changed, so a view
        // that redraws by slot also picks up new names.
        EXPECT_TRUE(c.touches(1, 3));
        EXPECT_FALSE(c.touches(1, 2));
    }
}

TEST_F(DocumentNamesTest, NamesOfEveryOtherThingAreStepsThatTouchNoSlot) {
    std::vector<ScheduleChange> told;
    const auto subscription = document.observe([&](const ScheduleChange& c) { told.push_back(c); });
    for (const NameKey& key : {trackKey(12), segmentKey(2), stationKey(5), zoneKey(0, 3),
                               deviceKey(1), amplifierKey(2), programKey(2)}) {
        SCOPED_TRACE(keyText(key));
        // Also drops the notice of the previous key's undo, so the count of one below is for this
        // step alone.
        told.clear();
        ASSERT_TRUE(nameStep(key, "名"));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].names);
        // Names of tracks, zones, devices, programs and the like belong to no slot, so an observer
        // must look at the names flag to notice them.
        EXPECT_FALSE(told[0].firstSlot());
        document.undo();
        // None of these keys had a name before, so undo must remove the entry, not leave it with
        // an empty name.
        EXPECT_EQ(document.names().find(key), nullptr);
    }
}

TEST_F(DocumentNamesTest, ANameThatCannotBeIsRefusedAndNoStep) {
    // Counted before the attempts, because a refused name must not leave an empty step for the
    // user to undo.
    const std::size_t steps = document.history().stepCount();
    // One more than the longest name allowed; a name of exactly MaxNameLength is accepted in a
    // later test, as is track 999, just below the refused 1000.
    EXPECT_FALSE(nameStep(timerKey(1, 3), std::string(MaxNameLength + 1, 'x')));
    EXPECT_FALSE(nameStep(timerKey(1, 3), "a\tb"));
    EXPECT_FALSE(nameStep(timerKey(1, 100), "slot 100"));
    EXPECT_FALSE(nameStep(trackKey(1000), "track 1000"));
    // Refused only because timer 3's name is up to date; giving an out-of-date name again is a
    // real change, as the next test shows.
    EXPECT_FALSE(nameStep(timerKey(1, 3), "三")) << "the same name again changes nothing";
    EXPECT_EQ(document.history().stepCount(), steps);
    EXPECT_EQ(namesOf(1), Prepared);
}

TEST_F(DocumentNamesTest, ATimerChangedWithoutItsNameFollowingMakesItsNameOutOfDate) {
    // The step changes the start hour without calling follow(), so the name no longer matches the
    // timer it was given to.
    document.change("edit", [](Schedule& s) { s.record(1, 2)[Field::StartHour] = 0x09; });
    EXPECT_TRUE(namesOf(1)[2].second);
    document.undo();
    // Undo restores the old bytes, and with them the match; no separate record of being out of
    // date has to be cleared.
    EXPECT_FALSE(namesOf(1)[2].second);
    // A name given again names the timer as it is now.
    document.redo();
    // The text is the same as before, yet the name becomes current again, because it is now tied
    // to the changed timer.
    nameStep(timerKey(1, 2), "二");
    EXPECT_FALSE(namesOf(1)[2].second);
}

TEST_F(DocumentNamesTest, AStepThatChangesANameLeavesTheDocumentModifiedWhateverItsKind) {
    // Saving first gives a clean state, so that the modified flag checked below can come from the
    // quiet step alone.
    ASSERT_EQ(document.save(temp.file("a.mtf")), Document::SaveResult::Saved);
    ASSERT_FALSE(document.isModified());
    document.change(
        "quiet", [](Schedule& s) { s.record(1, 2)[Field::Number] = 0; }, Document::StepKind::Quiet);
    // Setting the number to 0 deletes the timer, and its name goes in the same step. That loss of
    // a name must be saved, so even a quiet step leaves the document modified.
    EXPECT_EQ(document.names().find(timerKey(1, 2)), nullptr);
    EXPECT_TRUE(document.isModified());
}

// One edit and the names it should leave. The case name is also used as the test's suffix, so it
// must be unique and consist of letters, digits and underscores.
struct FollowCase {
    const char* name;
    int program;  // whose names are compared
    std::function<void(Schedule&, NameEdits&)> edit;
    SlotNames after;
};

// Runs each FollowCase on the prepared fixture, so a case describes its result as a difference
// from Prepared.
class NamesFollowTheTimers : public DocumentNamesTest,
                             public ::testing::WithParamInterface<FollowCase> {};

TEST_P(NamesFollowTheTimers, InTheSameStepAndBackWithItsUndo) {
    // Full copies of bytes and names, so that undo and redo are checked for the whole document and
    // not just for the program the case compares.
    const Schedule bytesBefore = document.schedule();
    const Names namesBefore = document.names();
    // Bytes and names are changed in one step, which is why a single undo below has to restore
    // both.
    ASSERT_TRUE(document.change(GetParam().name, GetParam().edit));
    EXPECT_EQ(namesOf(GetParam().program), GetParam().after);
    const Schedule bytesAfter = document.schedule();
    const Names namesAfter = document.names();

    ASSERT_TRUE(document.undo());
    EXPECT_TRUE(document.names() == namesBefore);
    EXPECT_TRUE(document.schedule() == bytesBefore);
    ASSERT_TRUE(document.redo());
    EXPECT_TRUE(document.names() == namesAfter);
    EXPECT_TRUE(document.schedule() == bytesAfter);
}

// Builds an expected result from a copy of names: the changes are added or overwritten first, then
// the slots in gone are removed, so a slot in both ends up absent.
SlotNames with(SlotNames names, const SlotNames& changes, std::initializer_list<int> gone = {}) {
    for (const auto& [slot, name] : changes) names[slot] = name;
    for (int slot : gone) names.erase(slot);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Steps, NamesFollowTheTimers,
                         ::testing::Values(FollowCase{"move_in_time", 1,
                                                      [](Schedule& s, NameEdits& n) {
                                                          s.record(1, 2)[Field::StartMinute] = 0x40;
                                                          // Without this call the move from 07:02 to 07:40
                                                          // would leave the name out of date.
                                                          n.follow(1, 2);
                                                      },
                                                      Prepared},
                                           FollowCase{"an_out_of_date_name_stays_so", 1,
                                                      [](Schedule& s, NameEdits& n) {
                                                          s.record(1, 4)[Field::StartMinute] = 0x40;
                                                          // Following does not refresh a name: 四 was out of
                                                          // date before the step and must stay so, since
                                                          // nobody has confirmed it for this timer.
                                                          n.follow(1, 4);
                                                      },
                                                      Prepared},
                                           FollowCase{"copy_to_a_free_slot", 1,
                                                      [](Schedule& s, NameEdits& n) {
                                                          copyRecord(s, 1, 1, 10);
                                                          // The arguments are source program and slot, then
                                                          // target program and slot. The source keeps its name
                                                          // and the copy gets the same one, up to date.
                                                          n.copyTimer(1, 1, 1, 10);
                                                      },
                                                      with(Prepared, {{10, {"一", false}}})},
                                           FollowCase{"copy_onto_a_named_timer", 1,
                                                      [](Schedule& s, NameEdits& n) {
                                                          copyRecord(s, 1, 1, 3);
                                                          // Slot 3 already has the name 三, which the copied
                                                          // name replaces.
                                                          n.copyTimer(1, 1, 1, 3);
                                                      },
                                                      with(Prepared, {{3, {"一", false}}})},
                                           FollowCase{"copy_of_an_out_of_date_name", 1,
                                                      [](Schedule& s, NameEdits& n) {
                                                          copyRecord(s, 1, 4, 12);
                                                          // The copy also takes over the out-of-date state; a
                                                          // copied timer is no better described by the name
                                                          // than its source.
                                                          n.copyTimer(1, 4, 1, 12);
                                                      },
                                                      with(Prepared, {{12, {"四", true}}})},
                                           FollowCase{"copy_of_an_unnamed_timer_onto_a_named_one",
                                                      1,
                                                      [](Schedule& s, NameEdits& n) {
                                                          putTimer(s, 1, 30);
                                                          copyRecord(s, 1, 30, 2);
                                                          // Copying from a timer without a name removes the
                                                          // target's name; otherwise 二 would remain on a timer
                                                          // it was never given to.
                                                          n.copyTimer(1, 30, 1, 2);
                                                      },
                                                      with(Prepared, {}, {2})},
                                           FollowCase{"split_by_weekday", 1,
                                                      [](Schedule& s, NameEdits& n) {
                                                          // The copy must be made before slot 1 loses its
                                                          // days. The days 0x1F are then shared out as 0x0F
                                                          // for the old slot and 0x10 for the new one.
                                                          copyRecord(s, 1, 1, 11);
                                                          s.record(1, 11)[Field::WeekDays] = 0x10;
                                                          s.record(1, 1)[Field::WeekDays] = 0x0F;
                                                          // Slot 1's bytes have already changed at this point,
                                                          // yet both names are expected to be up to date. An
                                                          // edit in the same step must therefore not count
                                                          // against the name being copied or followed.
                                                          n.copyTimer(1, 1, 1, 11);
                                                          n.follow(1, 1);
                                                      },
                                                      with(Prepared, {{11, {"一", false}}})},
                                           FollowCase{"move_to_another_slot", 1,
                                                      [](Schedule& s, NameEdits& n) {
                                                          copyRecord(s, 1, 5, 50);
                                                          std::fill_n(s.record(1, 5), RecordSize,
                                                                      EraseByte);
                                                          // Called after the source record has been erased,
                                                          // and the name must still reach slot 50. The step's
                                                          // final bytes decide nothing about whether slot 5
                                                          // had a name worth moving.
                                                          n.moveTimer(1, 5, 1, 50);
                                                      },
                                                      with(Prepared, {{50, {"五", false}}}, {5})},
                                           FollowCase{"delete", 1,
                                                      [](Schedule& s, NameEdits&) {
                                                          // Only the number byte is cleared and the name edits
                                                          // are not used at all: a name goes with its deleted
                                                          // timer without being asked.
                                                          s.record(1, 2)[Field::Number] = 0;
                                                      },
                                                      with(Prepared, {}, {2})},
                                           FollowCase{
                                               "series", 1,
                                               [](Schedule& s, NameEdits& n) {
                                                   for (int slot : {20, 21}) {
                                                       putTimer(s, 1, slot);
                                                       // Slots 20 and 21 are numbered from 1 by taking 19
                                                       // off, which gives 第1节 and 第2节.
                                                       n.set(timerKey(1, slot),
                                                             "第" + std::to_string(slot - 19) +
                                                                 "节 上课");
                                                   }
                                               },
                                               with(Prepared, {{20, {"第1节 上课", false}},
                                                               {21, {"第2节 上课", false}}})},
                                           FollowCase{"bulk_change", 1,
                                                      [](Schedule& s, NameEdits& n) {
                                                          for (int slot = 1; slot <= 3; ++slot) {
                                                              s.record(1, slot)[Field::WeekDays] =
                                                                  0x7F;
                                                              // Called for each changed slot; a slot left out here
                                                              // would have its name go out of date.
                                                              n.follow(1, slot);
                                                          }
                                                      },
                                                      Prepared},
                                           FollowCase{"copy_program", 2,
                                                      [](Schedule& s, NameEdits& n) {
                                                          s.copyProgram(1, 2);
                                                          // Names are kept by program number, so the byte copy
                                                          // needs this call for the names to come along. Timer
                                                          // 4's name arrives out of date, as it was in program
                                                          // 1.
                                                          n.copyProgram(1, 2);
                                                      },
                                                      Prepared},
                                           FollowCase{
                                               "clear_program", 1,
                                               [](Schedule& s, NameEdits&) { s.clearProgram(1); },
                                               SlotNames{}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Program 2 has a timer in slot 7, which program 1 does not use. Comparing with exactly Prepared
// shows that the copy removes old names too, instead of adding the new ones to them.
TEST_F(DocumentNamesTest, CopyingAProgramOntoANamedOneReplacesItsNames) {
    document.change("program 2", [](Schedule& s, NameEdits& n) {
        putTimer(s, 2, 7);
        n.set(timerKey(2, 7), "程序二的");
    });
    document.change("copy", [](Schedule& s, NameEdits& n) {
        s.copyProgram(1, 2);
        n.copyProgram(1, 2);
    });
    EXPECT_EQ(namesOf(2), Prepared);
}

// Adds the two paths that belong together: the companion stands beside the timer file, with
// .names.json in place of .mtf. The base fixture, and with it the temporary folder, is constructed
// before these members, so both can be initialised from it.
class DocumentCompanionTest : public DocumentNamesTest {
protected:
    const std::string timerPath = temp.file("tltiming.mtf");
    const std::string companion = temp.file("tltiming.names.json");
};

TEST_F(DocumentCompanionTest, SavedNamesAreReadWhenTheFileIsOpenedAgain) {
    // A track name beside the timer names, so that the round trip covers more than one kind of
    // key.
    nameStep(trackKey(12), "眼保健操");
    ASSERT_EQ(document.save(timerPath), Document::SaveResult::Saved);
    EXPECT_EQ(document.namesSave(), Document::NamesSave::Written);
    EXPECT_EQ(document.companionPath(), companion);
    EXPECT_FALSE(document.isModified());
    // Copied, because close() empties the document's names.
    const Names saved = document.names();
    document.close();
    EXPECT_TRUE(document.names().empty());

    ASSERT_EQ(document.open(timerPath), Document::OpenResult::Opened);
    EXPECT_EQ(document.companion().state, CompanionState::Read);
    EXPECT_TRUE(document.names() == saved);
    EXPECT_EQ(namesOf(1), Prepared) << "fresh names fresh, the out-of-date one still so";
    EXPECT_FALSE(document.isModified());
}

TEST_F(DocumentCompanionTest, AFileWithoutCompanionOpensWithoutNamesAndWithoutError) {
    // A document of its own is needed, as the fixture's already has names.
    Document plain;
    plain.startNew();
    ASSERT_EQ(plain.save(timerPath), Document::SaveResult::Saved);
    // Nothing had to be written, and that is reported as unchanged, not as a failure.
    EXPECT_EQ(plain.namesSave(), Document::NamesSave::Unchanged);
    EXPECT_FALSE(std::filesystem::exists(fileSystemPath(companion))) << "no names, no companion";
    plain.close();
    ASSERT_EQ(plain.open(timerPath), Document::OpenResult::Opened);
    // A missing companion is a state of its own, apart from damaged or unreadable, and it does not
    // affect the result of opening the timer file.
    EXPECT_EQ(plain.companion().state, CompanionState::Missing);
    EXPECT_TRUE(plain.names().empty());
}

TEST_F(DocumentCompanionTest, NoNameChangesAByteOfTheTimerFile) {
    const std::string unnamedPath = temp.file("unnamed.mtf");
    Document unnamed;
    unnamed.startNew();
    // Takes over the fixture's bytes without its names, so the two saved files can differ only
    // through the names.
    unnamed.change("same", [&](Schedule& s) { s = document.schedule(); });
    ASSERT_EQ(unnamed.save(unnamedPath), Document::SaveResult::Saved);
    nameStep(programKey(1), std::string(MaxNameLength, 'p'));
    nameStep(trackKey(999), "曲");
    ASSERT_EQ(document.save(timerPath), Document::SaveResult::Saved);
    // Makes sure the names were really written; otherwise equal timer files would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(fileSystemPath(companion)));
    EXPECT_EQ(contentOf(timerPath), contentOf(unnamedPath));
    nameStep(timerKey(1, 1), "改名");
    ASSERT_EQ(document.save(), Document::SaveResult::Saved);
    EXPECT_EQ(contentOf(timerPath), contentOf(unnamedPath));
}

// Saving leaves a companion alone when its names did not change: written by hand in a form of
// its own, it keeps that form.
TEST_F(DocumentCompanionTest, ACompanionWhoseNamesDidNotChangeIsNotRewritten) {
    ASSERT_EQ(document.save(timerPath), Document::SaveResult::Saved);
    document.close();
    // The key order, the extra x entry and the number written as 1.50 would be unlikely to survive
    // a rewrite, so comparing the text shows whether one took place.
    const std::string byHand =
        "{\"version\":1,\"timers\":[{\"slot\":1,\"program\":1,\"name\":\"一\"}],\"x\":[1.50]}";
    writeFile(companion, byHand);
    ASSERT_EQ(document.open(timerPath), Document::OpenResult::Opened);
    // Changes a byte of the named timer but not the name itself, so the save has work to do on the
    // timer file and none on the companion.
    document.change("edit", [](Schedule& s) { s.record(1, 1)[Field::StartHour] = 0x08; });
    ASSERT_EQ(document.save(), Document::SaveResult::Saved);
    EXPECT_EQ(document.namesSave(), Document::NamesSave::Unchanged);
    EXPECT_EQ(contentOf(companion), byHand);
    EXPECT_FALSE(document.isModified());
}

TEST_F(DocumentCompanionTest, ADamagedCompanionIsKeptUntilReplacingItIsAllowed) {
    ASSERT_EQ(document.save(timerPath), Document::SaveResult::Saved);
    document.close();
    // Track 1000 is out of range and counts as the one problem, while track 1 is still read.
    const std::string damaged =
        R"({"version": 1, "tracks": [{"number": 1, "name": "好"}, {"number": 1000, "name": "x"}]})";
    writeFile(companion, damaged);
    ASSERT_EQ(document.open(timerPath), Document::OpenResult::Opened);
    EXPECT_EQ(document.companion().state, CompanionState::Damaged);
    EXPECT_EQ(document.companion().read.problemCount, 1u);
    EXPECT_EQ(document.names().nameOf(trackKey(1)), "好") << "what could be read is there";

    // With no name changed since opening, the save leaves the damaged companion alone and does not
    // report it as held back.
    ASSERT_EQ(document.save(), Document::SaveResult::Saved);
    EXPECT_EQ(document.namesSave(), Document::NamesSave::Unchanged);
    nameStep(trackKey(2), "新");
    ASSERT_EQ(document.save(), Document::SaveResult::Saved);
    // The timer file is saved all the same. The names are held back because writing them would
    // lose the part of the companion that could not be read.
    EXPECT_EQ(document.namesSave(), Document::NamesSave::KeptDamaged);
    EXPECT_EQ(contentOf(companion), damaged);
    EXPECT_TRUE(document.isModified()) << "the new name is not saved";

    // Permission has to be given before the next save. That save writes only the names the
    // document has, so the entry for track 1000 is gone and the companion then reads without
    // damage.
    document.allowReplacingCompanion();
    ASSERT_EQ(document.save(), Document::SaveResult::Saved);
    EXPECT_EQ(document.namesSave(), Document::NamesSave::Written);
    EXPECT_FALSE(document.isModified());
    const CompanionRead now = readCompanion(companion);
    EXPECT_EQ(now.state, CompanionState::Read);
    EXPECT_TRUE(now.read.names == document.names());
}

TEST_F(DocumentCompanionTest, ACompanionThatCannotBeReadIsNeverReplacedUnasked) {
    ASSERT_EQ(document.save(timerPath), Document::SaveResult::Saved);
    document.close();
    std::filesystem::remove(fileSystemPath(companion));
    // A folder in the companion's place exists but cannot be read as a file, which sets this case
    // apart from a missing companion.
    std::filesystem::create_directory(fileSystemPath(companion));
    ASSERT_EQ(document.open(timerPath), Document::OpenResult::Opened);
    EXPECT_EQ(document.companion().state, CompanionState::Unreadable);
    nameStep(trackKey(2), "新");
    ASSERT_EQ(document.save(), Document::SaveResult::Saved);
    EXPECT_EQ(document.namesSave(), Document::NamesSave::KeptDamaged);
    EXPECT_TRUE(std::filesystem::is_directory(fileSystemPath(companion)));
}

TEST_F(DocumentCompanionTest, AFailedWriteOfTheNamesKeepsTheOldCompanionAndTheDocumentModified) {
    // The document uses this object, not a copy, so changing it later changes what the open
    // document meets. It is declared first because it must outlive the document.
    SystemCalls calls = realSystemCalls();
    Document faulty(calls);
    faulty.startNew();
    faulty.change("copy", [&](Schedule& s, NameEdits& n) {
        s = document.schedule();
        n.set(trackKey(1), "旧");
    });
    ASSERT_EQ(faulty.save(timerPath), Document::SaveResult::Saved);
    // Taken after the first save, when the companion holds the name 旧.
    const std::string old = contentOf(companion);
    faulty.change("name", [](Schedule&, NameEdits& n) { n.set(trackKey(1), "新"); });

    // The pattern matches the companion's temporary file alone, so the timer file, replaced before
    // it, is still saved.
    faults::refuseOpening(calls, ".names.json.part");
    ASSERT_EQ(faulty.save(), Document::SaveResult::Saved) << "the timer file is saved";
    EXPECT_EQ(faulty.namesSave(), Document::NamesSave::Failed);
    // The failure comes while creating the temporary file, before the companion itself is touched,
    // which is why its old content survives.
    EXPECT_EQ(faulty.namesSaveFailure().failedStep, ReplaceStep::Create);
    EXPECT_EQ(contentOf(companion), old);
    EXPECT_TRUE(faulty.isModified());
    // Going back and forth ends at the very step that was saved. The position in the history alone
    // would call the document unmodified, so the unsaved names must be remembered separately.
    faulty.undo();
    faulty.redo();
    EXPECT_TRUE(faulty.isModified()) << "back at the saved bytes, the names are still unsaved";

    // Assigning to the same object lifts the fault for the open document, and a plain save then
    // writes the names left over.
    calls = realSystemCalls();
    ASSERT_EQ(faulty.save(), Document::SaveResult::Saved);
    EXPECT_EQ(faulty.namesSave(), Document::NamesSave::Written);
    EXPECT_FALSE(faulty.isModified());
    EXPECT_EQ(readCompanion(companion).read.names.nameOf(trackKey(1)), "新");
}

TEST_F(DocumentCompanionTest, SaveAsTakesTheNamesAlongAndLeavesTheOldCompanion) {
    ASSERT_EQ(document.save(timerPath), Document::SaveResult::Saved);
    const std::string oldCompanion = contentOf(companion);
    const std::string other = temp.file("other.mtf");
    // Gives the target file a companion with a name the first document does not have, so a merge
    // of the two would show.
    Document replaced;
    replaced.startNew();
    replaced.change("name", [](Schedule&, NameEdits& n) { n.set(trackKey(7), "别的文件的"); });
    ASSERT_EQ(replaced.save(other), Document::SaveResult::Saved);
    // Lets go of the file; while another document holds it, saveAs() could not take it.
    replaced.close();

    ASSERT_EQ(document.saveAs(other), Document::SaveResult::Saved);
    EXPECT_EQ(document.namesSave(), Document::NamesSave::Written);
    EXPECT_EQ(document.companionPath(), temp.file("other.names.json"));
    // Equality, not just the presence of the new names, shows that track 7's name did not survive.
    EXPECT_TRUE(readCompanion(temp.file("other.names.json")).read.names == document.names())
        << "the replaced file's names are gone with it";
    EXPECT_EQ(contentOf(companion), oldCompanion);
    // A second save checks that the document has moved over for good: the name goes to the new
    // companion and the old one stays as it was.
    nameStep(trackKey(3), "只在新文件");
    ASSERT_EQ(document.save(), Document::SaveResult::Saved);
    EXPECT_EQ(readCompanion(temp.file("other.names.json")).read.names.nameOf(trackKey(3)),
              "只在新文件");
    EXPECT_EQ(contentOf(companion), oldCompanion);
}

TEST_F(DocumentCompanionTest, ANewDocumentSavedOverAFileReplacesItsCompanion) {
    nameStep(trackKey(1), "旧文件的");
    ASSERT_EQ(document.save(timerPath), Document::SaveResult::Saved);
    document.close();
    // A new document has no names, but the path it is about to be saved to still has a companion
    // from the previous one.
    document.startNew();
    EXPECT_TRUE(document.names().empty());
    ASSERT_EQ(document.save(timerPath), Document::SaveResult::Saved);
    // An empty set of names is written here, although a document without names normally creates no
    // companion. Left in place, the old names would be read for the new timers on the next
    // opening.
    EXPECT_EQ(document.namesSave(), Document::NamesSave::Written);
    EXPECT_TRUE(readCompanion(companion).read.names.empty());
}

TEST_F(DocumentCompanionTest, NamesOfTimersThatNoLongerMatchTheFileAreReadAsOutOfDate) {
    ASSERT_EQ(document.save(timerPath), Document::SaveResult::Saved);
    document.close();
    // Another editor changed timer 2 and deleted timer 3.
    std::fstream file(fileSystemPath(timerPath), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(fileOffset(1, 2) + Field::StartHour));
    // Moves timer 2 from 7 to 10 o'clock behind the document's back.
    file.put(static_cast<char>(0x10));
    file.seekp(static_cast<std::streamoff>(fileOffset(1, 3) + Field::Number));
    // A number of 0 deletes timer 3 in the file, while the companion still has its name.
    file.put(static_cast<char>(0));
    // Closing writes out the buffered bytes, which the document must find when it opens the file.
    file.close();
    ASSERT_EQ(document.open(timerPath), Document::OpenResult::Opened);
    EXPECT_EQ(document.companion().state, CompanionState::Read);
    // Unlike a deletion made as a step, one found on opening keeps the name and reads it as out of
    // date, so a change made elsewhere loses no names. Timer 4 was out of date already and remains
    // so.
    EXPECT_EQ(namesOf(1), with(Prepared, {{2, {"二", true}}, {3, {"三", true}}}));
}

}  // namespace
