/*
 * Carries out the plan command: shows the year plan kept beside a timer file, what runs on one
 * date, and on request writes the reminders and a PDF page. planCommand fills a PlanSource from
 * the timer file and its companion, readPlan takes the plan out of the companion, and PlanReport
 * works out everything shown in its constructor. The source must therefore be complete before the
 * report is made, and must outlive it. The requested files are written before the report is
 * printed, so that the output and the exit status can tell whether that succeeded.
 */
#include "tool/PlanCommand.h"

#include <ostream>

#include "analysis/ListRows.h"
#include "names/CompanionFile.h"
#include "names/CompanionJson.h"
#include "platform/FileNames.h"
#include "platform/FileReplace.h"
#include "platform/Json.h"
#include "schedule/LoadedFile.h"
#include "tool/Tool.h"
#include "tool/ToolFiles.h"
#include "yearplan/PlanTexts.h"
#include "yearplan/Reminders.h"
#include "yearplan/YearPage.h"
#include "yearplan/YearPlanJson.h"

namespace {

constexpr int SecondsPerDayUtc = 24 * 60 * 60;

// What the tool read: the timer file, and beside it the companion with the names and the plan.
struct PlanSource {
    LoadedFile file;
    std::string companionPath;
    CompanionRead companion;
    YearPlan plan;
};

// Splits seconds since 1970 into a date and the seconds of that day: 90061 is one day and 3661
// seconds, so 2 January 1970 at 3661. A negative count, or a day that Date cannot reach, gives the
// start of 1970.
UtcTime utcTime(std::int64_t seconds) {
    const Date epoch = *Date::fromParts(1970, 1, 1);
    const auto days = static_cast<int>(seconds / SecondsPerDayUtc);
    const std::optional<Date> date = seconds >= 0 ? epoch.plus(days) : std::nullopt;
    return {date.value_or(epoch), date ? static_cast<int>(seconds % SecondsPerDayUtc) : 0};
}

void readPlan(PlanSource& source) {
    // The names reader keeps the members it does not know, and the plan is read from those.
    PlanRead read = readYearPlan(source.companion.read.names.unknown());
    source.plan = std::move(read.plan);
    NamesRead& names = source.companion.read;
    // Problems of the plan join those of the names, so one list and one summary serve both. The
    // list stops at MaxKeptProblems while the count below goes on, so the count may be larger than
    // the list.
    for (NamesProblem& p : read.problems)
        if (names.problems.size() < MaxKeptProblems) names.problems.push_back(std::move(p));
    names.problemCount += read.problemCount;
}

// One of two overloads that section chooses between by the type of entry. Without a name its tab
// is left out too, so no line ends in an empty column.
std::string entryLine(const StickPlan& plan, const PlanPeriod& p) {
    const std::string dates = p.first.text() + " 至 " + p.last.text();
    return "  " + dates + "\t" + entryRunText(plan, p) + (p.name.empty() ? "" : "\t" + p.name);
}

std::string entryLine(const StickPlan& plan, const PlanDay& d) {
    return "  " + d.date.text() + " " + weekdayName(d.date.weekday()) + "\t" +
           entryRunText(plan, d) + (d.name.empty() ? "" : "\t" + d.name);
}

std::string silentProgramLine(const StickPlan& plan) {
    // 0 stands for no silent program at all; otherwise the reason tells a program set by the plan
    // from one found in the timer file.
    const int p = plan.silentProgram();
    if (p == 0) return "静音程序：没有（八个程序都有有效的定时）";
    const char* why = plan.plan().silentProgram ? "由年度安排指定" : "第一个没有有效定时的程序";
    return "静音程序：" + programText(plan.names(), p) + "（" + why + "）";
}

// The day's entries as the weekly list shows them, with their marks.
std::vector<std::string> soundLines(const DaySounds& sounds) {
    std::vector<std::string> lines;
    const WeekAnalysis& a = sounds.analysis;
    // Two steps of indices: sounds.entries points into the week's entries, and each entry's
    // order.index points into the playable records. Both belong to the same analysis and must not
    // be mixed with another one's.
    for (std::size_t index : sounds.entries) {
        const WeekEntry& e = a.entries[index];
        const ListRow row = runOrderRow(e.order.day, e.order.ordinal,
                                        a.playable[static_cast<std::size_t>(e.order.index)]);
        std::string line = "  " + row.label + "\t" + row.texts.content;
        // Only rows with a detail get the time and zone columns, so the number of tabs differs
        // from line to line.
        if (row.texts.detail)
            line += "\t" + row.texts.detail->time + "\t" + row.texts.detail->zones;
        if (e.mark != Mark::None) line += "\t" + markSymbol(e.mark) + " " + markName(e.mark);
        lines.push_back(line);
    }
    return lines;
}

std::string soundsHeader(const DaySounds& sounds) {
    const DayRun& r = sounds.run;
    // The program that sounds and the one the stick runs are separate numbers. No sounding program
    // means silence; a sounding program while runProgram is 0 means the plan's intent is shown
    // although the stick holds no program that fits, and the text says so.
    if (r.soundsProgram == 0) return "这一天什么都不响";
    std::string text = "这一天响的是程序 " + std::to_string(r.soundsProgram) + " 的" +
                       weekdayName(r.soundsWeekday);
    if (r.runProgram == 0) text += "（按年度安排的意图；U盘上还没有合适的程序）";
    if (sounds.entries.empty()) text += "：没有定时";
    return text;
}

// Holds the results for one source and one date, computed once, so that text, JSON and reminders
// rest on the same plan and the same changes.
class PlanReport final {
public:
    PlanReport(const PlanSource& source, Date date)
        : m_source(source),
          m_plan(source.plan, source.file.schedule, source.companion.read.names),
          m_date(date),
          m_changes(stickChanges(m_plan)),
          m_proposal(proposeStick(m_plan, date)),
          m_sounds(soundsOn(m_plan, date)),
          m_warnings(m_plan.warnings()),
          m_overlaps(periodOverlaps(source.plan)) {}

