#include "analysis/WeekAnalysis.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr std::uint16_t MaxTrack = 999;
constexpr std::uint16_t MaxRecSeg = 10;
constexpr std::uint8_t UnusedWeekdayBit = 0x80;
constexpr std::uint8_t EveryDayBits = 0x7F;
constexpr std::uint16_t ShownZones = 0x3F;
// Later than every time of day: a period crossing midnight runs to the end of its day.
constexpr std::uint32_t EndOfDay = 0xFFFFFFFF;

bool inTracks(std::uint16_t w) {
    return w >= 1 && w <= MaxTrack;
}

bool validClock(const std::uint8_t* t) {
    return t[0] <= 0x23 && t[1] <= 0x59 && t[2] <= 0x59;
}

bool decimal(const std::uint8_t* t) {
    for (int i = 0; i < 3; ++i)
        if ((t[i] >> 4) > 9 || (t[i] & 0x0F) > 9) return false;
    return true;
}

TimerType typeOf(const std::uint8_t* r) {
    return static_cast<TimerType>(r[Field::Type]);
}

bool isPeriod(const std::uint8_t* r) {
    return (r[Field::Modes] & ModeFlag::Period) != 0;
}

void addContentReasons(const std::uint8_t* r, Reasons& reasons) {
    const std::uint8_t* area = r + Field::TypeArea;
    const TimerType type = typeOf(r);
    if (type == TimerType::Tracks && (r[Field::Modes] & ModeFlag::Range)) {
        const std::uint16_t from = readWord(area);
        const std::uint16_t to = readWord(area + 2);
        if (!inTracks(from) || !inTracks(to)) reasons.add(Reason::RangeOutside);
        if (from >= to) reasons.add(Reason::RangeNotAscending);
    } else if (type == TimerType::Tracks) {
        bool any = false;
        for (std::size_t i = 0; i < TrackCount; ++i) any = any || inTracks(readWord(area + 2 * i));
        if (!any) reasons.add(Reason::NoTrack);
    } else if (type == TimerType::Segment) {
        const std::uint16_t seg = readWord(area);
        if (seg < 1 || seg > MaxRecSeg) reasons.add(Reason::SegmentOutside);
    }
}

bool tracksAbove999(const std::uint8_t* r) {
    if (typeOf(r) != TimerType::Tracks || (r[Field::Modes] & ModeFlag::Range)) return false;
    for (std::size_t i = 0; i < TrackCount; ++i)
        if (readWord(r + Field::TypeArea + 2 * i) > MaxTrack) return true;
    return false;
}

void addTypeNotes(const std::uint8_t* r, Notes& notes) {
    const TimerType type = typeOf(r);
    if (type == TimerType::Radio && r[Field::TypeArea] == 0) notes.add(Note::NoStation);
    if (type == TimerType::Radio && !isPeriod(r)) notes.add(Note::RadioMoment);
    if (type == TimerType::Device && !(r[Field::Devices] & AllDevices)) notes.add(Note::NoDevice);
    if (type == TimerType::Device && !isPeriod(r)) notes.add(Note::DeviceMoment);
    if (type == TimerType::Segment && isPeriod(r)) notes.add(Note::SegmentPeriod);
    if (tracksAbove999(r)) notes.add(Note::TrackAbove999);
}

// Whether a period of this record holds the player until its end. A device period switches
// power and a segment stops by itself, so neither keeps another start from running.
bool playsOverPeriod(const std::uint8_t* r) {
    const TimerType type = typeOf(r);
    return isPeriod(r) && (type == TimerType::Tracks || type == TimerType::Radio);
}

// A period holding the player at some moment of a day: the entry that started it, when it ends.
struct Running {
    int entry = -1;
    std::uint32_t end = 0;
    bool fromDayBefore = false;
    bool operator==(const Running&) const = default;
    // Running past midnight is what the machine may do with an end before the start.
    bool pastMidnight() const { return fromDayBefore || end == EndOfDay; }
};

// One simulated week: the period carried into its Monday and the entries it skipped.
struct WeekPass {
    std::optional<Running> carry;
    std::vector<bool> skipped;
};

