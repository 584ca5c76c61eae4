/*
 * Loads one timer file, judges each of its programs and reports what it found, as text for a
 * reader or as JSON. checkFile does the work in a fixed order: file, companion names, then one
 * ProgramCheck per program, built by checkProgram from the week analysis. Skipped starts pass
 * through ClashGroups, which folds the same clash on several days into one item. checkText and
 * writeCheckJson read the finished FileCheck and change nothing in it, and both take their total
 * from FileCheck::findings, so they agree. For an unreadable file the work stops after loading,
 * and both report the failure.
 */
#include "tool/CheckReport.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <optional>
#include <string_view>

#include "analysis/ListTexts.h"

namespace {

// The separator goes before each part but the first, so one part comes back unchanged and an empty
// list gives an empty text.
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
    // Midnight crossings and blocked starts are left out here, so they reach neither the clash
    // list nor the count of findings.
    return kind == FindingKind::HidesSameStart || kind == FindingKind::StartsWhileRunning ||
           kind == FindingKind::VariesByWeek;
}

// The words of a finding follow from its timer and its fields, so findings alike in both are
// worded once, whatever their days.
std::uint64_t wordsKey(const WeekEntry& e, const Finding& f) {
    // Packs the fields into separate bits: slot from bit 32, otherSlot in bits 16 to 31, kind from
    // bit 8, the three flags in bits 2, 1 and 0. Slot 3 with otherSlot 5, otherDayBefore and
    // inferred set gives 3<<32 | 5<<16 | kind<<8 | 5. The unsigned casts keep a negative number
    // from spreading ones into the higher fields. The day is left out on purpose of the grouping:
    // equal keys on different days must meet.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.slot)) << 32 |
           static_cast<std::uint64_t>(static_cast<std::uint16_t>(f.otherSlot)) << 16 |
           static_cast<std::uint64_t>(f.kind) << 8 | (f.otherDayBefore ? 4u : 0u) |
           (f.otherDayAfter ? 2u : 0u) | (f.inferred ? 1u : 0u);
}

// Called once per new key, so the words are built for the first day a clash is met; later days add
// only their bit.
ClashItem clashItem(const WeekAnalysis& a, const WeekEntry& e, const Finding& f) {
    // A playable timer has a type, so its row shows its time.
    const Record& record = a.playable[static_cast<std::size_t>(e.order.index)];
    // The values fill ClashItem by position, so their order must follow its fields. The days start
    // with the one bit of this entry's day: day 3 gives 1<<2 = 4.
    return {e.order.day,
            runOrderLabel(e.order.day, e.order.ordinal, record[Field::Number]),
            rowTime(decodeTimer(record.data())),
            e.order.ordinal,
            e.slot,
            f.kind,
            f.otherSlot,
            findingText(a, e, f),
            static_cast<std::uint8_t>(1u << (e.order.day - 1)),
            !f.inferred};
}

// The clashes found so far of each timer, in the order found: each with its words' key.
class ClashGroups final {
public:
    // The vector handed in must be empty: add takes its size as the next index and uses the same
    // index for m_keys and m_next, which start empty here.
    explicit ClashGroups(std::vector<ClashItem>& clashes) : m_clashes(clashes) { m_first.fill(-1); }

