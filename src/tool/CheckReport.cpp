/*
 * Checks the eight programs of a timer file and reports the result as text or as JSON. checkFile
 * loads the file and, if it is readable, builds one ProgramCheck per program, holding the week
 * analysis, the slots of timers that never run, and the clashes merged over the days. The two
 * report functions only read that result and look timers up by slot in the stored analysis. They
 * share the wording helpers and the count from findings, so both give the same total.
 */
#include "tool/CheckReport.h"

#include <algorithm>
#include <map>

#include "analysis/ListTexts.h"

namespace {

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
    return text;
}

std::vector<std::string> reasonTexts(const TimerVerdict& verdict) {
    std::vector<std::string> texts;
    for (Reason reason : verdict.reasons.list()) texts.push_back(reasonText(reason));
    return texts;
}

// A start that the machine skips: hidden behind another at the same time, inside a period, or
// in some weeks only.
bool isClash(FindingKind kind) {
    // The remaining kinds, CrossesMidnight and BlocksStart, are left out of the clash list and so
    // out of the findings count.
    return kind == FindingKind::HidesSameStart || kind == FindingKind::StartsWhileRunning ||
           kind == FindingKind::VariesByWeek;
}

bool hasClash(const WeekEntry& e) {
    return std::any_of(e.findings.begin(), e.findings.end(),
                       [](const Finding& f) { return isClash(f.kind); });
}

// The same words of the same timer on several days are one clash.
void listClashes(ProgramCheck& check) {
    const WeekAnalysis& a = check.analysis;
    // Maps a slot and its text to an index in check.clashes. An index stays valid when push_back
    // moves the items, where a pointer would not.
    std::map<std::pair<int, std::string>, std::size_t> bySlotAndText;
    for (const WeekEntry& e : a.entries) {
        if (!hasClash(e)) continue;
        const Record& record = a.playable[static_cast<std::size_t>(e.order.index)];
        // The explanations begin with one line per finding, in the findings' order.
        const std::vector<std::string> lines = entryExplanations(a, e);
        // Day 1 is bit 0, so day 3 gives 0x04.
        const auto dayBit = static_cast<std::uint8_t>(1u << (e.order.day - 1));
        for (std::size_t i = 0; i < e.findings.size(); ++i) {
            const Finding& f = e.findings[i];
            if (!isClash(f.kind)) continue;
            // The index must run over all findings, clashes or not, to stay in step with the
            // lines; that is why other kinds are skipped inside the loop and not filtered out
            // beforehand. A finding without a line gets an empty text.
            const std::string text = i < lines.size() ? lines[i] : "";
            // Offers the index that a new item would get. If the key is already there, the map
            // keeps the old index and added is false.
            const auto [at, added] =
                bySlotAndText.try_emplace({e.slot, text}, check.clashes.size());
            if (!added) {
                // Only the day mask grows. The same text for slot 12 on days 1 and 3 gives one
                // item with days 0x05, whose day, label, time and ordinal remain those of the
                // entry met first.
                check.clashes[at->second].days |= dayBit;
                continue;
            }
            const RowTexts row = rowTexts(decodeTimer(record.data()));
            check.clashes.push_back(
                {e.order.day, runOrderLabel(e.order.day, e.order.ordinal, record[Field::Number]),
                 row.detail ? row.detail->time : "", e.order.ordinal, e.slot, f.kind, f.otherSlot,
                 text, dayBit, !f.inferred});
        }
    }
}

ProgramCheck checkProgram(const Schedule& schedule, int program) {
    ProgramCheck check{analyzeWeek(schedule, program), 0, {}, {}};
    for (const TimerVerdict& t : check.analysis.timers) {
        if (!t.defined) continue;
        // Counts each defined timer, including those that never run: three defined timers, one of
        // them with reasons, give defined 3 and one slot in neverRun.
        ++check.defined;
        if (!t.reasons.empty()) check.neverRun.push_back(t.slot);
    }
    listClashes(check);
    return check;
}

std::string programText(const ProgramCheck& p) {
    std::string text = "程序 " + std::to_string(p.analysis.program) + "：定义了 " +
                       std::to_string(p.defined) + " 条定时；" + summaryText(p.analysis.summary) +
                       "\n";
    for (int slot : p.neverRun) {
        const TimerVerdict& t = p.analysis.timer(slot);
        text += "  无效：" + timerName(t) + "：" + joined(reasonTexts(t), "；") + "\n";
    }
    for (const ClashItem& c : p.clashes)
        text += "  冲突：" + daysText(c.days) + " " + c.time + " " +
                timerName(p.analysis.timer(c.slot)) + "：" + c.text + "\n";
    return text;
}

// Fixed keys for programs that read the JSON, independent of the wording shown to people. The
// switch has no default, so a compiler can warn when a new kind lacks a key.
const char* clashKey(FindingKind kind) {
    switch (kind) {
        case FindingKind::HidesSameStart:
            return "hides-same-start";
        case FindingKind::StartsWhileRunning:
            return "starts-while-running";
        case FindingKind::VariesByWeek:
            return "varies-by-week";
        case FindingKind::CrossesMidnight:
            return "crosses-midnight";
        case FindingKind::BlocksStart:
            return "blocks-start";
    }
    return "other";
}