    const StickPlan& plan() const { return m_plan; }
    const std::vector<StickChange>& changes() const { return m_changes; }
    // Decides between the statuses Ok and Findings. Overlapping periods are shown but do not count
    // here, unlike warnings and a damaged companion.
    bool hasFindings() const { return !m_warnings.empty() || m_source.companion.read.damaged(); }

    void text(std::ostream& out) const {
        out << "文件：" << displayName(m_source.file.path) << "\n";
        out << companionLine() << "\n";
        if (m_source.plan.unreadable) out << "年度安排是本程序不能读的版本，原样保留\n";
        out << silentProgramLine(m_plan) << "\n";
        // Sections without entries vanish together with their title, as do the lists below; see
        // lines.
        section(out, "时段：", m_source.plan.periods);
        section(out, "单日：", m_source.plan.days);
        lines(out, "重叠：", overlapLines());
        lines(out, "警告：", indented(m_warnings));
        lines(out, "更换U盘：", changeLines());
        out << dateLine() << "\n";
        if (m_proposal.next) out << nextChangeLine(m_plan, m_proposal) << "\n";
        out << soundsHeader(m_sounds) << "\n";
        for (const std::string& line : soundLines(m_sounds)) out << line << "\n";
    }

    // Writes its keys into an object the caller has opened and must close. The date object opened
    // further down is closed here.
    void json(JsonWriter& json) const {
        const YearPlan& p = m_source.plan;
        json.key("path").value(displayName(m_source.file.path));
        json.key("companion").value(displayName(m_source.companionPath));
        json.key("readable").value(!p.unreadable);
        json.key("silentProgram").value(m_plan.silentProgram());
        json.key("periods").beginArray();
        for (const PlanPeriod& period : p.periods) {
            json.beginObject().key("start").value(period.first.text());
            json.key("end").value(period.last.text());
            // A silent period is written as program 0 whatever number it holds, with the flag
            // beside it.
            json.key("program").value(period.silent ? 0 : period.program);
            json.key("silent").value(period.silent).key("name").value(period.name).endObject();
        }
        json.endArray().key("days").beginArray();
        for (const PlanDay& day : p.days) {
            json.beginObject().key("date").value(day.date.text());
            json.key("program").value(day.program).key("silent").value(day.silent);
            json.key("behavesAs").value(day.behavesAs).key("carrier").value(day.carrier);
            json.key("name").value(day.name).endObject();
        }
        // The texts go out as they are; the two spaces before each line belong to the printed
        // report alone.
        json.endArray().key("overlaps").strings(overlapTexts());
        json.key("warnings").strings(m_warnings);
        json.key("problems").strings(problemTexts());
        json.key("changes").beginArray();
        for (const StickChange& c : m_changes) {
            json.beginObject().key("date").value(c.date.text());
            json.key("program").value(c.run.runProgram).key("text").value(changeText(m_plan, c));
            json.key("remindOn").value(c.remindOn.text());
            json.key("remindOnWorkingDay").value(c.remindOnWorkingDay).endObject();
        }
        json.endArray().key("date").beginObject();
        json.key("date").value(m_date.text()).key("weekday").value(m_date.weekday());
        // From here the values come from the run stored with the day's sounds, so program, rule
        // and entries describe the same date.
        json.key("runProgram").value(m_sounds.run.runProgram);
        json.key("rule").value(ruleText(m_plan, m_sounds.run));
        json.key("text").value(runText(m_plan, m_sounds.run));
        json.key("soundsProgram").value(m_sounds.run.soundsProgram);
        json.key("soundsWeekday").value(m_sounds.run.soundsWeekday);
        json.key("entries").strings(soundLines(m_sounds));
        json.key("nextChange");
        // The key is already written, so no further change must still give a value: null.
        if (m_proposal.next)
            json.beginObject()
                .key("date")
                .value(m_proposal.next->date.text())
                .key("program")
                .value(m_proposal.next->run.runProgram)
                .key("days")
                .value(m_proposal.daysToNext)
                .endObject();
        else
            json.null();
        json.endObject();
    }

private:
    std::string companionLine() const {
        const std::string name = displayName(m_source.companionPath);
        // A missing companion is an ordinary state with a line of its own. The other states not
        // named here go on to the counts below.
        switch (m_source.companion.state) {
            case CompanionState::Missing:
                return "没有年度安排：" + name + " 不存在";
            case CompanionState::Unreadable:
                return "年度安排：" + name + "（无法读取）";
            default:
                break;
        }
        const YearPlan& p = m_source.plan;
        // A plan in a version that cannot be read has no entries to show either, but must not be
        // called empty; text adds a line that explains it.
        if (p.periods.empty() && p.days.empty() && !p.unreadable)
            return "年度安排：" + name + " 中没有年度安排";
        return "年度安排：" + name + "（" + std::to_string(p.periods.size()) + " 个时段，" +
               std::to_string(p.days.size()) + " 个单日）";
    }

