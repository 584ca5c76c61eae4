/*
 * Builds the timers for a day of lessons. lessonStarts lays out the longest day, SeriesRings turns
 * each lesson into rings with times and weekdays, and the refusal checks then look at the finished
 * rings. planSeries sorts them by start and pairs them one to one with the program's free slots.
 * seriesRefusal runs the same rings through the same checks, so its answer and the plan's agree.
 * Times are seconds from midnight and may run past the day until the checks have passed.
 */
#include "edits/Series.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr int SecondsPerMinute = 60;
constexpr std::uint8_t EveryDay = 0x7F;

bool playsOverPeriod(const Timer& sound) {
    return (sound.modes & ModeFlag::Period) != 0;
}

// The content's days, weekdays and zones with another sound.
Timer withSound(Timer timer, const Timer& sound) {
    // The modes go over whole together with the tracks, so the period and range bits match the
    // sound they belong to. The clock times stay the content's until planSeries sets them.
    timer.type = sound.type;
    timer.modes = sound.modes;
    std::copy(std::begin(sound.tracks), std::end(sound.tracks), std::begin(timer.tracks));
    timer.firstTrack = sound.firstTrack;
    timer.lastTrack = sound.lastTrack;
    timer.segment = sound.segment;
    timer.station = sound.station;
    return timer;
}

// One timer of the series before it has a slot: its time, its end for a period, its days.
struct Ring {
    int lesson;  // from 1
    int start;
    int end;
    bool atEnd;  // the ring at the lesson's end
    bool overPeriod;
    bool endSound;  // plays the end's own sound
    std::uint8_t days;
};

// The content's weekdays that have the lesson. A content without weekdays keeps its byte, so
// that the preview shows what such a timer does.
std::uint8_t daysWithLesson(const SeriesPlan& plan, int lesson) {
    std::uint8_t days = plan.content.weekDays;
    // With 8 lessons in general and 6 on Friday (day 4), lesson 7 clears bit 4 and turns 0x1F into
    // 0x0F.
    for (int day = 0; day < DaysPerWeek; ++day)
        if (lessonsOn(plan, day) < lesson) days &= static_cast<std::uint8_t>(~(1u << day));
    return days;
}

// A content without weekdays never counts as having lost its days, so its lessons are still made.
bool noDayLeft(const SeriesPlan& plan, std::uint8_t days) {
    return (plan.content.weekDays & EveryDay) != 0 && (days & EveryDay) == 0;
}

std::string lessonList(const std::vector<int>& lessons) {
    std::string list;
    for (int lesson : lessons) list += (list.empty() ? "" : "、") + std::to_string(lesson);
    return list;
}

// The timers of a series with what it leaves out, before any of it is checked.
class SeriesRings final {
public:
    // The starts and the length must be set before the body runs, as addLesson reads both. The
    // plan is held by reference and has to outlive this object.
    explicit SeriesRings(const SeriesPlan& plan)
        : m_plan(plan),
          m_starts(lessonStarts(plan)),
          m_length(plan.lessonMinutes * SecondsPerMinute) {
        for (int lesson = 1; lesson <= static_cast<int>(m_starts.size()); ++lesson)
            addLesson(lesson);
        // The lessons are gathered first, so that one note names them all.
        if (!m_quietEnds.empty())
            m_notes.push_back("下课后的时段只在课间播放：第 " + lessonList(m_quietEnds) +
                              " 节课后没有课间，这些下课时不生成定时。");
    }

    std::vector<Ring>& rings() { return m_rings; }
    const std::vector<std::string>& notes() const { return m_notes; }

private:
    void addLesson(int lesson) {
        const std::uint8_t days = daysWithLesson(m_plan, lesson);
        if (noDayLeft(m_plan, days)) return;
        const int start = m_starts[static_cast<std::size_t>(lesson - 1)];
        // A period already covers the lesson to its end, so the choice of rings at start or end is
        // not consulted here.
        if (playsOverPeriod(m_plan.content)) {
            m_rings.push_back({lesson, start, start + m_length, false, true, false, days});
            return;
        }
        m_rings.push_back({lesson, start, 0, false, false, false, days});
        if (m_plan.rings == Rings::AtStartAndEnd) addEnd(lesson, start + m_length, days);
    }

