// What a step keeps of a change and how it is undone and redone, byte for byte.
#include <gtest/gtest.h>

#include "document/History.h"

namespace {

// Neighbouring bytes differ, and since 7 is odd the values repeat just once in 256 bytes, so a
// patch put back at a slightly wrong offset shows in the comparison.
Schedule patterned() {
    Schedule s;
    for (std::size_t i = 0; i < ImageSize; ++i) s.image()[i] = static_cast<std::uint8_t>(i * 7);
    return s;
}

// The offsets to change and the number of patches expected from them; near offsets share a patch.
struct StepCase {
    const char* what;
    std::vector<std::size_t> changed;  // offsets of changed bytes
    std::size_t patches;
};

class StepBetween : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepBetween, KeepsOnlyTheChangedStretchesAndRestoresBothStates) {
    const Schedule before = patterned();
    Schedule after = before;
    // XOR with a value other than zero changes the byte whatever it held, provided that an offset
    // is listed once.
    for (std::size_t offset : GetParam().changed) after.image()[offset] ^= 0x5A;
    const HistoryStep step = stepBetween(before, after, "x");
    EXPECT_EQ(step.patches.size(), GetParam().patches);
    std::size_t kept = 0;
    for (const BytePatch& p : step.patches) kept += p.before.size();
    // The bound keeps a step small: up to 64 bytes for each patch, and none where nothing changed.
    EXPECT_LE(kept, GetParam().changed.empty() ? 0 : 64 * GetParam().patches);

    Schedule replay = after;
    // false undoes and true redoes. Both run on the same copy, so the redo starts from what the
    // undo really left.
    applyStep(step, replay, false);
    EXPECT_TRUE(replay == before);
    applyStep(step, replay, true);
    EXPECT_TRUE(replay == after);
}

// The last two cases fix the joining limit: between 100 and 133 lie 32 equal bytes, which split,
// and between 100 and 132 lie 31, which join.
INSTANTIATE_TEST_SUITE_P(
    Changes, StepBetween,
    ::testing::Values(StepCase{"nothing", {}, 0}, StepCase{"first byte", {0}, 1},
                      StepCase{"last byte", {ImageSize - 1}, 1},
                      StepCase{"fields of one record", {6400 + 1, 6400 + 27, 6400 + 33}, 1},
                      StepCase{"records far apart", {64, 30000}, 2},
                      StepCase{"a gap of 32 equal bytes splits", {100, 133}, 2},
                      StepCase{"a shorter gap joins", {100, 132}, 1}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// The run program lies outside the image, so no patch holds it and the step must carry it
// separately; a fresh schedule has 1.
TEST(StepBetween, CarriesTheRunProgramAlone) {
    Schedule before, after;
    after.setRunProgram(6);
    const HistoryStep step = stepBetween(before, after, "run");
    EXPECT_TRUE(step.patches.empty());
    Schedule replay = after;
    applyStep(step, replay, false);
    EXPECT_EQ(replay.runProgram(), 1);
}

TEST(History, ForgetsTheOldestStepsBeyondItsBoundAndTheSavedPointWithThem) {
    History history;
    // Steps "0" to MaxSteps + 4 are pushed, so the five oldest, "0" to "4", fall out and "5"
    // becomes the first. The saved point after "2" goes with them.
    for (std::size_t i = 0; i < History::MaxSteps + 5; ++i) {
        history.push({std::to_string(i), {}, 1, 1});
        if (i == 2) history.markSaved();
    }
    EXPECT_EQ(history.stepCount(), History::MaxSteps);
    EXPECT_EQ(history.nextUndo().name, std::to_string(History::MaxSteps + 4));
    while (history.canUndo()) history.stepBack();
    EXPECT_EQ(history.nextRedo().name, "5");
    EXPECT_FALSE(history.atSaved());
}

TEST(History, ANewStepAfterUndoDropsTheRedoneAndASavedPointAmongThem) {
    History history;
    history.push({"a", {}, 1, 1});
    history.push({"b", {}, 1, 1});
    history.markSaved();
    history.stepBack();
    EXPECT_FALSE(history.atSaved());
    // The saved state was the one after "b", and pushing "c" discards that step.
    history.push({"c", {}, 1, 1});
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.nextUndo().name, "c");
    history.stepBack();
    EXPECT_FALSE(history.atSaved()) << "the state after b cannot come back";
}

// The states of the names follow each other in the order of their steps: a quiet step that
// changes names takes the redo away, whatever names it changes.
TEST(History, AQuietStepThatChangesNamesDropsTheRedo) {
    HistoryStep named{"name track 1", {}, 1, 1};
    named.names.push_back({trackKey(1), std::nullopt, NameEntry{"名", "", std::nullopt, {}}});
    // Neither step has patches and their tracks differ, so nothing overlaps; the names alone must
    // take the redo away.
    HistoryStep quiet{"quiet, track 2", {}, 1, 1, true};
    quiet.names.push_back({trackKey(2), std::nullopt, NameEntry{"名", "", std::nullopt, {}}});
    History history;
    history.push(named);
    history.stepBack();
    history.push(quiet);
    EXPECT_FALSE(history.canRedo());
}

}  // namespace
