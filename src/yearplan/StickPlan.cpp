/*
 * Works out which program number the stick carries on each date and what is then heard. planOf
 * supplies the plan's wish; runPlanned looks for a program that fulfils it, and run adds the dates
 * without a plan, which keep the program of the last planned date. stickChanges walks run over the
 * planned span and records each switch of program, and the proposal and the calendar are built
 * from those results. The constructor settles the valid and silent programs first, because
 * everything after it relies on them.
 */
#include "yearplan/StickPlan.h"

#include <algorithm>

#include "yearplan/PlanTexts.h"

namespace {

// Programs and weekdays count from 1 and the arrays from 0. There is no range check here, so
// callers check programs with isProgram first.
std::size_t at(int oneBased) {
    return static_cast<std::size_t>(oneBased - 1);
}

bool isProgram(int program) {
    return program >= 1 && program <= ProgramCount;
}

// A timer as the day runs it: its number and its other days make no difference.
Record masked(const Record& record) {
    Record r = record;
    // With the number and the weekdays cleared, equal records mean equal timers, even when they
    // sit in different slots or also run on other days.
    r[Field::Number] = 0;
    r[Field::WeekDays] = 0;
    return r;
}

// How many days before a change the first one looks for a working day to change the stick.
constexpr int FirstReminderReach = 14;

}  // namespace

StickPlan::StickPlan(const YearPlan& plan, const Schedule& schedule, const Names& names)
    : m_plan(plan), m_schedule(schedule), m_names(names) {
    // The inner loop stops at a program's first playable timer; one is enough to make it valid.
    for (int p = 1; p <= ProgramCount; ++p)
        for (int slot = 1; slot <= SlotsPerProgram && !m_valid[at(p)]; ++slot)
            m_valid[at(p)] = isPlayable(schedule.record(p, slot));
    // A program chosen in the plan is kept even if it has valid timers, which warnings reports.
    // Otherwise the lowest program without a valid timer is taken, and 0 remains when there is
    // none.
    m_silentProgram = plan.silentProgram;
    for (int p = 1; p <= ProgramCount && !m_silentProgram; ++p)
        if (!m_valid[at(p)]) m_silentProgram = p;
}

bool StickPlan::hasValidTimer(int program) const {
    return isProgram(program) && m_valid[at(program)];
}

// Filled on first use although the method is const: findCarrier may compare every program, and run
// is called for each date of a year. Both arguments must be in range.
const std::vector<Record>& StickPlan::dayTimers(int program, int weekday) const {
    std::optional<std::vector<Record>>& cached = m_days[at(program)][at(weekday)];
    if (cached) return *cached;
    const std::vector<Record> playable = playableTimers(m_schedule, program);
    cached.emplace();
    // The index of a run entry points into the playable list, not at a slot of the program.
    // Keeping the run order lets two days be compared element by element.
    for (const RunEntry& e : weeklyRunOrder(playable))
        if (e.day == weekday)
            cached->push_back(masked(playable[static_cast<std::size_t>(e.index)]));
    return *cached;
}

bool StickPlan::runsDayAs(int carrier, int weekday, int program, int asWeekday) const {
    if (!isProgram(carrier) || !isProgram(program)) return false;
    // The days match only with the same timers in the same order. Two days without timers match as
    // well.
    return dayTimers(carrier, weekday) == dayTimers(program, asWeekday);
}

// The program itself first: where its own weekday already runs as the other, nothing changes.
int StickPlan::findCarrier(int weekday, int program, int asWeekday) const {
    if (runsDayAs(program, weekday, program, asWeekday)) return program;
    for (int p = 1; p <= ProgramCount; ++p)
        if (p != program && runsDayAs(p, weekday, program, asWeekday)) return p;
    return 0;
}

