// The document: one step per change, undo and redo to the exact bytes, the saved point, and the
// observers told which slots changed.
#include <gtest/gtest.h>

#include <filesystem>

#include "FileBytes.h"
#include "FileFaults.h"
#include "TempDir.h"
#include "document/Document.h"
#include "schedule/TimerFile.h"

namespace {

// Each test starts with one step, "prepare", already in the history, so a test that undoes past
// its own steps meets it. The filled records are slots 1 to 5 of program 2; tests that need
// untouched bytes use a slot or program outside them.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        document.startNew();
        // A few timers, one with a damaged time byte and one with an unknown type byte.
        document.change("prepare", [](Schedule& s) {
            for (int slot = 1; slot <= 5; ++slot) {
                // An untouched slot holds 0xFF, as the check of slot 6 after undoing "prepare"
                // shows. The record is zeroed first so that the fields not set below don't keep
                // that value.
                std::uint8_t* r = s.record(2, slot);
                std::fill(r, r + RecordSize, 0);
                r[Field::Number] = static_cast<std::uint8_t>(slot);
                r[Field::Type] = toByte(TimerType::Tracks);
                r[Field::StartHour] = static_cast<std::uint8_t>(0x07 + slot);
            }
            s.record(2, 3)[Field::StartMinute] = 0xFA;
            s.record(2, 4)[Field::Type] = 9;
        });
    }

    Document document;
    TempDir temp{"document"};
};

// One edit and its name, which serves as the name of the step and, with underscores for spaces, as
// the name of the test.
struct KindCase {
    const char* name;
    std::function<void(Schedule&)> edit;
};

// WithParamInterface rather than TestWithParam, because DocumentTest already derives from
// ::testing::Test and a second Test base would make the class ambiguous.
class EveryKindOfStep : public DocumentTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EveryKindOfStep, UndoGivesTheBytesBeforeAndRedoThoseAfter) {
    const Schedule before = document.schedule();
    // The assertion guards the case itself too: change returns false when no byte differs, and the
    // undo below would then take back "prepare" instead.
    ASSERT_TRUE(document.change(GetParam().name, GetParam().edit));
    const Schedule after = document.schedule();
    EXPECT_EQ(document.undoName(), GetParam().name);

    ASSERT_TRUE(document.undo());
    EXPECT_TRUE(document.schedule() == before);
    ASSERT_TRUE(document.redo());
    EXPECT_TRUE(document.schedule() == after);
}

