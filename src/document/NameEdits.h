#pragma once
// What a step of the document does to the names, beside its bytes: a name given or taken, and
// the names that go with the timers it changes, copies or moves. A name that described its
// timer before the step goes on describing it where the step says so; one that was out of date
// stays so, and a timer the step leaves empty loses its name. Every change is kept, so that the
// step can be undone with its bytes. Plain C++, no Qt.

#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document/History.h"
#include "names/Names.h"
#include "schedule/Schedule.h"

using SlotSet = std::array<std::bitset<SlotsPerProgram>, ProgramCount>;

class NameEdits final {
public:
    // Staleness is judged against the schedule as it was before the step.
    NameEdits(Names& names, const Schedule& before) : m_names(names), m_before(before) {}
    NameEdits(const NameEdits&) = delete;
    NameEdits& operator=(const NameEdits&) = delete;

    // The names as they stand in the step.
    const Names& names() const { return m_names; }

    // Gives the thing a name and a note; both empty take its name away. A timer's name then
    // names the timer as the step leaves it. False, and nothing changed, for a key of nothing
    // the machine has, or a text that nameProblem or noteProblem refuses.
    bool set(const NameKey& key, std::string name, std::string note = {});
    void remove(const NameKey& key);

    // The timer in the slot was changed where it is (its times, days, content): its name goes
    // on naming it, unless it was already out of date.
    void follow(int program, int slot);
    // The timer was copied from one slot to another: the copy takes its name, out of date if
    // that was; a slot without a name gives the copy none.
    void copyTimer(int fromProgram, int fromSlot, int toProgram, int toSlot);
    // As a copy, and the original slot loses the name.
    void moveTimer(int fromProgram, int fromSlot, int toProgram, int toSlot);
    // Every timer of one program copied onto another, as Schedule::copyProgram copies them.
    void copyProgram(int from, int to);

    // Ends the step: the names of slots whose records became empty go, those that follow their
    // timers take the records after the step. Gives what changed, for the history.
    std::vector<NamePatch> finish(const Schedule& after, const SlotSet& changedSlots);

private:
    // The entry as it was before the step, kept once, before its first change.
    void keep(const NameKey& key);
    void put(const NameKey& key, std::optional<NameEntry> entry);
    bool wasCurrent(int program, int slot) const;

    Names& m_names;
    const Schedule& m_before;
    std::map<NameKey, std::optional<NameEntry>> m_kept;
    // Slots whose names name their timers as the step leaves them.
    std::set<std::pair<int, int>> m_following;
};