// Findings by kind, the starts of the next day after those of the same day.
bool byKind(const Finding& a, const Finding& b) {
    return std::pair(a.kind, a.otherDayAfter) < std::pair(b.kind, b.otherDayAfter);
}

// What the week's pass needs of an entry's record, read once.
struct EntryTimes {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    bool hasEnd = false;     // a period, but a segment's: it plays once whatever its end
    bool playsOver = false;  // a period that holds the player
};

class WeekRun final {
public:
    // Makes an entry of each of the order's, which come day by day: a day begins where the
    // days change.
    WeekRun(WeekAnalysis& a, const std::vector<RunEntry>& order) : m_a(a), m_skipped(order.size()) {
        m_times.reserve(a.playable.size());
        for (const Record& record : a.playable) {
            const std::uint8_t* r = record.data();
            m_times.push_back({clockKey(r + Field::StartHour), clockKey(r + Field::EndHour),
                               isPeriod(r) && typeOf(r) != TimerType::Segment, playsOverPeriod(r)});
        }
        a.entries.reserve(order.size());
        m_index.reserve(order.size());
        int day = 1;
        for (const RunEntry& e : order) {
            while (day <= e.day) m_dayBegin[day++] = static_cast<int>(a.entries.size());
            WeekEntry& w = a.entries.emplace_back();
            w.order = e;
            w.slot = a.playableSlots[static_cast<std::size_t>(e.index)];
            m_index.push_back(e.index);
        }
        while (day <= 8) m_dayBegin[day++] = static_cast<int>(order.size());
    }

    // Records the week the machine settles in. When the period carried from Sunday into
    // Monday keeps changing, the first of the recurring weeks is recorded and the entries
    // that differ between them are marked. hidden: the starts that the run order left out.
    void run(const std::vector<HiddenStart>& hidden) {
        // Mostly Sunday carries nothing into Monday; then the week from a Monday without a
        // carried period is the one that recurs, and the first pass may record it.
        if (week(std::nullopt, true)) {
            forgetRecorded();
            const std::vector<WeekPass> recurring = recurringWeeks();
            week(recurring.front().carry, true);
            if (recurring.size() > 1) markVaryingEntries(recurring);
        }
        markSameStarts(hidden);
    }

private:
    WeekEntry& entry(int i) { return m_a.entries[static_cast<std::size_t>(i)]; }

    void forgetRecorded() {
        for (WeekEntry& e : m_a.entries) {
            e.findings.clear();
            e.executed = true;
        }
    }

    // Weeks as the machine runs them from a Monday without a carried period, until Monday's
    // carried period repeats; the weeks from the repeated one on recur for ever. There are
    // only so many periods Sunday can carry, so a repeat comes within a few weeks.
    std::vector<WeekPass> recurringWeeks() {
        std::vector<WeekPass> weeks;
        std::optional<Running> carry;
        for (;;) {
            const auto seen = std::find_if(weeks.begin(), weeks.end(), [&carry](const WeekPass& w) {
                return w.carry == carry;
            });
            if (seen != weeks.end())
                return {std::make_move_iterator(seen), std::make_move_iterator(weeks.end())};
            const std::optional<Running> next = week(carry, false);
            weeks.push_back({carry, m_skipped});
            carry = next;
        }
    }

    std::optional<Running> week(std::optional<Running> carry, bool record) {
        std::fill(m_skipped.begin(), m_skipped.end(), false);
        for (int day = 1; day <= 7; ++day) carry = oneDay(day, carry, record);
        return carry;
    }

    // Starts inside a playing period are skipped; a moment's length is unknown, so a moment
    // never holds the machine.
    std::optional<Running> oneDay(int day, std::optional<Running> carry, bool rec) {
        std::optional<Running> running = carry;
        std::optional<Running> carryOut;
        for (int i = m_dayBegin[day]; i < m_dayBegin[day + 1]; ++i) {
            const EntryTimes& t =
                m_times[static_cast<std::size_t>(m_index[static_cast<std::size_t>(i)])];
            if (running && t.start < running->end) {
                m_skipped[static_cast<std::size_t>(i)] = true;
                if (rec) blocked(i, *running);
                continue;
            }
            running.reset();
            if (!t.hasEnd) continue;
            if (t.end < t.start && rec)
                entry(i).findings.push_back({FindingKind::CrossesMidnight, 0, false, false, true});
            if (!t.playsOver) continue;
            if (t.end > t.start) {
                running = Running{i, t.end, false};
                continue;
            }
            running = Running{i, EndOfDay, false};
            carryOut = Running{i, t.end, true};
        }
        return carryOut;
    }