DayRun StickPlan::runPlanned(const DatePlan& plan) const {
    DayRun r;
    r.plan = plan;
    const int ownWeekday = plan.date.weekday();
    r.soundsWeekday = ownWeekday;
    // Silence comes before the program check, because a silent plan also has program 0.
    if (plan.silent) {
        r.runProgram = m_silentProgram;
        // The wish for silence fails both without a silent program and with a chosen one that
        // would ring.
        r.unmet = m_silentProgram == 0 || hasValidTimer(m_silentProgram);
        r.soundsProgram = m_silentProgram;
        return r;
    }
    // A single day that leaves its program to the periods, with none covering it, gives nothing to
    // run.
    if (plan.program == 0) {
        r.unmet = true;
        return r;
    }
    if (plan.weekday == ownWeekday) {
        r.runProgram = r.soundsProgram = plan.program;
        return r;
    }
    // planOf departs from the date's own weekday only for a single day, so plan.day is a valid
    // index from here on.
    const PlanDay& day = m_plan.days[static_cast<std::size_t>(plan.day)];
    // A carrier named in the plan is kept even when its timers differ; only unmet tells. No other
    // program is searched for in its place.
    if (day.carrier) {
        r.runProgram = day.carrier;
        r.unmet = !runsDayAs(day.carrier, ownWeekday, plan.program, plan.weekday);
    } else {
        r.runProgram = findCarrier(ownWeekday, plan.program, plan.weekday);
        r.carrierFound = r.runProgram != 0;
        r.unmet = r.runProgram == 0;
    }
    // With a carrier, the player runs the real weekday of that carrier. Without one, the planned
    // sound is described instead: a Saturday as Friday of program 1 sounds as program 3 on
    // Saturday if 3 matches, else as program 1 on Friday.
    r.soundsProgram = r.runProgram ? r.runProgram : plan.program;
    r.soundsWeekday = r.runProgram ? ownWeekday : plan.weekday;
    return r;
}

DayRun StickPlan::run(Date date) const {
    const DatePlan plan = planOf(m_plan, date);
    if (plan.rule != DateRule::None) return runPlanned(plan);
    DayRun r;
    r.plan = plan;
    r.carried = true;
    r.soundsWeekday = date.weekday();
    // The date found is itself planned, so runPlanned is enough and run need not call itself.
    if (const std::optional<Date> before = lastPlannedBefore(m_plan, date)) {
        const DayRun prior = runPlanned(planOf(m_plan, *before));
        r.runProgram = prior.runProgram;
        r.unmet = prior.runProgram == 0;
    } else {
        // Before the first planned date the timer file's own program counts, or 1 if its number is
        // out of range.
        const int fileProgram = m_schedule.runProgram();
        r.runProgram = isProgram(fileProgram) ? fileProgram : 1;
    }
    r.soundsProgram = r.runProgram;
    return r;
}

std::vector<std::string> StickPlan::warnings() const {
    std::vector<std::string> lines;
    const bool needsSilence = std::any_of(m_plan.periods.begin(), m_plan.periods.end(),
                                          [](const PlanPeriod& p) { return p.silent; }) ||
                              std::any_of(m_plan.days.begin(), m_plan.days.end(),
                                          [](const PlanDay& d) { return d.silent; });
    if (needsSilence && m_silentProgram == 0) lines.push_back(NoSilentProgramText);
    if (m_plan.silentProgram && hasValidTimer(m_plan.silentProgram))
        lines.push_back("静音程序 " + std::to_string(m_plan.silentProgram) +
                        " 有有效的定时：静音的日子它会响");
    // Program 0 belongs to the periods, and the silent program is meant to have no timers, so
    // neither is reported.
    const auto ringsNothing = [&](int program) {
        return program != 0 && program != m_silentProgram && !hasValidTimer(program);
    };
    for (const PlanPeriod& p : m_plan.periods)
        if (!p.silent && ringsNothing(p.program))
            lines.push_back(periodText(*this, p) + "：程序 " + std::to_string(p.program) +
                            " 没有有效的定时，这些日子不会响");
    for (const PlanDay& d : m_plan.days) {
        if (d.silent) continue;
        if (ringsNothing(d.program))
            lines.push_back(dayText(*this, d) + "：程序 " + std::to_string(d.program) +
                            " 没有有效的定时，这一天不会响");
        // run also settles the carrier, so a day whose weekday cannot be matched shows up here as
        // unmet.
        const DayRun r = run(d.date);
        if (r.plan.program == 0)
            lines.push_back(dayText(*this, d) + "：不在任何时段内，要说明这一天运行哪个程序");
        else if (r.unmet)
            lines.push_back(dayText(*this, d) + "：" + carrierNeedText(*this, r));
    }
    return lines;
}

// Goes by the weekday the date runs as: a Saturday that runs as Friday is a working day, and a
// weekday planned silent is not.
bool isWorkingDay(const DayRun& run) {
    return !run.plan.silent && run.plan.weekday <= 5;
}

