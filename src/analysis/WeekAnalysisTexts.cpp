// The words of the analysis: what the lists' tool tips, the week sheet and the tool show.
#include <algorithm>
#include <string_view>

#include "analysis/ListTexts.h"
#include "analysis/WeekAnalysis.h"
#include "platform/TextFormat.h"

namespace {

// As the list's cells show it, so a damaged byte reads the same in both.
std::string clockText(const std::uint8_t* t) {
    // Reads three adjacent bytes, hour, minute and second, so callers pass the address of an hour
    // field.
    return timeText(t[0], t[1], t[2]);
}

std::string periodText(const std::uint8_t* r) {
    return concat({clockText(r + Field::StartHour), "-", clockText(r + Field::EndHour)});
}

// The slots are in rising order.
const std::uint8_t* recordOfSlot(const WeekAnalysis& a, int slot) {
    // The two lists run in parallel: a slot's position in playableSlots is its record's position
    // in playable. With slots 2, 5 and 9, asking for 5 gives record 1, while 6 lands on 9 and
    // gives nullptr, as does a slot past the last. Callers test for nullptr and leave the time
    // out.
    const auto& slots = a.playableSlots;
    const auto at = std::lower_bound(slots.begin(), slots.end(), slot);
    if (at == slots.end() || *at != slot) return nullptr;
    return a.playable[static_cast<std::size_t>(at - slots.begin())].data();
}

// The other timer's name, spaced from the words that follow when it ends in a digit.
std::string otherName(const WeekAnalysis& a, int slot) {
    // Slots count from 1. One outside the list gets a general word, so a.timer is not asked for
    // it.
    if (slot < 1 || slot > static_cast<int>(a.timers.size())) return "另一定时";
    std::string name = timerName(a.timer(slot));
    // back() needs a non-empty name, which timerName's fixed prefix ensures. A name that ends in
    // its bracketed position takes no space.
    if (name.back() >= '0' && name.back() <= '9') name += ' ';
    return name;
}

// What the machine does past midnight or in a changing week is inferred: "may".
std::string_view may(const Finding& f) {
    // Empty for a certain finding, so one sentence pattern serves both cases.
    return f.inferred ? "可能" : "";
}

// Told for the timer that tries to start; the other timer is the one still playing.
std::string runningText(const WeekAnalysis& a, const Finding& f) {
    const std::uint8_t* other = recordOfSlot(a, f.otherSlot);
    // Without a playable record there are no times to show, so the bracketed period drops out and
    // the sentence still reads whole.
    const std::string period = other ? concat({"（", periodText(other), "）"}) : "";
    const std::string_view when = f.otherDayBefore ? "自前一天延续的时段" : "的时段";
    return concat({"开始时", otherName(a, f.otherSlot), when, period, may(f), "仍在播放，本次",
                   may(f), "被跳过"});
}

// The reverse view of runningText: this entry's period is playing and the other timer loses its
// start, so the other's start time is shown and not its whole period.
std::string blocksText(const WeekAnalysis& a, const Finding& f) {
    const std::uint8_t* other = recordOfSlot(a, f.otherSlot);
    const std::string start = other ? clockText(other + Field::StartHour) : "";
    const std::string_view when = f.otherDayAfter ? "在次日 " : "在 ";
    return concat({otherName(a, f.otherSlot), when, start, " 开始，", may(f), "仍在本时段内，",
                   may(f), "被跳过"});
}

// The same tie as the winner's entry tells it, told for the timer that loses it.
std::string hiddenText(const WeekAnalysis& a, int winnerSlot) {
    // Takes the winner's slot and not a finding of the loser, because a start lost to a tie has no
    // entry of its own to hold one.
    const std::string winner = otherName(a, winnerSlot);
    return concat({"与", winner, "同时开始：位置在前的", winner, "优先，本次被跳过"});
}

}  // namespace

// Words one finding from the side of entry e. Its order.index must be a valid position in
// playable; the record there supplies the end time for a period past midnight.
std::string findingText(const WeekAnalysis& a, const WeekEntry& e, const Finding& f) {
    const std::uint8_t* own = a.playable[static_cast<std::size_t>(e.order.index)].data();
    switch (f.kind) {
        case FindingKind::HidesSameStart: {
            const std::string other = otherName(a, f.otherSlot);
            return concat({"与", other, "同时开始：位置在前的本条优先，", other, "被跳过"});
        }
        case FindingKind::StartsWhileRunning:
            return runningText(a, f);
        case FindingKind::BlocksStart:
            return blocksText(a, f);
        case FindingKind::CrossesMidnight:
            return concat({"结束时间早于开始时间：时段可能跨过午夜，到次日 ",
                           clockText(own + Field::EndHour), " 才结束"});
        case FindingKind::VariesByWeek:
            return "各周不同：星期日延续到星期一的时段逐周变化，"
                   "本次开始有的周执行，有的周可能被跳过";
    }
    // Reached by a value outside the kinds above; the text is then empty.
    return {};
}