    void blocked(int i, const Running& by) {
        WeekEntry& e = entry(i);
        WeekEntry& blocker = entry(by.entry);
        const bool inferred = by.pastMidnight();
        e.executed = false;
        e.findings.push_back(
            {FindingKind::StartsWhileRunning, blocker.slot, by.fromDayBefore, false, inferred});
        blocker.findings.push_back(
            {FindingKind::BlocksStart, e.slot, false, by.fromDayBefore, inferred});
    }

    // An entry skipped in some of the recurring weeks but not in all: whether it runs depends
    // on the week, so all that is said of it may hold.
    void markVaryingEntries(const std::vector<WeekPass>& weeks) {
        for (std::size_t i = 0; i < m_a.entries.size(); ++i) {
            const auto skippedIn = [i](const WeekPass& w) { return w.skipped[i]; };
            if (std::all_of(weeks.begin(), weeks.end(), skippedIn) ||
                std::none_of(weeks.begin(), weeks.end(), skippedIn))
                continue;
            WeekEntry& e = m_a.entries[i];
            e.executed = false;
            for (Finding& f : e.findings) f.inferred = true;
            e.findings.push_back({FindingKind::VariesByWeek, 0, false, false, true});
        }
    }

    // Of records with the same start on a day only the first is an entry; the others are
    // named on it.
    void markSameStarts(const std::vector<HiddenStart>& hidden) {
        for (const HiddenStart& h : hidden)
            entry(h.entry).findings.push_back(
                {FindingKind::HidesSameStart,
                 m_a.playableSlots[static_cast<std::size_t>(h.index)]});
    }

    WeekAnalysis& m_a;
    int m_dayBegin[9] = {};
    std::vector<EntryTimes> m_times;  // per playable record
    std::vector<int> m_index;         // each entry's record
    std::vector<bool> m_skipped;      // by the week last run, per entry
};

// Each slot's verdict, and the records that the run order takes with their slots. A blank
// timer has no verdict of its own to tell whether it plays.
void listTimers(const Schedule& schedule, int program, WeekAnalysis& a) {
    a.timers.reserve(SlotsPerProgram);
    for (int slot = 1; slot <= SlotsPerProgram; ++slot) {
        const std::uint8_t* r = schedule.record(program, slot);
        const TimerVerdict& v = a.timers.emplace_back(judgeTimer(r, slot));
        if (isEmptyRecord(r)) continue;
        const Reasons reasons = v.defined ? v.reasons : neverRunReasons(r);
        if (reasons.any(excludesFromRunOrder)) continue;
        a.playableSlots.push_back(slot);
        std::memcpy(a.playable.emplace_back().data(), r, RecordSize);
    }
}

// The marks, once the week has told which timers are silent: the most serious thing first.
Mark markOf(const TimerVerdict& verdict) {
    if (!verdict.defined) return Mark::None;
    if (!verdict.reasons.empty()) return Mark::NeverRuns;
    if (verdict.silent) return Mark::Silent;
    return verdict.notes.empty() ? Mark::None : Mark::Note;
}

Mark markOf(const WeekAnalysis& a, const WeekEntry& entry) {
    if (!entry.executed) return Mark::NotExecuted;
    Mark mark = a.timer(entry.slot).notes.empty() ? Mark::None : Mark::Note;
    for (const Finding& f : entry.findings) {
        if (f.kind == FindingKind::CrossesMidnight) mark = std::max(mark, Mark::Note);
        if (f.kind == FindingKind::HidesSameStart || f.kind == FindingKind::BlocksStart)
            mark = Mark::Clash;
    }
    return mark;
}

