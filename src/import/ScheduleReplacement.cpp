/*
 * Loads a whole schedule from text and shows what replacing the current one with it would change.
 * scheduleFromText has the text built into timer file bytes and reads those into a schedule.
 * previewReplacement compares two schedules and makes one line for each timer that differs, plus a
 * summary, and changes neither. Marks are worked out for the replacement, since that is the week
 * that would then apply.
 */
#include "import/ScheduleReplacement.h"

#include <array>
#include <optional>

#include "analysis/ListRows.h"
#include "analysis/ScheduleDiff.h"
#include "edits/Preview.h"
#include "platform/TextFormat.h"
#include "schedule/TimerFile.h"
#include "textform/ScheduleText.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string changeNote(const TimerDiff& diff) {
    std::string note;
    for (const FieldChange& f : diff.fields)
        note += (note.empty() ? "" : "；") + fieldChangeText(f);
    return note;
}

const char* changeWord(TimerChange change) {
    switch (change) {
        case TimerChange::Added:
            return "新增";
        case TimerChange::Removed:
            return "删除";
        case TimerChange::Changed:
            break;
    }
    return "修改";
}

// Each program's marks are worked out once, for the first of its timers that needs them.
class ProgramMarks final {
public:
    explicit ProgramMarks(const Schedule& schedule) : m_schedule(schedule) {}

    // program counts from 1 and must not exceed ProgramCount. The returned reference stays good
    // for the life of this object, because an entry once filled is not assigned again.
    const WeekAnalysis& analysis(int program) {
        std::optional<Analysed>& a = m_analysed[static_cast<std::size_t>(program - 1)];
        if (!a) {
            WeekAnalysis week = analyzeWeek(m_schedule, program);
            // Has to come before the next statement, which moves week away.
            std::vector<Mark> marks = slotMarks(week);
            a = Analysed{std::move(week), std::move(marks)};
        }
        return a->analysis;
    }
    Mark mark(int program, int slot) {
        // Called for its effect: it fills the entry that is dereferenced next. Without it, the
        // first request for a program would read an empty optional.
        analysis(program);
        return m_analysed[static_cast<std::size_t>(program - 1)]
            ->marks[static_cast<std::size_t>(slot - 1)];
    }

private:
    struct Analysed {
        WeekAnalysis analysis;
        std::vector<Mark> marks;
    };
    const Schedule& m_schedule;
    std::array<std::optional<Analysed>, ProgramCount> m_analysed;
};

ImportPreviewLine lineOf(const TimerDiff& diff, const Schedule& current,
                         const Schedule& replacement, ProgramMarks& marks) {
    ImportPreviewLine line;
    line.kind = LineKind::Changed;
    line.cells = changeWord(diff.change);
    line.line = std::to_string(diff.program);
    line.slot = twoDigits(diff.slot);
    const bool removed = diff.change == TimerChange::Removed;
    // A removed timer can only be read from the current schedule; added and changed ones are shown
    // as they will be after the replacement.
    const Schedule& shown = removed ? current : replacement;
    // checkListRow is given the slot counted from 0, while record takes it counted from 1.
    const ListRow row =
        checkListRow(diff.slot - 1, decodeTimer(shown.record(diff.program, diff.slot)));
    line.content = row.texts.content;
    const RowDetail detail = row.texts.detail.value_or(RowDetail{});
    line.time = detail.time;
    line.days = detail.days;
    line.zones = detail.zones;
    line.note = changeNote(diff);
    // A removed timer has no place in the replacement's week, so it keeps Mark::None and has no
    // explanations.
    if (!removed) {
        line.mark = marks.mark(diff.program, diff.slot);
        line.explanations = slotExplanations(marks.analysis(diff.program), diff.slot);
    }
    return line;
}

std::string summaryOf(const ScheduleDiff& diff) {
    if (diff.equal()) return "文本中的定时与当前文档相同，导入不会改变任何定时";
    // Indexed by the enum's value, so every TimerChange must stay below 3; a further kind of
    // change needs a larger array.
    int counts[3] = {};
    for (const TimerDiff& d : diff.timers) ++counts[static_cast<int>(d.change)];
    std::string text;
    const auto add = [&text](int count, const char* word) {
        // Kinds that did not occur are left out: 2 added and 1 changed give "新增 2 条定时，修改 1 条定时".
        if (count == 0) return;
        text += (text.empty() ? "" : "，") + std::string(word) + " " + std::to_string(count) +
                " 条定时";
    };
    add(counts[static_cast<int>(TimerChange::Added)], "新增");
    add(counts[static_cast<int>(TimerChange::Removed)], "删除");
    add(counts[static_cast<int>(TimerChange::Changed)], "修改");
    if (diff.runProgram)
        text += (text.empty() ? "" : "；") + std::string("运行程序 ") + diff.runProgram->before +
                " → " + diff.runProgram->after;
    return text;
}

}  // namespace

// Looks only at the first character after a UTF-8 byte order mark and blanks, so a true result
// does not mean that scheduleFromText will succeed. Empty or blank text gives false.
bool looksLikeScheduleText(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    return at < text.size() && text[at] == '{';
}

ScheduleFromText scheduleFromText(std::string_view text) {
    ScheduleFromText read;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const BuiltFile built = buildFromText(text);
    if (!built.ok()) {
        // The schedule is left at its default here, so callers must look at error before using it.
        read.error = built.error;
        return read;
    }
    read.schedule = scheduleBeforeReading();
    // Caps the count at TimerFileSize; a shorter result is passed with its own size, over the
    // schedule prepared above.
    const int size = static_cast<int>(std::min<std::size_t>(built.bytes.size(), TimerFileSize));
    takeTimerFileBytes(reinterpret_cast<const std::uint8_t*>(built.bytes.data()), size,
                       read.schedule);
    return read;
}

Replacement previewReplacement(const Schedule& current, const Schedule& replacement) {
    const ScheduleDiff diff = diffSchedules({current, TimerFileSize}, {replacement, TimerFileSize});
    Replacement result;
    result.changes = !diff.equal();
    result.summary = summaryOf(diff);
    // Shared by all lines, so ten changed timers in one program cost a single analysis.
    ProgramMarks marks(replacement);
    // Only timers get lines. A change of the running program appears in the summary alone, so
    // lines can be empty although changes is true.
    for (const TimerDiff& d : diff.timers)
        result.lines.push_back(lineOf(d, current, replacement, marks));
    return result;
}