    // Works for periods and single days alike, as the entryLine overload follows from the type of
    // the entries.
    template <typename Entry>
    void section(std::ostream& out, const char* title, const std::vector<Entry>& entries) const {
        std::vector<std::string> found;
        for (const Entry& e : entries) found.push_back(entryLine(m_plan, e));
        lines(out, title, found);
    }

    static void lines(std::ostream& out, const char* title, const std::vector<std::string>& found) {
        // No title is printed for an empty list, so callers need not test for one.
        if (found.empty()) return;
        out << title << "\n";
        for (const std::string& line : found) out << line << "\n";
    }

    static std::vector<std::string> indented(const std::vector<std::string>& texts) {
        std::vector<std::string> out;
        for (const std::string& t : texts) out.push_back("  " + t);
        return out;
    }

    std::vector<std::string> overlapTexts() const {
        std::vector<std::string> texts;
        for (const PeriodOverlap& o : m_overlaps) texts.push_back(overlapText(m_plan, o));
        return texts;
    }

    std::vector<std::string> overlapLines() const { return indented(overlapTexts()); }

    // Includes the problems of the plan as well, since readPlan has added them to the companion's.
    std::vector<std::string> problemTexts() const {
        std::vector<std::string> texts;
        for (const NamesProblem& p : m_source.companion.read.problems) texts.push_back(p.text);
        return texts;
    }

    std::vector<std::string> changeLines() const {
        std::vector<std::string> texts;
        for (const StickChange& c : m_changes)
            texts.push_back("  " + changeText(m_plan, c) + "（" + reminderText(c) + "）");
        return texts;
    }

