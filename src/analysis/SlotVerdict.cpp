/*
 * Condenses a week's analysis of one program into one mark and one short line for each timer slot.
 * The week's findings about a slot are gathered into causes, equal ones merged over their days,
 * and the verdict puts the most serious of them into words and counts the rest. The judge class
 * runs the same path on its own copy of the program, into which an edited timer can first be
 * stored, so the caller's schedule is left as it was.
 */
#include "analysis/SlotVerdict.h"

#include <algorithm>
#include <cstring>

namespace {

// One thing the week says of the timer, with the days it recurs on.
struct Cause {
    Mark mark = Mark::None;
    FindingKind kind = FindingKind::HidesSameStart;
    bool hidden = false;  // its start is the one a same-start twin hides
    int otherSlot = 0;
    bool dayBefore = false;  // the other's period is left over from the day before
    bool dayAfter = false;   // the start it blocks lies on the next day
    bool inferred = false;
    // Bit 0 is Monday and bit 6 Sunday; addCause fills it, whatever the caller passed.
    std::uint8_t days = 0;

    // The mark is left out because it follows from kind and hidden, and the days because they are
    // what gets merged.
    bool sameAs(const Cause& c) const {
        return kind == c.kind && hidden == c.hidden && otherSlot == c.otherSlot &&
               dayBefore == c.dayBefore && dayAfter == c.dayAfter && inferred == c.inferred;
    }
};

// Day 1 gives 0x01 and day 7 gives 0x40. The day must be 1..7.
std::uint8_t dayBit(int day) {
    return static_cast<std::uint8_t>(1u << (day - 1));
}

// HidesSameStart is a clash for the timer that wins the shared start. The one that loses it gets
// NotExecuted, which causesOf sets itself.
Mark markOfFinding(FindingKind kind) {
    switch (kind) {
        case FindingKind::StartsWhileRunning:
        case FindingKind::VariesByWeek:
            return Mark::NotExecuted;
        case FindingKind::HidesSameStart:
        case FindingKind::BlocksStart:
            return Mark::Clash;
        case FindingKind::CrossesMidnight:
            return Mark::Note;
    }
    return Mark::Note;
}

// The same cause on Monday and Wednesday becomes one element with days 0x01 | 0x04 = 0x05, so it
// is later counted as one thing. A new cause goes to the end, which keeps the order of first
// appearance.
void addCause(std::vector<Cause>& causes, Cause cause, int day) {
    for (Cause& c : causes)
        if (c.sameAs(cause)) {
            c.days |= dayBit(day);
            return;
        }
    cause.days = dayBit(day);
    causes.push_back(cause);
}

// In the weekly order, so the first of a mark is the earliest in the week.
std::vector<Cause> causesOf(const WeekAnalysis& a, int slot, std::uint8_t& startDays, int& plays) {
    std::vector<Cause> causes;
    for (const WeekEntry& e : a.entries) {
        for (const Finding& f : e.findings) {
            // A hidden start has no entry of its own in the weekly order, so it is found through
            // the finding of the entry that hides it. Its day still counts as a start day, but not
            // as a play.
            if (f.kind == FindingKind::HidesSameStart && f.otherSlot == slot) {
                startDays |= dayBit(e.order.day);
                addCause(causes, {Mark::NotExecuted, f.kind, true, e.slot}, e.order.day);
            }
            if (e.slot == slot)
                addCause(causes,
                         {markOfFinding(f.kind), f.kind, false, f.otherSlot, f.otherDayBefore,
                          f.otherDayAfter, f.inferred},
                         e.order.day);
        }
        if (e.slot != slot) continue;
        startDays |= dayBit(e.order.day);
        ++plays;
    }
    return causes;
}

// "定时 04 ", spaced from the words after it as the lists' texts are.
std::string named(const WeekAnalysis& a, int slot) {
    // A finding that concerns no other timer may leave the slot at 0, which must not reach
    // a.timer.
    if (slot < 1 || slot > static_cast<int>(a.timers.size())) return "另一定时";
    std::string name = timerName(a.timer(slot));
    if (name.back() >= '0' && name.back() <= '9') name += ' ';
    return name;
}

std::string causeText(const WeekAnalysis& a, const Cause& c) {
    const std::string other = named(a, c.otherSlot);
    const std::string may = c.inferred ? "可能" : "";
    // Tested before the switch because a hidden cause has the kind HidesSameStart too and would
    // otherwise be worded as the winner's.
    if (c.hidden) return "与" + other + "同时开始，" + other + "优先";
    switch (c.kind) {
        case FindingKind::HidesSameStart:
            return "与" + other + "同时开始";
        case FindingKind::StartsWhileRunning:
            return "开始时" + other + (c.dayBefore ? "自前一天延续的时段" : "的时段") + may +
                   "仍在播放";
        case FindingKind::BlocksStart:
            return other + (c.dayAfter ? "次日" : "") + may + "在本时段内开始";
        case FindingKind::VariesByWeek:
            return "各周不同，有的周被跳过";
        case FindingKind::CrossesMidnight:
            return "时段跨过午夜";
    }
    return {};
}

// A full-width symbol brings its own space.
std::string withSymbol(Mark mark, const std::string& text) {
    const std::string symbol = markSymbol(mark);
    const bool wide = mark == Mark::Clash || mark == Mark::Note;
    return symbol + (wide ? "" : " ") + text;
}

// Zero or less gives no text. slotVerdict passes said - 1, which is -1 when there is neither a
// cause nor a note.
std::string andMore(int others) {
    return others > 0 ? "（另有 " + std::to_string(others) + " 项）" : "";
}

}  // namespace