// The schedule is mutable here because loading can mend a type byte in it, as the last test shows.
// The cases load slots 1 and 5, not slot 4 with its unknown type.
Timer loadedTimer(Schedule& s, int program, int slot) {
    Timer t;
    std::uint8_t p = static_cast<std::uint8_t>(program);
    loadTimer(t, s, p, slot);
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryKindOfStep,
    ::testing::Values(KindCase{"commit",
                               [](Schedule& s) {
                                   Timer t = loadedTimer(s, 2, 1);
                                   // SetUp leaves the days at 0, so 0x1F, Monday to Friday, is
                                   // sure to change the record.
                                   t.weekDays = 0x1F;
                                   std::uint8_t p = 2;
                                   storeTimer(t, s, p, 1);
                               }},
                      KindCase{"commit into an erased slot",
                               [](Schedule& s) {
                                   // SetUp doesn't fill slot 7, so undo has to bring back erased
                                   // bytes here, not a record of zeros.
                                   Timer t;
                                   t.number = 7;
                                   t.type = TimerType::Tracks;
                                   t.devices = AllDevices;
                                   std::uint8_t p = 2;
                                   storeTimer(t, s, p, 7);
                               }},
                      KindCase{"clear program", [](Schedule& s) { s.clearProgram(2); }},
                      KindCase{"copy program", [](Schedule& s) { s.copyProgram(2, 5); }},
                      KindCase{"run program", [](Schedule& s) { s.setRunProgram(4); }},
                      KindCase{"delete",
                               [](Schedule& s) {
                                   // A delete is a store as well: a timer with number 0, here with
                                   // the other fields of slot 5, goes over slot 2.
                                   Timer scratch = loadedTimer(s, 2, 5);
                                   scratch.number = 0;
                                   std::uint8_t p = 2;
                                   storeTimer(scratch, s, p, 2);
                               }}),
    [](const auto& info) {
        // GoogleTest accepts just letters, digits and underscores in a parameter's name, so "clear
        // program" becomes "clear_program".
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// A step that kept timers instead of bytes would fail here: loading mends type 9 to 0, and 0xFA is
// no packed decimal minute. Clearing the whole program covers both damaged records at once.
TEST_F(DocumentTest, UndoRestoresDamagedBytesAsTheyWereNeverARepairedForm) {
    const std::uint8_t damagedMinute = document.schedule().record(2, 3)[Field::StartMinute];
    document.change("clear", [](Schedule& s) { s.clearProgram(2); });
    document.undo();
    EXPECT_EQ(document.schedule().record(2, 3)[Field::StartMinute], damagedMinute);
    EXPECT_EQ(document.schedule().record(2, 4)[Field::Type], 9);
}

TEST_F(DocumentTest, AChangeOfNoByteIsNoStepButStillAnEditOfTheUser) {
    document.save(temp.file("a.mtf"));
    ASSERT_FALSE(document.isModified());
    const std::size_t steps = document.history().stepCount();
    // Program 7 was never filled, so clearing it writes the bytes it already has. change reports
    // that with false and adds no step, yet the default step kind still sets the modified mark.
    EXPECT_FALSE(document.change("clear empty", [](Schedule& s) { s.clearProgram(7); }));
    EXPECT_EQ(document.history().stepCount(), steps);
    EXPECT_TRUE(document.isModified());
}

TEST_F(DocumentTest, ACommitThatIsNoEditOfTheUserLeavesTheDocumentUnmodified) {
    document.save(temp.file("a.mtf"));
    // Unlike the test above, bytes do change here, so change returns true; the Quiet kind alone
    // keeps the modified mark off.
    EXPECT_TRUE(document.change(
        "page past", [](Schedule& s) { s.record(2, 8)[Field::Number] = 8; },
        Document::StepKind::Quiet));
    EXPECT_FALSE(document.isModified());
}

// A timer paged past after an undo is stored before the undone steps when it touches none of
// their bytes, so that redo still works; where it does touch them, the redo is gone. A quiet step
// is taken back with the step the user sees before it.
TEST_F(DocumentTest, AQuietStepAfterAnUndoKeepsTheRedoUnlessItTouchesItsBytes) {
    // The returned edit captures slot and minute by value, since it runs after this call has
    // ended.
    const auto setMinute = [](int slot, std::uint8_t minute) {
        return [=](Schedule& s) { s.record(2, slot)[Field::StartMinute] = minute; };
    };
    document.change("edit 1", setMinute(1, 0x15));
    document.undo();
    // Slot 6 shares no byte with the undone edit of slot 1, so this step is placed below it: the
    // order becomes "prepare", "page past 6", "edit 1".
    document.change("page past 6", setMinute(6, 0x30), Document::StepKind::Quiet);
    ASSERT_TRUE(document.canRedo());
    EXPECT_EQ(document.redoName(), "edit 1");
    document.redo();
    EXPECT_EQ(document.schedule().record(2, 1)[Field::StartMinute], 0x15);
    EXPECT_EQ(document.schedule().record(2, 6)[Field::StartMinute], 0x30);
    EXPECT_EQ(document.undoName(), "edit 1");
    document.undo();
    EXPECT_EQ(document.schedule().record(2, 1)[Field::StartMinute], 0x00);
    EXPECT_EQ(document.schedule().record(2, 6)[Field::StartMinute], 0x30);
    // The quiet step is now the topmost one applied, but the name offered is that of the user's
    // step beneath it.
    EXPECT_EQ(document.undoName(), "prepare");
    // This one undo takes back both the quiet step and "prepare", which leaves slot 6 erased.
    document.undo();
    EXPECT_EQ(document.schedule().record(2, 6)[Field::StartMinute], 0xFF);

    document.redo();
    // "edit 1" is still undone and would write the start minute of slot 1, the very byte changed
    // here, so its redo can't survive.
    document.change("page past 1", setMinute(1, 0x45), Document::StepKind::Quiet);
    EXPECT_FALSE(document.canRedo());
}

TEST_F(DocumentTest, BackAtTheSavedStateTheDocumentIsUnmodifiedAndPastItModifiedAgain) {
    ASSERT_EQ(document.save(temp.file("a.mtf")), Document::SaveResult::Saved);
    document.change("one", [](Schedule& s) { s.clearProgram(2); });
    document.change("two", [](Schedule& s) { s.setRunProgram(3); });
    EXPECT_TRUE(document.isModified());
    // Two steps lie above the saved point, so the first undo still leaves the document modified
    // and the second reaches the saved state.
    document.undo();
    EXPECT_TRUE(document.isModified());
    document.undo();
    EXPECT_FALSE(document.isModified());
    document.undo();  // "prepare", before the save
    EXPECT_TRUE(document.isModified());
    document.redo();
    EXPECT_FALSE(document.isModified());
    document.redo();
    // Without a path, save writes to the file the document already holds. The saved point moves to
    // the state after "one", which is why the undo below, back to the state saved first, counts as
    // modified.
    ASSERT_EQ(document.save(), Document::SaveResult::Saved);
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(document.canUndo()) << "a save keeps the history";
    document.undo();
    EXPECT_TRUE(document.isModified());
}

TEST_F(DocumentTest, NewAndOpenStartAnEmptyHistory) {
    const std::string path = temp.file("b.mtf");
    ASSERT_EQ(document.save(path), Document::SaveResult::Saved);
    document.close();
    EXPECT_FALSE(document.canUndo());
    EXPECT_EQ(document.open(path), Document::OpenResult::Opened);
    EXPECT_EQ(document.state(), DocumentState::File);
    EXPECT_FALSE(document.canUndo());
    // Program 1 is still empty, so this clear changes no byte but marks the document as modified;
    // startNew has to reset that mark along with the history.
    document.change("x", [](Schedule& s) { s.clearProgram(1); });
    document.startNew();
    EXPECT_FALSE(document.canUndo());
    EXPECT_FALSE(document.isModified());
}

TEST_F(DocumentTest, SavesANewDocumentIntoTheFileItThenHoldsAndAFileDocumentInPlace) {
    const std::string path = temp.file("c.mtf");
    ASSERT_EQ(document.save(path), Document::SaveResult::Saved);
    EXPECT_EQ(document.state(), DocumentState::File);
    EXPECT_TRUE(document.holdsFile());
    EXPECT_EQ(document.path(), path);
    document.change("run", [](Schedule& s) { s.setRunProgram(8); });
    ASSERT_EQ(document.save(), Document::SaveResult::Saved);
    const std::vector<std::uint8_t> bytes = fileBytes(path);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(TimerFileSize));
    // The run program is the last byte of the file, so it shows that the second save reached the
    // disk.
    EXPECT_EQ(bytes.back(), 8);
}

TEST_F(DocumentTest, AFailedCreateLeavesTheDocumentNewWithItsChanges) {
    document.markModified();
    // save doesn't create missing folders. After the failure the state, the mark and the lack of a
    // held file must be as before, so that the user can try another name.
    EXPECT_EQ(document.save(temp.file("no-such-folder/x.mtf")), Document::SaveResult::CreateFailed);
    EXPECT_EQ(document.state(), DocumentState::New);
    EXPECT_TRUE(document.isModified());
    EXPECT_FALSE(document.holdsFile());
}

// What the editor's file messages rest on, for names of every kind: a name in Chinese, with
// spaces or longer than 260 characters is saved into and opened again; a device, a folder or a
// name that leads nowhere gives the failed create ("创建定时文件失败！") or open
// ("打开文件失败！").
TEST_F(DocumentTest, NamesOfEveryKindAreSavedAndOpenedOrFailAsTheEditorSays) {
    // Two folder names of 120 letters and "/tltiming.mtf" make 254 characters, and the temporary
    // folder in front takes the path past 260, while no single name is too long for the file
    // system.
    const std::string deep = temp.file(std::string(120, 'd') + "/" + std::string(120, 'e'));
    ASSERT_TRUE(std::filesystem::create_directories(fileSystemPath(deep)));
    document.change("run", [](Schedule& s) { s.setRunProgram(6); });
    for (const std::string& path :
         {temp.file("学校 定时.mtf"), temp.file(" spaced  name .mtf"), deep + "/tltiming.mtf"}) {
        SCOPED_TRACE(path);
        Document saved;
        saved.startNew();
        // Assigning the whole schedule inside change carries the fixture's bytes over, the damaged
        // ones included, so the comparison after opening covers them too.
        saved.change("copy", [&](Schedule& s) { s = document.schedule(); });
        ASSERT_EQ(saved.save(path), Document::SaveResult::Saved);
        // The first document lets go of the file before a second one opens it.
        saved.close();
        Document opened;
        EXPECT_EQ(opened.open(path), Document::OpenResult::Opened);
        EXPECT_TRUE(opened.schedule() == document.schedule());
        EXPECT_EQ(fileBytes(path).size(), static_cast<std::size_t>(TimerFileSize));
    }
    std::vector<std::string> refused = faults::namesOfOtherThanFiles(temp.path());
    // The temporary folder itself is a name that exists but is no file.
    refused.push_back(temp.path());
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        Document other;
        other.startNew();
        EXPECT_EQ(other.save(path), Document::SaveResult::CreateFailed);
        EXPECT_EQ(other.open(path), Document::OpenResult::Failed);
    }
    EXPECT_EQ(Document().open(temp.file("gone.mtf")), Document::OpenResult::Failed);
}