namespace {

// The latest working day from `from` to the day before `date`; nullopt when there is none.
std::optional<Date> workingDayBefore(const StickPlan& plan, Date from, Date date) {
    // Walks backwards, so the first hit is the latest. The loop also ends where the calendar has
    // no earlier date.
    for (std::optional<Date> d = date.plus(-1); d && *d >= from; d = d->plus(-1))
        if (isWorkingDay(plan.run(*d))) return d;
    return std::nullopt;
}

StickChange changeOn(const StickPlan& plan, Date date, DayRun run, std::optional<Date> since) {
    StickChange change{date, std::move(run), date, true};
    // The search goes back no further than the previous change, as an earlier swap would take away
    // that change's program too soon. For a change on Monday 2027-06-21 it normally finds Friday
    // 2027-06-18.
    const Date from = since ? *since : date.plus(-FirstReminderReach).value_or(Date::first());
    if (const std::optional<Date> working = workingDayBefore(plan, from, date)) {
        change.remindOn = *working;
        return change;
    }
    // Falls back to the day before, or to the date itself when the calendar has none before it;
    // the flag lets reminderText say so.
    change.remindOn = date.plus(-1).value_or(date);
    change.remindOnWorkingDay = false;
    return change;
}

}  // namespace

std::vector<StickChange> stickChanges(const StickPlan& plan) {
    std::vector<StickChange> changes;
    const std::optional<DateSpan> span = planSpan(plan.plan());
    if (!span) return changes;
    // No run has program -1, so the first planned date is always recorded as a change.
    int previous = -1;
    for (std::optional<Date> d = span->first; d && *d <= span->last; d = d->plus(1)) {
        DayRun run = plan.run(*d);
        // Only the program number counts: adjoining periods with the same program need no swap,
        // while a run without a program, 0, does count as a change.
        if (run.runProgram == previous) continue;
        previous = run.runProgram;
        const std::optional<Date> since =
            changes.empty() ? std::nullopt : std::optional<Date>(changes.back().date);
        changes.push_back(changeOn(plan, *d, std::move(run), since));
    }
    return changes;
}

StickProposal proposeStick(const StickPlan& plan, Date today, int days) {
    StickProposal proposal;
    proposal.today = today;
    // At least one day is asked for, since todayLine reads the first. Dates beyond the calendar's
    // end are left out.
    for (int i = 0; i < std::max(days, 1); ++i)
        if (const std::optional<Date> d = today.plus(i)) proposal.days.push_back(plan.run(*d));
    for (StickChange& change : stickChanges(plan)) {
        // Changes come in date order, so the first one after today is the next; one that falls on
        // today is already in effect.
        if (change.date <= today) continue;
        proposal.daysToNext = daysBetween(today, change.date);
        proposal.next = std::move(change);
        break;
    }
    return proposal;
}

DaySounds soundsOn(const StickPlan& plan, Date date) {
    DaySounds sounds;
    sounds.run = plan.run(date);
    if (!isProgram(sounds.run.soundsProgram)) return sounds;
    sounds.analysis = analyzeWeek(plan.schedule(), sounds.run.soundsProgram);
    // The analysis covers the program's whole week; entries holds the indices of those on the
    // sounding weekday, which may be a planned weekday instead of the date's own.
    for (std::size_t i = 0; i < sounds.analysis.entries.size(); ++i)
        if (sounds.analysis.entries[i].order.day == sounds.run.soundsWeekday)
            sounds.entries.push_back(i);
    return sounds;
}

std::vector<YearDay> yearDays(const StickPlan& plan, int year) {
    const std::optional<Date> first = Date::fromParts(year, 1, 1);
    const std::optional<Date> last = Date::fromParts(year, 12, 31);
    if (!first || !last) return {};
    return calendarDays(plan, *first, *last);
}

std::vector<YearDay> calendarDays(const StickPlan& plan, Date first, Date last) {
    std::vector<YearDay> days;
    if (last < first) return days;
    days.reserve(static_cast<std::size_t>(daysBetween(first, last) + 1));
    // Taken over the whole plan, not just the asked range: starting at `first` would make that
    // date look like a change.
    const std::vector<StickChange> changes = stickChanges(plan);
    auto change = std::lower_bound(changes.begin(), changes.end(), first,
                                   [](const StickChange& c, Date d) { return c.date < d; });
    for (std::optional<Date> d = first; d && *d <= last; d = d->plus(1)) {
        const DayRun run = plan.run(*d);
        YearDay& day = days.emplace_back();
        day.date = *d;
        day.program = run.runProgram;
        day.rule = run.plan.rule;
        day.silent = run.plan.silent;
        day.changesWeekday = run.plan.weekday != d->weekday();
        day.overlapped = !run.plan.outvoted.empty();
        day.carried = run.carried;
        day.unmet = run.unmet;
        day.changeDay = change != changes.end() && change->date == *d;
        // Each change is passed once its date is reached, so one walk over the sorted list serves
        // all days.
        if (day.changeDay) ++change;
    }
    return days;
}