namespace {

// Lines with the days each recurs on, in the order of their first day.
class DayGroups final {
public:
    void add(int day, const std::string& text) {
        // Day 1 is bit 0 and day 7 is bit 6. A day below 1 would make the shift count negative, so
        // callers pass 1 to 7.
        const auto bit = static_cast<std::uint8_t>(1u << (day - 1));
        // Whole texts are compared, so the same finding with another time or another timer's name
        // starts a group of its own. Groups stay in the order of their first add, which is day
        // order as long as the entries are added in weekly order.
        for (auto& [days, line] : m_groups)
            if (line == text) {
                days |= bit;
                return;
            }
        m_groups.emplace_back(bit, text);
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> lines;
        for (const auto& [days, line] : m_groups) lines.push_back(daysText(days) + "：" + line);
        return lines;
    }

private:
    std::vector<std::pair<std::uint8_t, std::string>> m_groups;
};

// The head is written even when there are no lines, so callers check for an empty list first.
std::string joinLines(const std::string& head, const std::vector<std::string>& lines) {
    std::string text = head;
    for (const std::string& line : lines) text += "\n" + line;
    return text;
}

std::string joinParts(const std::vector<std::string>& parts) {
    std::string text;
    // The line break goes before a part once there is text, which leaves none at the start or the
    // end.
    for (const std::string& part : parts) text += (text.empty() ? "" : "\n") + part;
    return text;
}

// Each timer named once, on every line of its own.
std::vector<std::string> namedLines(const WeekAnalysis& a, const std::vector<int>& slots) {
    std::vector<std::string> lines;
    // A slot without skipped starts adds nothing, not even its name.
    for (int slot : slots)
        for (const std::string& line : skippedStartLines(a, slot))
            lines.push_back(timerName(a.timer(slot)) + "，" + line);
    return lines;
}

// Slots that lose some starts of the week but not all, in the order of slots.
std::vector<int> partlySkippedSlots(const WeekAnalysis& a) {
    // One element more than there are timers, so a slot number is its own index; element 0 stays
    // unused.
    std::vector<bool> loses(a.timers.size() + 1, false);
    for (const WeekEntry& e : a.entries) {
        if (!e.executed) loses[static_cast<std::size_t>(e.slot)] = true;
        // A start hidden by a tie has no entry that could be marked as not executed. It shows just
        // in the winner's finding, so the loser's slot is taken from there, after a range check.
        for (const Finding& f : e.findings)
            if (f.kind == FindingKind::HidesSameStart && f.otherSlot >= 1 &&
                f.otherSlot <= static_cast<int>(a.timers.size()))
                loses[static_cast<std::size_t>(f.otherSlot)] = true;
    }
    std::vector<int> slots;
    // Silent timers are left out here because leftOutText lists them under their own heading;
    // summaryDetails shows both lists and would repeat them.
    for (int slot = 1; slot <= static_cast<int>(a.timers.size()); ++slot)
        if (loses[static_cast<std::size_t>(slot)] && !a.timer(slot).silent) slots.push_back(slot);
    return slots;
}

}  // namespace

// The phrases carry no closing punctuation, since leftOutText strings several together with
// commas.
std::string reasonText(Reason reason) {
    switch (reason) {
        case Reason::NoWeekday:
            return "没有选择星期";
        case Reason::StartNotTime:
            return "开始时间不是有效的时间";
        case Reason::EndNotTime:
            return "结束时间不是有效的时间";
        case Reason::EndEqualsStart:
            return "结束时间与开始时间相同";
        case Reason::NoTrack:
            return "十个曲目号都是0或大于999";
        case Reason::RangeOutside:
            return "曲目范围的起始或结束曲目不在1至999之内";
        case Reason::RangeNotAscending:
            return "曲目范围的起始曲目不小于结束曲目";
        case Reason::SegmentOutside:
            return "录音段落号不在1至10之内";
        case Reason::OnlyUnusedWeekday:
            return "星期只设置了不代表任何一天的第8位";
    }
    return "未知原因";
}

