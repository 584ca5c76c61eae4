/*
 * Turns a program's analysed week into a page with one column for each distinct day and a list of
 * notes. Each entry of the week's picture becomes an item under its day, and a period that crosses
 * midnight is split over two days. Days with equal items then share a column, and marked items
 * become notes that carry the days of their columns. The columns must therefore be complete before
 * the notes are made.
 */
#include "analysis/StaffPage.h"

#include <algorithm>
#include <array>
#include <utility>

#include "analysis/ListTexts.h"
#include "analysis/WeekSheet.h"
#include "platform/TextFormat.h"
#include "schedule/Timer.h"

namespace {

using DayItems = std::array<std::vector<StaffItem>, 7>;

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "；") + line;
    return text;
}

std::string explanationOf(const WeekAnalysis& analysis, const PictureEntry& e) {
    if (e.mark == Mark::None) return {};
    // A hidden start has no line of its own in the weekly list, so it is explained through the
    // entry that listed refers to, together with its own slot.
    const WeekEntry& listed = analysis.entries[static_cast<std::size_t>(e.listed)];
    return joined(e.hidden ? hiddenStartExplanations(analysis, listed, e.slot)
                           : entryExplanations(analysis, listed));
}

StaffItem itemOf(const WeekAnalysis& analysis, const std::vector<std::string>& timerNames,
                 const PictureEntry& e) {
    const Record& record = analysis.playable[static_cast<std::size_t>(e.record)];
    StaffItem item;
    item.period = e.period;
    item.start = e.start;
    // A moment ends where it starts, and a period past midnight is cut at the end of its day. For
    // 23:00 to 01:00 this part runs from 82800 to 86400 and continuedPart covers 0 to 3600.
    item.end = !e.period ? e.start : e.pastMidnight ? SecondsPerDay : e.end;
    item.time = staffTime(e.times.data());
    // The text gives the whole period even when the item is cut at midnight. The end time follows
    // the three bytes of the start.
    if (e.period) item.time += "–" + staffTime(e.times.data() + 3);
    item.number = twoDigits(e.number);
    const auto slot = static_cast<std::size_t>(e.slot - 1);
    // The list of names may be shorter than the slots or empty; the name then stays empty and
    // staffItemWords falls back to the content.
    if (slot < timerNames.size()) item.name = timerNames[slot];
    item.content = compactContent(decodeTimer(record.data()));
    item.type = e.type;
    item.mark = e.mark;
    item.explanation = explanationOf(analysis, e);
    return item;
}

// Works on a copy, so the time text, mark and explanation remain those of the whole period.
StaffItem continuedPart(StaffItem item, int end) {
    item.continued = true;
    item.start = 0;
    item.end = end;
    return item;
}

DayItems itemsByDay(const WeekAnalysis& analysis, const std::vector<std::string>& timerNames,
                    const WeekPicture& picture) {
    DayItems days;
    for (const PictureEntry& e : picture.entries) {
        StaffItem item = itemOf(analysis, timerNames, e);
        // Days count from 1 but indexes from 0, so day % 7 is the index of the next day: Monday 1
        // gives 1, Tuesday, and Sunday 7 wraps to 0, Monday. The copy has to be taken before the
        // item is moved away below.
        if (e.crossesMidnight())
            days[static_cast<std::size_t>(e.day % 7)].push_back(continuedPart(item, e.end));
        days[static_cast<std::size_t>(e.day - 1)].push_back(std::move(item));
    }
    // What goes on from the day before comes first; otherwise the weekly order holds.
    for (auto& items : days)
        std::stable_sort(items.begin(), items.end(), [](const StaffItem& a, const StaffItem& b) {
            // At start 0 a continued item has false as its second key and so precedes a timer that
            // starts at 00:00:00.
            return std::pair(a.start, !a.continued) < std::pair(b.start, !b.continued);
        });
    return days;
}

// Columns stand in the order of the first day that needs them. If Monday, Tuesday and Friday are
// alike, their column has days 0x01 | 0x02 | 0x10 = 0x13. A day without items gets no column, only
// its bit in idleDays.
void addColumns(StaffPage& page, const DayItems& days) {
    for (std::size_t d = 0; d < days.size(); ++d) {
        const auto bit = static_cast<std::uint8_t>(1u << d);
        if (days[d].empty()) {
            page.idleDays |= bit;
            continue;
        }
        const auto same = std::find_if(page.columns.begin(), page.columns.end(),
                                       [&](const StaffColumn& c) { return c.items == days[d]; });
        if (same != page.columns.end())
            same->days |= bit;
        else
            page.columns.push_back({bit, days[d]});
    }
}

// The same mark of the same timer at the same time is said once, with all its days.
void addNotes(StaffPage& page) {
    struct Said {
        std::uint8_t days;
        Mark mark;
        std::string what;
    };
    std::vector<Said> said;
    for (const StaffColumn& column : page.columns)
        for (const StaffItem& item : column.items) {
            if (item.mark == Mark::None) continue;
            // These words are both the note's text and the key by which repeats are found. An item
            // alike in a Monday to Friday column (0x1F) and a Saturday column (0x20) gives one
            // note with 0x3F.
            std::string what = item.time + " 定时 " + item.number + "：" + item.explanation;
            const auto it = std::find_if(said.begin(), said.end(), [&](const Said& s) {
                return s.mark == item.mark && s.what == what;
            });
            if (it != said.end())
                it->days |= column.days;
            else
                said.push_back({column.days, item.mark, std::move(what)});
        }
    for (const Said& s : said)
        page.notes.push_back(markSymbol(s.mark) + " " + daysText(s.days) + " " + s.what);
}

}  // namespace

StaffPage staffPage(const WeekAnalysis& analysis, const std::vector<std::string>& timerNames) {
    const WeekPicture picture = weekPicture(analysis);
    StaffPage page;
    page.hours = hoursInUse(picture);
    addColumns(page, itemsByDay(analysis, timerNames, picture));
    addNotes(page);
    return page;
}

std::string staffItemWords(const StaffItem& item) {
    const std::string& words = item.name.empty() ? item.content : item.name;
    return item.continued ? words + "（接前一天）" : words;
}

// Takes three packed-BCD bytes and leaves out seconds of zero: 08:00:00 reads "08:00", 08:00:30
// stays "08:00:30".
std::string staffTime(const std::uint8_t* time) {
    std::string text = bcdToText(time[0]) + ":" + bcdToText(time[1]);
    return time[2] == 0 ? text : text + ":" + bcdToText(time[2]);
}