    // The clash of this timer with the key, or -1.
    int find(int slot, std::uint64_t key) const {
        // Follows the chain of one timer, from m_first through m_next, so clashes of other timers
        // are not compared.
        for (int g = m_first[static_cast<std::size_t>(slot)]; g >= 0; g = at(m_next, g))
            if (at(m_keys, g) == key) return g;
        return -1;
    }
    void add(ClashItem item, std::uint64_t key) {
        // The index the new clash will have once it is pushed below. If four clashes are stored
        // and this slot's chain ends at clash 1, then g is 4 and m_next[1] changes from -1 to 4.
        const int g = static_cast<int>(m_clashes.size());
        // Points at the link to be set, first in m_first and then in m_next, so an empty chain
        // needs no case of its own. The link must be written before m_next grows, as push_back may
        // move its elements, and the slot must be read before item is moved from.
        int* link = &m_first[static_cast<std::size_t>(item.slot)];
        while (*link >= 0) link = &m_next[static_cast<std::size_t>(*link)];
        *link = g;
        // The three vectors grow together, which keeps one index valid in all of them.
        m_clashes.push_back(std::move(item));
        m_keys.push_back(key);
        m_next.push_back(-1);
    }
    // Clashes of one timer whose keys differ but whose words are the same are one, where the
    // first of them stands.
    void mergeSameWords() {
        // Marks clashes taken into an earlier one. They stay in place until the chains have been
        // walked, because removing one would shift the indices the links hold.
        std::vector<bool> merged(m_clashes.size(), false);
        for (int first : m_first)
            for (int g = first; g >= 0; g = at(m_next, g))
                for (int later = at(m_next, g); later >= 0; later = at(m_next, later))
                    if (!merged[static_cast<std::size_t>(later)] &&
                        !merged[static_cast<std::size_t>(g)] &&
                        clash(later).text == clash(g).text) {
                        // The days are bits, so a union is enough: Monday (1) and Wednesday (4)
                        // become 5.
                        clash(g).days |= clash(later).days;
                        merged[static_cast<std::size_t>(later)] = true;
                    }
        std::size_t kept = 0;
        // Closes the gaps without changing the order. The counter moves on only for a clash that
        // is kept, and the comparison avoids moving an item onto itself. With the second of three
        // merged, item 0 stays, and item 2 goes to place 1, leaving kept at 2.
        for (std::size_t i = 0; i < m_clashes.size(); ++i)
            if (!merged[i] && kept++ != i) m_clashes[kept - 1] = std::move(m_clashes[i]);
        // From here on the links and keys no longer match the shortened vector, so neither find
        // nor add may follow.
        m_clashes.resize(kept);
    }

private:
    template <typename T>
    static const T& at(const std::vector<T>& v, int i) {
        return v[static_cast<std::size_t>(i)];
    }
    ClashItem& clash(int g) { return m_clashes[static_cast<std::size_t>(g)]; }

    // Belongs to the caller, so the groups must not outlive it; listClashes reads the same vector
    // by the indices find returns.
    std::vector<ClashItem>& m_clashes;
    // One place more than there are slots, so that slot numbers, which count from 1, index it
    // directly.
    std::array<int, SlotsPerProgram + 1> m_first;  // by slot, -1 for none
    std::vector<std::uint64_t> m_keys;
    std::vector<int> m_next;  // the same timer's next clash, -1 for none
};

// The same words of the same timer on several days are one clash.
void listClashes(ProgramCheck& check) {
    const WeekAnalysis& a = check.analysis;
    ClashGroups groups(check.clashes);
    for (const WeekEntry& e : a.entries) {
        for (const Finding& f : e.findings) {
            if (!isClash(f.kind)) continue;
            // The key is compared before any words are made; a finding seen on an earlier day then
            // costs a lookup and one bit.
            const std::uint64_t key = wordsKey(e, f);
            const int g = groups.find(e.slot, key);
            if (g < 0)
                groups.add(clashItem(a, e, f), key);
            else
                check.clashes[static_cast<std::size_t>(g)].days |=
                    static_cast<std::uint8_t>(1u << (e.order.day - 1));
        }
    }
    // Has to wait until the entries are all read, since it ends the use of the indices that find
    // gives out.
    groups.mergeSameWords();
}

bool holdsNothing(const Schedule& schedule, int program) {
    for (int slot = 1; slot <= SlotsPerProgram; ++slot)
        if (!isEmptyRecord(schedule.record(program, slot))) return false;
    return true;
}