// Like the reasons, these are bare phrases: marksText joins them into one cell with semicolons.
std::string noteText(Note note) {
    switch (note) {
        case Note::NonDecimalTime:
            return "时间中含有非十进制数字";
        case Note::NoStation:
            return "收音机电台号为0，不播放";
        case Note::NoDevice:
            return "没有选择任何外部设备";
        case Note::RadioMoment:
            return "收音机只能用时段定时开启和关闭";
        case Note::DeviceMoment:
            return "外部设备只能用时段定时开启和关闭";
        case Note::SegmentPeriod:
            return "录音段落只能用时刻定时播放，播放完毕后自行停止";
        case Note::TrackAbove999:
            return "有大于999的曲目号";
        case Note::NoZone:
            return "没有选择分区1至6";
        case Note::NumberNotSlot:
            return "存储的序号与所在位置不同";
        case Note::LastSlot:
            return "位于第100条，编辑器不能打开";
    }
    return "未知提示";
}

std::string timerName(const TimerVerdict& verdict) {
    // The stored number can differ from the position in the list. Number 12 stored in slot 7 reads
    // "定时 12（第 7 条）"; when both agree the position is left out.
    if (verdict.number == verdict.slot) return concat({"定时 ", twoDigits(verdict.number)});
    return concat(
        {"定时 ", twoDigits(verdict.number), "（第 ", std::to_string(verdict.slot), " 条）"});
}

// The symbols live here alone; legendLines and the sheet's marks ask for them, so a changed symbol
// changes in both.
std::string markSymbol(Mark mark) {
    switch (mark) {
        case Mark::None:
            return "";
        case Mark::Note:
            return "※";
        case Mark::Clash:
            return "！";
        case Mark::NotExecuted:
            return "↷";
        case Mark::Silent:
            return "∅";
        case Mark::NeverRuns:
            return "×";
    }
    return "";
}

std::string markName(Mark mark) {
    switch (mark) {
        case Mark::None:
            return "";
        case Mark::Note:
            return "提示";
        case Mark::Clash:
            return "冲突";
        case Mark::NotExecuted:
            return "跳过";
        case Mark::Silent:
            return "整周都被跳过";
        case Mark::NeverRuns:
            return "无效";
    }
    return "";
}

// Findings belong to this one start and come first. Notes belong to the timer, so they come back
// on each of its entries.
std::vector<std::string> entryExplanations(const WeekAnalysis& a, const WeekEntry& entry) {
    std::vector<std::string> lines;
    for (const Finding& f : entry.findings) lines.push_back(findingText(a, entry, f));
    for (Note note : a.timer(entry.slot).notes.list()) lines.push_back(noteText(note));
    return lines;
}

// For a start that a tie leaves out of the weekly order: twin is the entry played in its place.
// The tie is worded from twin, while the notes are those of the hidden timer.
std::vector<std::string> hiddenStartExplanations(const WeekAnalysis& a, const WeekEntry& twin,
                                                 int hiddenSlot) {
    std::vector<std::string> lines{hiddenText(a, twin.slot)};
    // With no such timer there are no notes to look up, and the line about the tie stands alone.
    if (hiddenSlot < 1 || hiddenSlot > static_cast<int>(a.timers.size())) return lines;
    for (Note note : a.timer(hiddenSlot).notes.list()) lines.push_back(noteText(note));
    return lines;
}

std::vector<std::string> timerExplanations(const TimerVerdict& verdict) {
    std::vector<std::string> lines;
    // An undefined timer gets no lines, even if its verdict holds reasons or notes.
    if (!verdict.defined) return lines;
    for (Reason reason : verdict.reasons.list()) lines.push_back(reasonText(reason));
    for (Note note : verdict.notes.list()) lines.push_back(noteText(note));
    return lines;
}

// Gathers a timer's lost or doubtful starts from two places: findings on its own entries, and ties
// recorded on the entries of the timers that beat it. That is why it walks the whole week and not
// just the entries of this slot.
std::vector<std::string> skippedStartLines(const WeekAnalysis& a, int slot) {
    DayGroups groups;
    for (const WeekEntry& e : a.entries) {
        for (const Finding& f : e.findings) {
            // The other kinds on its own entries are passed over, as they cost this timer no
            // start.
            if (e.slot == slot &&
                (f.kind == FindingKind::StartsWhileRunning || f.kind == FindingKind::VariesByWeek))
                groups.add(e.order.day, findingText(a, e, f));
            if (f.kind == FindingKind::HidesSameStart && f.otherSlot == slot)
                groups.add(e.order.day, hiddenText(a, e.slot));
        }
    }
    return groups.lines();
}