void summarise(WeekAnalysis& a) {
    WeekSummary& s = a.summary;
    s.entries = static_cast<int>(a.entries.size());
    std::vector<bool> runsOnce(a.playable.size(), false);
    for (WeekEntry& e : a.entries) {
        // Most entries have one finding or none, which need no sorting and no buffer.
        if (e.findings.size() > 1) std::stable_sort(e.findings.begin(), e.findings.end(), byKind);
        e.mark = markOf(a, e);
        if (runsSomeWeek(e)) runsOnce[static_cast<std::size_t>(e.order.index)] = true;
        if (!e.executed) ++s.clashes;
        for (const Finding& f : e.findings)
            if (f.kind == FindingKind::HidesSameStart) ++s.clashes;
        if (e.mark == Mark::Note) ++s.notes;
    }
    for (const TimerVerdict& t : a.timers) {
        if (t.defined && !t.reasons.empty()) ++s.neverRun;
        if (t.blank) ++s.blank;
    }
    for (std::size_t i = 0; i < a.playable.size(); ++i) {
        if (!(a.playable[i][Field::WeekDays] & EveryDayBits) || runsOnce[i]) continue;
        ++s.silent;
        TimerVerdict& v = a.timers[static_cast<std::size_t>(a.playableSlots[i] - 1)];
        v.silent = true;
        v.mark = markOf(v);
    }
}

}  // namespace

Reasons neverRunReasons(const std::uint8_t* r) {
    Reasons reasons;
    if (isEmptyRecord(r)) return reasons;
    if (r[Field::WeekDays] == 0) reasons.add(Reason::NoWeekday);
    if (r[Field::WeekDays] == UnusedWeekdayBit) reasons.add(Reason::OnlyUnusedWeekday);
    if (!validClock(r + Field::StartHour)) reasons.add(Reason::StartNotTime);
    if (isPeriod(r)) {
        if (!validClock(r + Field::EndHour)) reasons.add(Reason::EndNotTime);
        if (clockKey(r + Field::EndHour) == clockKey(r + Field::StartHour))
            reasons.add(Reason::EndEqualsStart);
    }
    addContentReasons(r, reasons);
    return reasons;
}

// A record with only weekday bit 7 is listed, but falls on no day.
bool excludesFromRunOrder(Reason reason) {
    return reason != Reason::OnlyUnusedWeekday;
}

Notes timerNotes(const std::uint8_t* r, int slot) {
    Notes notes;
    if (isEmptyRecord(r)) return notes;
    if (!decimal(r + Field::StartHour) || (isPeriod(r) && !decimal(r + Field::EndHour)))
        notes.add(Note::NonDecimalTime);
    addTypeNotes(r, notes);
    if (!(readWord(r + Field::Zones) & ShownZones)) notes.add(Note::NoZone);
    if (r[Field::Number] != slot) notes.add(Note::NumberNotSlot);
    if (slot == SlotsPerProgram) notes.add(Note::LastSlot);
    return notes;
}

TimerVerdict judgeTimer(const std::uint8_t* record, int slot) {
    TimerVerdict v;
    v.slot = slot;
    v.number = record[Field::Number];
    v.blank = isBlankRecord(record, slot);
    v.defined = !isEmptyRecord(record) && !v.blank;
    if (!v.defined) return v;
    v.reasons = neverRunReasons(record);
    v.notes = timerNotes(record, slot);
    v.mark = markOf(v);
    return v;
}

bool runsSomeWeek(const WeekEntry& e) {
    return e.executed || std::any_of(e.findings.begin(), e.findings.end(), [](const Finding& f) {
               return f.kind == FindingKind::VariesByWeek;
           });
}

WeekAnalysis analyzeWeek(const Schedule& schedule, int program) {
    WeekAnalysis a;
    a.program = program;
    if (program < 1 || program > ProgramCount) return a;
    listTimers(schedule, program, a);
    std::vector<HiddenStart> hidden;
    WeekRun(a, weeklyRunOrder(a.playable, &hidden)).run(hidden);
    summarise(a);
    return a;
}