const char* reasonKey(Reason reason) {
    switch (reason) {
        case Reason::NoWeekday:
            return "no-weekday";
        case Reason::StartNotTime:
            return "start-not-a-time";
        case Reason::EndNotTime:
            return "end-not-a-time";
        case Reason::EndEqualsStart:
            return "end-equals-start";
        case Reason::NoTrack:
            return "no-track";
        case Reason::RangeOutside:
            return "range-outside";
        case Reason::RangeNotAscending:
            return "range-not-ascending";
        case Reason::SegmentOutside:
            return "segment-outside";
        case Reason::OnlyUnusedWeekday:
            return "only-unused-weekday";
    }
    return "other";
}

void writeNeverRun(JsonWriter& json, const TimerVerdict& t) {
    json.beginObject().key("slot").value(t.slot).key("number").value(int{t.number});
    json.key("name").value(timerName(t)).key("reasons").beginArray();
    // A timer can have several reasons; each is written with its key and its text.
    for (Reason reason : t.reasons.list())
        json.beginObject()
            .key("key")
            .value(reasonKey(reason))
            .key("text")
            .value(reasonText(reason))
            .endObject();
    json.endArray().endObject();
}

void writeClash(JsonWriter& json, const ClashItem& c) {
    json.beginObject().key("day").value(c.day).key("ordinal").value(c.ordinal);
    json.key("slot").value(c.slot).key("label").value(c.label).key("time").value(c.time);
    json.key("kind").value(clashKey(c.kind));
    json.key("otherSlot").value(c.otherSlot).key("text").value(c.text);
    // Spells the mask out as day numbers in ascending order: 0x05 becomes 1 and 3. The single day
    // above is the first one met.
    json.key("days").beginArray();
    for (int day = 1; day <= 7; ++day)
        if (c.days & (1u << (day - 1))) json.value(day);
    json.endArray().key("dayText").value(daysText(c.days)).key("certain").value(c.certain);
    json.endObject();
}

void writeProgram(JsonWriter& json, const ProgramCheck& p) {
    const WeekSummary& s = p.analysis.summary;
    json.beginObject().key("program").value(p.analysis.program).key("defined").value(p.defined);
    json.key("entries").value(s.entries).key("silent").value(s.silent).key("blank").value(s.blank);
    json.key("summary").value(summaryText(s)).key("neverRun").beginArray();
    for (int slot : p.neverRun) writeNeverRun(json, p.analysis.timer(slot));
    json.endArray().key("clashes").beginArray();
    for (const ClashItem& c : p.clashes) writeClash(json, c);
    json.endArray().endObject();
}

}  // namespace

// An unreadable file gives 0 as well, so the caller must test readable before taking 0 as a good
// result. A merged clash counts once, however many days it covers. An incomplete file under
// another name, with one timer that never runs and two clashes, gives 1 + 1 + 1 + 2 = 5.
int FileCheck::findings() const {
    if (!file.readable()) return 0;
    int n = (file.complete() ? 0 : 1) + (nameWarning ? 1 : 0);
    for (const ProgramCheck& p : programs)
        n += static_cast<int>(p.neverRun.size() + p.clashes.size());
    return n;
}

FileCheck checkFile(const std::string& path, const SystemCalls& calls) {
    FileCheck check{loadTimerFile(path, calls), !isMachineFileName(path), {}};
    // Leaves programs empty, which is why both reports test readable first and give only the
    // failure.
    if (!check.file.readable()) return check;
    for (int p = 1; p <= ProgramCount; ++p)
        check.programs.push_back(checkProgram(check.file.schedule, p));
    return check;
}

std::string checkText(const FileCheck& check) {
    if (!check.file.readable()) return failureMessage(check.file) + "\n";
    std::string text = "文件：" + displayName(check.file.path) + "\n";
    text += lengthText(check.file) + "\n";
    if (check.nameWarning) text += "警告：" + machineFileNameWarning() + "\n";
    text += "运行程序：" + std::to_string(check.file.schedule.runProgram()) + "\n";
    bool any = false;
    for (const ProgramCheck& p : check.programs) {
        // The text leaves out programs without timers, while the JSON writes every program, with
        // defined 0 for these.
        if (p.defined == 0) continue;
        text += programText(p);
        any = true;
    }
    if (!any) text += "没有定义任何定时\n";
    const int n = check.findings();
    text += n == 0 ? "结果：没有发现问题\n" : "结果：" + std::to_string(n) + " 项发现\n";
    return text;
}

void writeCheckJson(JsonWriter& json, const FileCheck& check) {
    const LoadedFile& f = check.file;
    json.beginObject().key("path").value(displayName(f.path)).key("readable").value(f.readable());
    if (!f.readable()) {
        json.key("error")
            .beginObject()
            .key("key")
            .value(failureKey(f))
            .key("text")
            .value(failureText(f));
        // Closes the error object and then the outer one, so the early return still leaves
        // complete JSON. Such a report has no length, programs or findings keys.
        json.endObject().endObject();
        return;
    }
    json.key("length").value(f.length).key("complete").value(f.complete());
    // Counts whole records from the bytes read: 2,112 bytes reach 64 bytes into the second sector
    // and give 20 + 1 = 21, while a full file gives 800.
    json.key("records").value(recordsInFile(f.bytesRead)).key("lengthText").value(lengthText(f));
    json.key("machineName").value(!check.nameWarning);
    json.key("runProgram").value(int{f.schedule.runProgram()}).key("programs").beginArray();
    for (const ProgramCheck& p : check.programs) writeProgram(json, p);
    json.endArray().key("findings").value(check.findings()).endObject();
}