// The wider form of skippedStartLines: findings of all kinds on the timer's own entries, plus the
// ties it loses. Notes are not included.
std::vector<std::string> slotFindingLines(const WeekAnalysis& a, int slot) {
    DayGroups groups;
    for (const WeekEntry& e : a.entries) {
        for (const Finding& f : e.findings) {
            if (e.slot == slot) groups.add(e.order.day, findingText(a, e, f));
            if (f.kind == FindingKind::HidesSameStart && f.otherSlot == slot)
                groups.add(e.order.day, hiddenText(a, e.slot));
        }
    }
    return groups.lines();
}

// Three or more days in a row become a range, two stay a list: 0x6F gives "星期一至四、六、日". Runs do not
// wrap round the week, so Sunday with Monday, 0x41, gives "星期一、日". Bit 7 is ignored, and no days
// at all leave the bare "星期".
std::string daysText(std::uint8_t dayBits) {
    static const char* const names[] = {"一", "二", "三", "四", "五", "六", "日"};
    std::string text = "星期";
    bool first = true;
    for (int day = 0; day < 7;) {
        if (!(dayBits & (1u << day))) {
            ++day;
            continue;
        }
        int last = day;
        while (last + 1 < 7 && (dayBits & (1u << (last + 1)))) ++last;
        if (!first) text += "、";
        first = false;
        text += names[day];
        if (last - day >= 2)
            text.append("至").append(names[last]);
        else if (last > day)
            text.append("、").append(names[last]);
        // Continues after the whole run; stepping by one would name its later days again.
        day = last + 1;
    }
    return text;
}

// The first two counts are shown even at zero; the others appear just when there is something to
// report.
std::string summaryText(const WeekSummary& s) {
    std::string text =
        "本周 " + std::to_string(s.entries) + " 次播放，跳过 " + std::to_string(s.clashes) + " 次";
    if (s.neverRun > 0) text += "，无效定时 " + std::to_string(s.neverRun) + " 条";
    if (s.silent > 0) text += "，整周都被跳过 " + std::to_string(s.silent) + " 条";
    if (s.blank > 0) text += "，空白定时 " + std::to_string(s.blank) + " 条";
    return text;
}

// Collects what the weekly order lacks: defined timers that cannot run, with their reasons, and
// timers that lose all their starts, with each loss. The result is empty when there are neither,
// which summaryDetails relies on to drop the part.
std::string leftOutText(const WeekAnalysis& a) {
    std::vector<std::string> invalid;
    std::vector<int> silent;
    for (const TimerVerdict& v : a.timers) {
        // An undefined timer is not reported as invalid.
        if (v.defined && !v.runs()) {
            std::string reasons;
            for (Reason reason : v.reasons.list())
                reasons += (reasons.empty() ? "" : "，") + reasonText(reason);
            invalid.push_back(timerName(v) + "：" + reasons);
        }
        if (v.silent) silent.push_back(v.slot);
    }
    std::vector<std::string> parts;
    if (!invalid.empty()) parts.push_back(joinLines("无效的定时：", invalid));
    if (!silent.empty()) parts.push_back(joinLines("整周都被跳过的定时：", namedLines(a, silent)));
    return joinParts(parts);
}

std::string summaryDetails(const WeekAnalysis& a) {
    std::vector<std::string> parts;
    const std::vector<std::string> skipped = namedLines(a, partlySkippedSlots(a));
    if (!skipped.empty()) parts.push_back(joinLines("有开始被跳过的定时：", skipped));
    // The emptiness check keeps joinParts from adding a blank line after the skipped starts.
    if (std::string leftOut = leftOutText(a); !leftOut.empty()) parts.push_back(std::move(leftOut));
    return joinParts(parts);
}

// Explains three of the marks, then closes with a rule that has no symbol.
std::vector<std::string> legendLines() {
    return {
        markSymbol(Mark::NotExecuted) +
            " 跳过：开始时另一时段仍在播放，这次开始被跳过（时段跨过午夜或各周不同时，"
            "是可能被跳过）",
        markSymbol(Mark::Clash) + " 冲突：使另一定时的开始被跳过（同时开始，或在本时段内开始）",
        markSymbol(Mark::Note) + " 提示：时段可能跨过午夜，或设置需要留意",
        "时刻定时、录音段落与外部设备不计为占用播放",
    };
}