    void addEnd(int lesson, int end, std::uint8_t days) {
        const bool own = m_plan.endSound.has_value();
        // Without a sound of its own the end repeats the content, which is a moment here, because
        // addLesson has already dealt with periods.
        if (!own || !playsOverPeriod(*m_plan.endSound)) {
            m_rings.push_back({lesson, end, 0, true, false, own, days});
            return;
        }
        // Through the break, on the days that have a lesson after it.
        const bool last = lesson == static_cast<int>(m_starts.size());
        // Lessons count from 1, so index lesson is the start of the next one. A lesson ending at
        // 8:45 with a break of 10 minutes gives a period from 8:45 to 8:55. After the last lesson
        // next equals end, which the check below treats as no break.
        const int next = last ? end : m_starts[static_cast<std::size_t>(lesson)];
        // If Friday has 6 lessons and the other days 8, the period after the sixth leaves Friday
        // out, as no lesson follows there.
        const std::uint8_t nextDays = daysWithLesson(m_plan, lesson + 1);
        if (next <= end || noDayLeft(m_plan, nextDays)) {
            m_quietEnds.push_back(lesson);
            return;
        }
        m_rings.push_back({lesson, end, next, true, true, true, nextDays});
    }

    const SeriesPlan& m_plan;
    std::vector<int> m_starts;
    int m_length;
    std::vector<Ring> m_rings;
    std::vector<int> m_quietEnds;
    std::vector<std::string> m_notes;
};

std::string breaksWanted(std::size_t needed) {
    if (needed == 1) return "请填一个值。";
    return "请填一个值或 " + std::to_string(needed) + " 个值。";
}

std::optional<SeriesRefusal> breakCountRefusal(const SeriesPlan& plan) {
    const int lessons = longestDay(plan);
    const std::size_t needed = static_cast<std::size_t>(std::max(lessons - 1, 0));
    const std::size_t given = plan.breakMinutes.size();
    // Eight lessons need 7 breaks: one value serves them all, 7 or more are taken in order, and
    // none or 2 to 6 are refused. A single lesson needs no breaks, whatever was typed.
    if (needed == 0 || given == 1 || given >= needed) return std::nullopt;
    const std::string filled =
        given == 0 ? "课间没有填值：" : "课间填了 " + std::to_string(given) + " 个值：";
    return SeriesRefusal{SeriesBox::Breaks, filled + std::to_string(lessons) + " 节课之间有 " +
                                                std::to_string(needed) + " 个课间，" +
                                                breaksWanted(needed)};
}

// Keeping the list when the count goes down lets the user go back to the longer day.
std::optional<std::string> unusedBreaksNote(const SeriesPlan& plan) {
    const int lessons = longestDay(plan);
    const std::size_t needed = static_cast<std::size_t>(std::max(lessons - 1, 0));
    const std::size_t given = plan.breakMinutes.size();
    // A single value is used for each break, so it is never surplus. Five values for 4 lessons
    // give a note that only the first 3 are used.
    if (given <= 1 || given <= needed) return std::nullopt;
    std::string used;
    for (std::size_t i = 0; i < needed; ++i)
        used += (i ? "," : "") + std::to_string(plan.breakMinutes[i]);
    const std::string which = needed == 0   ? "不用课间"
                              : needed == 1 ? "只用第一个：" + used
                                            : "只用前 " + std::to_string(needed) + " 个：" + used;
    return "课间填了 " + std::to_string(given) + " 个值，" + std::to_string(lessons) + " 节课" +
           which + "。";
}

// The first timer past midnight, in words.
std::optional<SeriesRefusal> midnightRefusal(const std::vector<Ring>& made) {
    for (const Ring& r : made) {
        // A period that ends exactly at midnight is already past the day. The end is looked at
        // only for periods, because a moment carries 0 there.
        const bool endPast = r.overPeriod && r.end >= SecondsPerDay;
        if (r.start < SecondsPerDay && !endPast) continue;
        const bool atEnd = r.atEnd || (r.start < SecondsPerDay && endPast);
        // Names the time that crosses: a lesson from 23:30 to 24:15 is reported by its end, one
        // that starts after midnight by its start.
        const int time = r.start < SecondsPerDay ? r.end : r.start;
        return SeriesRefusal{SeriesBox::FirstStart,
                             "系列越过了午夜：第 " + std::to_string(r.lesson) + " 节课的" +
                                 (atEnd ? "结束" : "开始") + "时间是 " + clockText(time) +
                                 "。请提前第一节的开始时间，或减少节数。"};
    }
    return std::nullopt;
}

std::optional<SeriesRefusal> slotsRefusal(const std::vector<Ring>& made, std::size_t free,
                                          int program) {
    if (free >= made.size()) return std::nullopt;
    return SeriesRefusal{SeriesBox::Lessons,
                         "程序（" + std::to_string(program) + "）只有 " + std::to_string(free) +
                             " 个空闲序号，这个系列需要 " + std::to_string(made.size()) +
                             " 个，没有生成任何定时。请减少节数，或先清除不用的定时。"};
}