TEST_F(DocumentTest, ObserversAreToldWhichSlotsChangedOnEveryStepUndoAndRedo) {
    std::vector<ScheduleChange> told;
    Document::Subscription subscription =
        document.observe([&](const ScheduleChange& c) { told.push_back(c); });
    // Two slots far apart in one edit must give one notice that names both, not one notice for
    // each slot.
    document.change("two slots", [](Schedule& s) {
        s.record(3, 10)[Field::WeekDays] = 1;
        s.record(3, 100)[Field::WeekDays] = 1;
    });
    document.undo();
    document.redo();
    ASSERT_EQ(told.size(), 3u);
    for (const ScheduleChange& c : told) {
        EXPECT_TRUE(c.touches(3, 10));
        EXPECT_TRUE(c.touches(3, 100));
        EXPECT_FALSE(c.touches(3, 11));
        // With a program alone, touches asks about the whole program; program 2 has filled
        // records, but this step left them as they were.
        EXPECT_FALSE(c.touches(2));
        EXPECT_EQ(c.firstSlot(), std::pair(3, 10));
    }
    // Once the subscription has ended, the undo below is not reported and the count stays at
    // three.
    subscription.reset();
    document.undo();
    EXPECT_EQ(told.size(), 3u);
}

TEST_F(DocumentTest, AnObserverMayEndItsSubscriptionWhileItIsTold) {
    int calls = 0;
    // Both are declared before either is assigned, because the first observer resets the second
    // through a reference.
    Document::Subscription first, second;
    first = document.observe([&](const ScheduleChange&) {
        ++calls;
        second.reset();
        first.reset();
    });
    second = document.observe([&](const ScheduleChange&) { ++calls; });
    document.change("x", [](Schedule& s) { s.setRunProgram(2); });
    document.change("y", [](Schedule& s) { s.setRunProgram(3); });
    // The first observer is told of "x", counts 1 and ends both subscriptions. The second must
    // therefore be skipped within the same round, and "y" reaches neither.
    EXPECT_EQ(calls, 1);
}

TEST_F(DocumentTest, LoadingATimerMendsAnUnknownTypeByteWithoutAStep) {
    const std::size_t steps = document.history().stepCount();
    Timer t;
    std::uint8_t program = 2;
    // The mended byte is written into the document's own schedule, from 9 to 0, outside the
    // history.
    document.loadTimer(t, program, 4);
    EXPECT_EQ(document.schedule().record(2, 4)[Field::Type], 0);
    EXPECT_EQ(document.history().stepCount(), steps);
}

}  // namespace
