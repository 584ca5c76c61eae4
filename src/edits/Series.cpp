/*
 * Lays out the timers for a day of lessons. lessonStarts computes the starts, rings turns them
 * into moments or periods, and planSeries sorts these and pairs them in order with the program's
 * ascending free slots. Three refusals guard the way: breaks that do not match the lessons, a time
 * past midnight, and too few free slots; after any of them the plan has no writes.
 */
#include "edits/Series.h"

#include <algorithm>
#include <string>

namespace {

constexpr int SecondsPerMinute = 60;

bool playsOverPeriod(const Timer& content) {
    return (content.modes & ModeFlag::Period) != 0;
}

// One timer of the series before it has a slot: its time, and its end for a period.
struct Ring {
    int lesson;  // from 1
    int start;
    int end;
    bool atEnd;  // the ring at the lesson's end
};

std::vector<Ring> rings(const SeriesPlan& plan) {
    const int length = plan.lessonMinutes * SecondsPerMinute;
    std::vector<Ring> made;
    int lesson = 0;
    for (int start : lessonStarts(plan)) {
        ++lesson;
        if (playsOverPeriod(plan.content)) {
            // A period already covers the lesson's end, so plan.rings is not consulted.
            made.push_back({lesson, start, start + length, false});
            continue;
        }
        made.push_back({lesson, start, 0, false});
        if (plan.rings == Rings::AtStartAndEnd) made.push_back({lesson, start + length, 0, true});
    }
    return made;
}

std::string breakCountRefusal(const SeriesPlan& plan) {
    // The max keeps a lesson count of 0 from turning into a huge unsigned number.
    const std::size_t needed = static_cast<std::size_t>(std::max(plan.lessons - 1, 0));
    const std::size_t given = plan.breakMinutes.size();
    if (needed == 0 || given == 1 || given == needed) return {};
    return "课间填了 " + std::to_string(given) + " 个值：" + std::to_string(plan.lessons) +
           " 节课之间有 " + std::to_string(needed) + " 个课间，请填一个值或 " +
           std::to_string(needed) + " 个值。";
}

// The first timer past midnight, in words.
std::string midnightRefusal(const std::vector<Ring>& made, bool period) {
    for (const Ring& r : made) {
        // An end at exactly midnight is refused as well, since clockSeconds accepts no hour above
        // 23.
        const bool endPast = period && r.end >= SecondsPerDay;
        if (r.start < SecondsPerDay && !endPast) continue;
        // A period from 23:30:00 lasting 45 minutes starts in time but ends at 87300, so the end
        // is reported, as 24:15:00.
        const bool atEnd = r.atEnd || (r.start < SecondsPerDay && endPast);
        const int time = r.start < SecondsPerDay ? r.end : r.start;
        return "系列越过了午夜：第 " + std::to_string(r.lesson) + " 节课的" +
               (atEnd ? "结束" : "开始") + "时间是 " + clockText(time) +
               "。请提前第一节的开始时间，或减少节数。";
    }
    return {};
}

}  // namespace

std::vector<int> lessonStarts(const SeriesPlan& plan) {
    std::vector<int> starts;
    int start = plan.firstStart;
    for (int i = 0; i < plan.lessons; ++i) {
        starts.push_back(start);
        const std::size_t b = plan.breakMinutes.size() == 1 ? 0 : static_cast<std::size_t>(i);
        // The last lesson has no break after it, so with one value per break its index runs past
        // the list and the pause is 0.
        const int pause = b < plan.breakMinutes.size() ? plan.breakMinutes[b] : 0;
        start += (plan.lessonMinutes + pause) * SecondsPerMinute;
    }
    return starts;
}

EditPlan planSeries(const Schedule& schedule, int program, const SeriesPlan& plan) {
    EditPlan edit;
    edit.refusal = breakCountRefusal(plan);
    if (edit.refused()) return edit;
    std::vector<Ring> made = rings(plan);
    const bool period = playsOverPeriod(plan.content);
    edit.refusal = midnightRefusal(made, period);
    if (edit.refused()) return edit;
    // For equal starts the order of making is kept: with a break of 0, a lesson's end ring stays
    // before the next lesson's start.
    std::stable_sort(made.begin(), made.end(),
                     [](const Ring& a, const Ring& b) { return a.start < b.start; });
    const std::vector<int> free = freeSlots(schedule, program);
    if (free.size() < made.size()) {
        edit.refusal = "程序（" + std::to_string(program) + "）只有 " +
                       std::to_string(free.size()) + " 个空闲序号，这个系列需要 " +
                       std::to_string(made.size()) + " 个，没有生成任何定时。";
        return edit;
    }
    edit.stepName = "生成系列（" + std::to_string(made.size()) + " 条）";
    for (std::size_t i = 0; i < made.size(); ++i) {
        TimerWrite& w = edit.writes.emplace_back(TimerWrite{program, free[i], plan.content});
        w.timer.number = static_cast<std::uint8_t>(free[i]);
        setStart(w.timer, made[i].start);
        if (period) setEnd(w.timer, made[i].end);
    }
    return edit;
}