// The break count goes first, because lessonStarts takes a missing break as 0 minutes and the
// times checked next would not be those the user meant. The slot check goes last, so it counts
// only a series that fits the day.
std::optional<SeriesRefusal> refusalOf(const SeriesPlan& plan, const std::vector<Ring>& made,
                                       std::size_t free, int program) {
    if (auto refusal = breakCountRefusal(plan)) return refusal;
    if (auto refusal = midnightRefusal(made)) return refusal;
    return slotsRefusal(made, free, program);
}

}  // namespace

std::string lessonName(const std::string& pattern, int lesson) {
    static constexpr std::string_view Placeholder = "{n}";
    std::string name;
    std::size_t from = 0;
    // The search continues behind the placeholder in the pattern, not in the result, so inserted
    // digits are not scanned again. With lesson 3, "第{n}节" gives "第3节"; a pattern without the
    // placeholder comes back unchanged.
    for (std::size_t at; (at = pattern.find(Placeholder, from)) != std::string::npos;
         from = at + Placeholder.size())
        name += pattern.substr(from, at - from) + std::to_string(lesson);
    return name + pattern.substr(from);
}

// The day is used as an index unchecked, so it must be 0 to 6.
int lessonsOn(const SeriesPlan& plan, int day) {
    const int own = plan.dayLessons[static_cast<std::size_t>(day)];
    return own > 0 ? own : plan.lessons;
}

int longestDay(const SeriesPlan& plan) {
    // Without weekdays there is no day to take a maximum over, so the general count gives the
    // length and the counts per day play no part.
    if (!(plan.content.weekDays & EveryDay)) return plan.lessons;
    int longest = 0;
    for (int day = 0; day < DaysPerWeek; ++day)
        if (plan.content.weekDays & (1u << day)) longest = std::max(longest, lessonsOn(plan, day));
    return longest;
}

std::vector<int> lessonStarts(const SeriesPlan& plan) {
    std::vector<int> starts;
    int start = plan.firstStart;
    const int lessons = longestDay(plan);
    for (int i = 0; i < lessons; ++i) {
        starts.push_back(start);
        // With a first start at 8:00, lessons of 45 minutes and breaks of 10 and 20, the starts
        // are 28800, 32100 and 36000, that is 8:00, 8:55 and 10:00. A single value stays at index
        // 0 for each lesson. The pause added after the last lesson is not used.
        const std::size_t b = plan.breakMinutes.size() == 1 ? 0 : static_cast<std::size_t>(i);
        const int pause = b < plan.breakMinutes.size() ? plan.breakMinutes[b] : 0;
        start += (plan.lessonMinutes + pause) * SecondsPerMinute;
    }
    return starts;
}

std::optional<SeriesRefusal> seriesRefusal(const Schedule& schedule, int program,
                                           const SeriesPlan& plan) {
    SeriesRings series(plan);
    return refusalOf(plan, series.rings(), freeSlots(schedule, program).size(), program);
}

EditPlan planSeries(const Schedule& schedule, int program, const SeriesPlan& plan) {
    EditPlan edit;
    SeriesRings series(plan);
    // A reference into series, so the sort below reorders its rings in place.
    std::vector<Ring>& made = series.rings();
    const std::vector<int> free = freeSlots(schedule, program);
    // Passing this check means there are at least as many free slots as rings, which the indexing
    // of free[i] below relies on.
    if (auto refusal = refusalOf(plan, made, free.size(), program)) {
        edit.refusal = refusal->message;
        return edit;
    }
    // Stable, so rings at the same second keep the order they were made in: without a break, the
    // end of lesson 1 at 8:45 stays ahead of the start of lesson 2.
    std::stable_sort(made.begin(), made.end(),
                     [](const Ring& a, const Ring& b) { return a.start < b.start; });
    edit.stepName = "生成系列（" + std::to_string(made.size()) + " 条）";
    if (auto note = unusedBreaksNote(plan)) edit.notes.push_back(*note);
    edit.notes.insert(edit.notes.end(), series.notes().begin(), series.notes().end());
    for (std::size_t i = 0; i < made.size(); ++i) {
        const Ring& r = made[i];
        // endSound is set on a ring only when the plan has such a sound, so the dereference holds.
        Timer timer = r.endSound ? withSound(plan.content, *plan.endSound) : plan.content;
        timer.number = static_cast<std::uint8_t>(free[i]);
        timer.weekDays = r.days;
        setStart(timer, r.start);
        // A moment keeps whatever end the content has, since only a period has one to set.
        if (r.overPeriod) setEnd(timer, r.end);
        const std::string name = lessonName(r.atEnd ? plan.endName : plan.startName, r.lesson);
        // An empty name gives the default carry instead of Give with an empty text.
        const NameCarry carry =
            name.empty() ? NameCarry{} : NameCarry{NameCarry::Kind::Give, 0, 0, name};
        edit.writes.push_back(TimerWrite{program, free[i], timer, carry});
    }
    return edit;
}