    std::string dateLine() const {
        const DayRun& r = m_sounds.run;
        return m_date.text() + " " + weekdayName(m_date.weekday()) + "：" +
               runTextInParentheses(m_plan, r) + "，" + ruleText(m_plan, r);
    }

    // Only a reference, so the source must stay alive and unchanged as long as the report is used;
    // planCommand keeps both in one scope.
    const PlanSource& m_source;
    // Members are initialised in the order they stand here. The changes, the proposal, the sounds
    // and the warnings are computed from this plan, so it must stay above them.
    StickPlan m_plan;
    Date m_date;
    std::vector<StickChange> m_changes;
    StickProposal m_proposal;
    DaySounds m_sounds;
    std::vector<std::string> m_warnings;
    std::vector<PeriodOverlap> m_overlaps;
};

// The reminders, whole or not at all; never over the files the tool reads.
bool writeReminders(const Arguments& args, const PlanSource& source, const PlanReport& report,
                    const PlanContext& context, std::ostream& err) {
    // An empty text means success. Both input paths are ruled out before the calendar is built,
    // because replacing either file would destroy what the command has just read.
    std::string failure;
    if (sameFile(args.icsPath, source.file.path) || sameFile(args.icsPath, source.companionPath))
        failure = "输出文件就是要读取的文件";
    else if (!replaceFileContent(args.icsPath,
                                 remindersCalendar(report.plan(), report.changes(),
                                                   displayName(lastComponent(source.file.path)),
                                                   utcTime(context.utcSeconds)),
                                 context.calls)
                  .replaced())
        failure = "无法写入";
    if (failure.empty()) return true;
    err << "错误：" << displayName(args.icsPath) << "：" << failure << "\n";
    return false;
}

// The page of the twelve months the window would show for the date, whole or not at all.
bool writePage(const Arguments& args, const PlanSource& source, Date date,
               const PlanContext& context, std::ostream& err) {
    // Works as in writeReminders: the first failure is kept, and each later step runs only while
    // there is none, so nothing is drawn for a path that was refused.
    std::string failure;
    std::string pdf;
    if (sameFile(args.pdfPath, source.file.path) || sameFile(args.pdfPath, source.companionPath))
        failure = "输出文件就是要读取的文件";
    else if (!args.icsPath.empty() && args.icsPath == args.pdfPath)
        failure = "--ics 与 --pdf 不能是同一个文件";
    if (failure.empty()) {
        YearPageSource page{source.file.schedule, namesText(source.companion.read.names),
                            displayName(lastComponent(source.file.path)),
                            *readDate(context.today).date, firstMonthShown(source.plan, date)};
        // Stands when there is no writer, or when the writer fails without changing the text;
        // otherwise the writer's own message is shown.
        std::string error = "无法写入 PDF";
        if (!context.writePdf || !context.writePdf(page, pdf, error))
            failure = error;
        else if (!replaceFileContent(args.pdfPath, pdf, context.calls).replaced())
            failure = "无法写入";
    }
    if (failure.empty()) return true;
    err << "错误：" << displayName(args.pdfPath) << "：" << failure << "\n";
    return false;
}

// Goes to the error stream and does not stop the command: what could be read is still reported,
// and the status becomes Findings through hasFindings.
void warnOfCompanion(const PlanSource& source, std::ostream& err) {
    if (!source.companion.read.damaged()) return;
    err << "警告：" << displayName(source.companionPath) << "："
        << problemsSummary(source.companion.read) << "\n";
}

}  // namespace