std::vector<Mark> slotMarks(const WeekAnalysis& a) {
    std::vector<Mark> marks;
    for (const TimerVerdict& v : a.timers) marks.push_back(v.mark);
    // A mark can only go up here, so the order in which entries are visited does not matter. This
    // relies on the enumerators of Mark ascending in seriousness.
    const auto raise = [&marks](int slot, Mark mark) {
        Mark& m = marks[static_cast<std::size_t>(slot - 1)];
        m = std::max(m, mark);
    };
    for (const WeekEntry& e : a.entries) {
        raise(e.slot, e.mark);
        // The finding belongs to the entry that hides the other, so the hidden timer has to be
        // raised through otherSlot.
        for (const Finding& f : e.findings)
            if (f.kind == FindingKind::HidesSameStart) raise(f.otherSlot, Mark::NotExecuted);
    }
    return marks;
}

std::vector<std::string> slotExplanations(const WeekAnalysis& a, int slot) {
    std::vector<std::string> lines = slotFindingLines(a, slot);
    for (std::string& line : timerExplanations(a.timer(slot))) lines.push_back(std::move(line));
    return lines;
}

// The cases are tried from the gravest down and the first that applies returns: never runs,
// skipped all week, a cause above a note, a note, and last the plain count of plays. A slot out of
// range or without a timer gives the empty verdict.
SlotVerdict slotVerdict(const WeekAnalysis& a, int slot) {
    SlotVerdict verdict;
    if (slot < 1 || slot > static_cast<int>(a.timers.size())) return verdict;
    const TimerVerdict& v = a.timer(slot);
    if (!v.defined) return verdict;
    // Filled before the cases part, so that each return below carries the details.
    verdict.details = slotExplanations(a, slot);
    const std::vector<Reason> reasons = v.reasons.list();
    // A timer that never runs is explained by its reasons alone. With three reasons the first is
    // worded and "（另有 2 项）" follows.
    if (!reasons.empty()) {
        verdict.mark = Mark::NeverRuns;
        verdict.line =
            withSymbol(Mark::NeverRuns, "无效：" + reasonText(reasons.front()) +
                                            andMore(static_cast<int>(reasons.size()) - 1));
        return verdict;
    }
    std::uint8_t startDays = 0;
    int plays = 0;
    std::vector<Cause> causes = causesOf(a, slot, startDays, plays);
    const std::vector<Note> notes = v.notes.list();
    // Causes are already merged over their days: a clash on five days and one note make 2, so the
    // line names the clash and one more.
    const int said = static_cast<int>(causes.size() + notes.size());
    // The most serious first; of equal ones, the earliest in the week.
    std::stable_sort(causes.begin(), causes.end(),
                     [](const Cause& x, const Cause& y) { return x.mark > y.mark; });
    if (v.silent) {
        verdict.mark = Mark::Silent;
        const std::string why = causes.empty() ? "" : "：" + causeText(a, causes.front());
        verdict.line = withSymbol(Mark::Silent, "整周都被跳过" + why + andMore(said - 1));
        return verdict;
    }
    if (!causes.empty() && causes.front().mark > Mark::Note) {
        const Cause& first = causes.front();
        // Days are named only when the cause misses some of the timer's start days. With starts on
        // Monday to Friday (0x1F), a cause on Monday alone (0x01) gets the prefix and one with
        // 0x1F does not.
        const std::string days = first.days == startDays ? "" : daysText(first.days) + "：";
        verdict.mark = first.mark;
        verdict.line = withSymbol(first.mark, days + causeText(a, first) + andMore(said - 1));
        return verdict;
    }
    // Causes left at this point rank no higher than a note, and one of them is worded before the
    // timer's own notes.
    if (!notes.empty() || !causes.empty()) {
        verdict.mark = Mark::Note;
        const std::string what =
            causes.empty() ? noteText(notes.front()) : causeText(a, causes.front());
        verdict.line = withSymbol(Mark::Note, what + andMore(said - 1));
        return verdict;
    }
    // Reached only without causes and notes, so no start counted in plays has a finding against
    // it.
    verdict.line = "本周 " + std::to_string(plays) + " 次播放，没有冲突";
    return verdict;
}

// The analysis reads the program's own records and nothing else of the schedule.
void EditedTimerJudge::copyProgram(const Schedule& schedule, int program) {
    // One copy takes the whole program because its records lie one after another from slot 1. It
    // goes to the same program number in m_week, where analyzeWeek is then told to look.
    std::memcpy(m_week.record(program, 1), schedule.record(program, 1), ProgramSize);
}

SlotVerdict EditedTimerJudge::judgeStored(const Schedule& schedule, int program, int slot) {
    // Checked before the copy, since the program number decides which memory is read and written.
    if (program < 1 || program > ProgramCount || slot < 1 || slot > TimersPerProgram) return {};
    copyProgram(schedule, program);
    return slotVerdict(analyzeWeek(m_week, program), slot);
}

SlotVerdict EditedTimerJudge::judgeEdited(const Schedule& schedule, int program, int slot,
                                          const Timer& timer) {
    if (program < 1 || program > ProgramCount || slot < 1 || slot > TimersPerProgram) return {};
    // The copy must come before the store, or it would overwrite the edited timer. It also clears
    // away the edit of the verdict before.
    copyProgram(schedule, program);
    std::uint8_t p = static_cast<std::uint8_t>(program);
    storeTimer(timer, m_week, p, slot);
    return slotVerdict(analyzeWeek(m_week, program), slot);
}