// Most files use a program or two: the others hold nothing to judge, and their week is empty.
ProgramCheck checkProgram(const Schedule& schedule, int program) {
    if (holdsNothing(schedule, program)) {
        // Only the program number is set. With defined at 0, checkText leaves the program out,
        // while the JSON still lists it.
        WeekAnalysis nothing;
        nothing.program = program;
        return {std::move(nothing), 0, {}, {}};
    }
    ProgramCheck check{analyzeWeek(schedule, program), 0, {}, {}};
    // Empty slots are neither counted nor reported; a defined timer with at least one reason
    // counts in both defined and neverRun.
    for (const TimerVerdict& t : check.analysis.timers) {
        if (!t.defined) continue;
        ++check.defined;
        if (!t.reasons.empty()) check.neverRun.push_back(t.slot);
    }
    listClashes(check);
    return check;
}

// Appended piece by piece: a dense file's report runs to tens of thousands of characters.
void appendProgramText(std::string& text, const ProgramCheck& p, const FileCheck& check) {
    const auto named = [&](int slot) {
        const std::string label = timerName(p.analysis.timer(slot));
        return withTimerName(label, check.names.timer(p.analysis.program, slot));
    };
    // The parts are views, some of them on temporaries such as the result of std::to_string. Those
    // live until the end of the calling statement, so the parts must be appended at once and not
    // kept.
    const auto line = [&text](std::initializer_list<std::string_view> parts) {
        for (std::string_view part : parts) text += part;
        text += '\n';
    };
    line({"程序 ", std::to_string(p.analysis.program), "：定义了 ", std::to_string(p.defined),
          " 条定时；", summaryText(p.analysis.summary)});
    for (int slot : p.neverRun) {
        const TimerVerdict& t = p.analysis.timer(slot);
        line({"  无效：", named(t.slot), "：", joined(reasonTexts(t), "；")});
    }
    // The time is the one stored with the first day, while the day words cover the whole set of
    // days.
    for (const ClashItem& c : p.clashes)
        line({"  冲突：", daysText(c.days), " ", c.time, " ", named(c.slot), "：", c.text});
}

// Fixed keys for programs that read the JSON, apart from the shown words. Of these, listClashes
// lets only the first three through; a value without a case gives "other".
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

// Written beside reasonText's words, so a reader of the JSON can tell reasons apart without
// matching the text. A new Reason needs its own case here, or it comes out as "other".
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

// A timer's name where the names are used: nullopt where they are not, so that a check without
// names writes what it always wrote.
using NameOrNot = std::optional<TimerName>;

void writeNeverRun(JsonWriter& json, const TimerVerdict& t, const NameOrNot& name) {
    json.beginObject().key("slot").value(t.slot).key("number").value(int{t.number});
    json.key("name").value(timerName(t));
    // "name" says the number in words already.
    if (name) writeTimerNameJson(json, *name, "timerName");
    json.key("reasons").beginArray();
    for (Reason reason : t.reasons.list())
        json.beginObject()
            .key("key")
            .value(reasonKey(reason))
            .key("text")
            .value(reasonText(reason))
            .endObject();
    json.endArray().endObject();
}

void writeClash(JsonWriter& json, const ClashItem& c, const NameOrNot& name) {
    json.beginObject().key("day").value(c.day).key("ordinal").value(c.ordinal);
    json.key("slot").value(c.slot).key("label").value(c.label).key("time").value(c.time);
    json.key("kind").value(clashKey(c.kind));
    json.key("otherSlot").value(c.otherSlot).key("text").value(c.text);
    json.key("days").beginArray();
    // Turns the bits back into day numbers: 5 has bits 0 and 2 and is written as 1 and 3.
    for (int day = 1; day <= 7; ++day)
        if (c.days & (1u << (day - 1))) json.value(day);
    json.endArray().key("dayText").value(daysText(c.days)).key("certain").value(c.certain);
    if (name) writeTimerNameJson(json, *name);
    json.endObject();
}