int planCommand(const Arguments& args, std::ostream& out, std::ostream& err,
                const PlanContext& context) {
    // The command line's date was checked with the line; today's comes from the clock.
    const DateRead asked = readDate(args.date.empty() ? context.today : args.date);
    if (!asked.date) {
        err << "错误：今天的日期：" << displayName(asked.problem) << "\n";
        return ExitStatus::Unreadable;
    }
    PlanSource source;
    source.file = loadTimerFile(args.files[0], context.calls);
    // Without a schedule there is nothing to set the plan against, so this ends the command. A
    // file of wrong length is used as far as it goes, and its warning does not of itself change
    // the status.
    if (!source.file.readable()) {
        err << failureMessage(source.file) << "\n";
        return ExitStatus::Unreadable;
    }
    if (!source.file.complete())
        err << "警告：" << displayName(source.file.path) << "：" << lengthText(source.file) << "\n";
    source.companionPath = companionPath(source.file.path);
    source.companion = readCompanion(source.companionPath, context.calls);
    // Only a companion that is there but cannot be read ends the command. A missing one leaves the
    // plan empty, and the report says so.
    if (source.companion.state == CompanionState::Unreadable) {
        err << "错误：" << displayName(source.companionPath) << "："
            << problemsSummary(source.companion.read) << "\n";
        return ExitStatus::Unreadable;
    }
    // Must come before the warning and the report: both look at the companion's problems, which
    // this adds to, and the report takes its plan from the source.
    readPlan(source);
    warnOfCompanion(source, err);
    const PlanReport report(source, *asked.date);
    // Failing to write a requested file replaces this status below, so Unreadable outweighs
    // Findings. The report is still printed in that case.
    int status = report.hasFindings() ? ExitStatus::Findings : ExitStatus::Ok;
    bool written = false;
    if (!args.icsPath.empty()) {
        written = writeReminders(args, source, report, context, err);
        if (!written) status = ExitStatus::Unreadable;
    }
    bool pageWritten = false;
    if (!args.pdfPath.empty()) {
        pageWritten = writePage(args, source, *asked.date, context, err);
        if (!pageWritten) status = ExitStatus::Unreadable;
    }
    if (!args.json) {
        report.text(out);
        // False both when no reminders were asked for and when writing failed; the failure has
        // already gone to the error stream.
        if (written)
            out << "已写入 " << report.changes().size() << " 个更换提醒："
                << displayName(args.icsPath) << "\n";
        if (pageWritten) out << "已写入年度安排的一页：" << displayName(args.pdfPath) << "\n";
        return status;
    }
    // Built as a whole and sent out in one piece at the end, with the report's keys inside
    // "result".
    JsonWriter json;
    json.beginObject().key("command").value("plan").key("result").beginObject();
    report.json(json);
    json.endObject().key("ics");
    // Null means the file was not asked for; an object with "written" false means it was asked for
    // and failed. The number of events is that of the plan's changes in either case.
    if (args.icsPath.empty())
        json.null();
    else
        json.beginObject()
            .key("path")
            .value(displayName(args.icsPath))
            .key("written")
            .value(written)
            .key("events")
            .value(static_cast<int>(report.changes().size()))
            .endObject();
    json.key("pdf");
    if (args.pdfPath.empty())
        json.null();
    else
        json.beginObject()
            .key("path")
            .value(displayName(args.pdfPath))
            .key("written")
            .value(pageWritten)
            .endObject();
    // The same status that is returned, so a reader of the JSON need not see the exit code.
    out << json.key("status").value(status).endObject().text() << "\n";
    return status;
}

// The exit statuses listed must be kept in step with planCommand, which returns Ok, Findings or
// Unreadable; 64 does not come from there.
std::string planHelp() {
    return "plan 文件 [--date 日期] [--ics 输出.ics] [--pdf 输出.pdf]\n"
           "  显示定时文件旁边名称文件里的年度安排：时段和单日、重叠的时段（按较短的时段）、\n"
           "  需要而定时文件没有的程序，以及U盘需要更换程序的日期；再说明某一天（默认今天，\n"
           "  日期写成 YYYY-MM-DD）运行哪个程序、为什么、下次什么时候更换，并列出那一天响的\n"
           "  定时。--ics 把每次更换写成日历文件（iCalendar），提前一个工作日提醒；--pdf 把\n"
           "  年度安排印成一页：十二个月的日历按程序着色、图例和每次更换。\n"
           "  Shows the year plan kept in the names file beside the timer file: its periods and\n"
           "  single days, overlaps (the shorter period wins), programs the plan needs and the\n"
           "  file lacks, and the dates on which the stick must change; then what runs on a date\n"
           "  (today unless --date YYYY-MM-DD), why, the next change, and the day's timers.\n"
           "  --ics writes each change as a calendar event with a reminder a working day ahead;\n"
           "  --pdf the plan as one page: twelve months coloured by program, a legend, every\n"
           "  change.\n"
           "  退出状态 Exit: 0, 1 有警告 warnings, 2 无法读取或写入 unreadable or not written,\n"
           "  64 日期不对 a wrong date.\n";
}
