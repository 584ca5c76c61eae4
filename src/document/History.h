#pragma once
// The steps of a document's history: each keeps only the bytes of the schedule it changed,
// before and after, so that undo and redo restore exactly what was there, damaged bytes
// included, and the names it changed with them. Plain C++, no Qt.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "names/Names.h"
#include "schedule/Schedule.h"

// One stretch of changed bytes of the image.
struct BytePatch {
    std::uint32_t offset = 0;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
};

// One changed name; nullopt where there was none, or is none.
struct NamePatch {
    NameKey key;
    std::optional<NameEntry> before;
    std::optional<NameEntry> after;
};

struct HistoryStep {
    std::string name;  // what the user did, as the undo command names it
    std::vector<BytePatch> patches;
    std::uint8_t runProgramBefore = 0;
    std::uint8_t runProgramAfter = 0;
    // No edit of the user's: a timer only paged past, stored as it was shown. Undo and redo take
    // it together with the step before it, so that each of them takes back something seen.
    bool quiet = false;
    std::vector<NamePatch> names{};
    // Which state of the names it leaves and which it comes to, where it changes names: what
    // tells the document whether its names are those its companion holds.
    std::uint64_t namesBefore = 0;
    std::uint64_t namesAfter = 0;

    // Bytes the step keeps, for measuring the history.
    std::size_t size() const;
};

// What a step changed between two states of a schedule; no patches and the same run program
// when nothing changed. Nearby stretches are joined, which costs a few unchanged bytes but
// keeps a timer's scattered fields in one patch.
HistoryStep stepBetween(const Schedule& before, const Schedule& after, std::string name);

// Writes the step's bytes before (undo) or after (redo) into the schedule.
void applyStep(const HistoryStep& step, Schedule& schedule, bool forward);
// The same for its names.
void applyNames(const HistoryStep& step, Names& names, bool forward);

class History final {
public:
    // Older steps are forgotten beyond this many.
    static constexpr std::size_t MaxSteps = 1000;

    void clear();
    void push(HistoryStep step);

    bool canUndo() const { return m_position > 0; }
    bool canRedo() const { return m_position < m_steps.size(); }
    // The step that undo or redo would apply; only while it can. Passing quiet ones, the last
    // step before them that is not quiet, if there is one.
    const HistoryStep& nextUndo(bool passingQuiet = false) const;
    const HistoryStep& nextRedo() const { return m_steps[m_position]; }
    // Moves over the step that nextUndo or nextRedo named.
    void stepBack() { --m_position; }
    void stepForward() { ++m_position; }

    // The saved state is the current one; whether the current state is the saved one.
    void markSaved();
    bool atSaved() const { return m_saved == static_cast<long>(m_position); }

    std::size_t stepCount() const { return m_steps.size(); }
    std::size_t bytesKept() const;

private:
    bool commutesWithRedo(const HistoryStep& step) const;
    void trim();

    std::deque<HistoryStep> m_steps;
    std::size_t m_position = 0;  // steps before it are done, from it on undone
    long m_saved = 0;            // position of the saved state; -1 once it cannot come back
};