void writeProgram(JsonWriter& json, const ProgramCheck& p, const FileCheck& check) {
    const auto name = [&](int slot) -> NameOrNot {
        // An empty optional makes the writers leave the name keys out altogether, rather than
        // write them as null.
        if (!check.names.used()) return std::nullopt;
        return check.names.timer(p.analysis.program, slot);
    };
    const WeekSummary& s = p.analysis.summary;
    json.beginObject().key("program").value(p.analysis.program).key("defined").value(p.defined);
    json.key("entries").value(s.entries).key("silent").value(s.silent).key("blank").value(s.blank);
    json.key("summary").value(summaryText(s)).key("neverRun").beginArray();
    for (int slot : p.neverRun) writeNeverRun(json, p.analysis.timer(slot), name(slot));
    json.endArray().key("clashes").beginArray();
    for (const ClashItem& c : p.clashes) writeClash(json, c, name(c.slot));
    json.endArray().endObject();
}

}  // namespace

// Counts one for a file of wrong length, one for the name warning and one for each timer that
// never runs and each clash: both warnings, two such timers and three clashes make 7. An
// unreadable file also gives 0, so a caller must ask readable() to tell it from a file without
// findings.
int FileCheck::findings() const {
    if (!file.readable()) return 0;
    int n = (file.complete() ? 0 : 1) + (nameWarning ? 1 : 0);
    for (const ProgramCheck& p : programs)
        n += static_cast<int>(p.neverRun.size() + p.clashes.size());
    return n;
}

namespace {

// The companion read beside the file, and how many timers it names.
std::string namesLine(const FileCheck& check) {
    const NamedTimerCount count = countNamedTimers(check.names);
    std::string line = "名称文件：" + displayName(check.names.path) + "，" +
                       std::to_string(count.named) + " 条定时有名称";
    if (count.stale > 0) line += "，其中 " + std::to_string(count.stale) + " 条" + StaleNameText;
    return line + "\n";
}

}  // namespace

FileCheck checkFile(const std::string& path, const SystemCalls& calls, bool namesAsked,
                    bool companionMayExist) {
    // The braces fill FileCheck in the order of its fields. The name warning comes from the path
    // alone and is set even if loading failed.
    FileCheck check{loadTimerFile(path, calls), !isMachineFileName(path), {}, {}};
    if (!check.file.readable()) return check;
    check.names = readToolNames(path, namesAsked, calls, companionMayExist);
    // Needs the schedule just loaded, and comes before the names are shown or counted by the
    // writers.
    check.names.judge(check.file.schedule);
    // Programs are added in rising order without gaps, so program p stands at index p - 1.
    for (int p = 1; p <= ProgramCount; ++p)
        check.programs.push_back(checkProgram(check.file.schedule, p));
    return check;
}

std::string checkText(const FileCheck& check) {
    if (!check.file.readable()) return failureMessage(check.file) + "\n";
    std::string text = "文件：" + displayName(check.file.path) + "\n";
    if (check.names.used()) text += namesLine(check);
    text += lengthText(check.file) + "\n";
    if (check.nameWarning) text += "警告：" + machineFileNameWarning() + "\n";
    text += "运行程序：" + std::to_string(check.file.schedule.runProgram()) + "\n";
    // Stays false when each program was skipped for having no defined timer; one line then says so
    // in place of the program texts.
    bool any = false;
    for (const ProgramCheck& p : check.programs) {
        if (p.defined == 0) continue;
        appendProgramText(text, p, check);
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
    // Closes both the error object and the file's own before returning, so the writer is left as
    // balanced as after a full report.
    if (!f.readable()) {
        json.key("error")
            .beginObject()
            .key("key")
            .value(failureKey(f))
            .key("text")
            .value(failureText(f));
        json.endObject().endObject();
        return;
    }
    json.key("length").value(f.length).key("complete").value(f.complete());
    json.key("records").value(recordsInFile(f.bytesRead)).key("lengthText").value(lengthText(f));
    json.key("machineName").value(!check.nameWarning).key("names");
    writeNamesJson(json, check.names);
    json.key("runProgram").value(int{f.schedule.runProgram()}).key("programs").beginArray();
    for (const ProgramCheck& p : check.programs) writeProgram(json, p, check);
    json.endArray().key("findings").value(check.findings()).endObject();
}
