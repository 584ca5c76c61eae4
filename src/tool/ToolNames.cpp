/*
 * Reads the names kept beside a timer file, matches them to a schedule and reports them as text or
 * JSON. readToolNames loads the names and the state of the read, judge then builds a table with a
 * place for each program and slot, and timer and countNamedTimers look things up in that table.
 * Before judge, or when the names are not used, the table is empty and lookups give no name.
 */
#include "tool/ToolNames.h"

#include <ostream>

namespace {

// Programs and slots count from 1, the table from 0: program 2, slot 1 lands at TimersPerProgram,
// right behind program 1's last slot.
std::size_t timerIndex(int program, int slot) {
    return static_cast<std::size_t>((program - 1) * TimersPerProgram + slot - 1);
}

}  // namespace

void ToolNames::judge(const Schedule& schedule) {
    m_timers.clear();
    // Without names the table stays empty: most files have none, and a check of many pays
    // for every byte it fills.
    if (!used()) return;
    m_timers.resize(static_cast<std::size_t>(ProgramCount * TimersPerProgram));
    // The table keeps pointers to these entries, so changing names afterwards calls for another
    // judge.
    for (const auto& [key, entry] : names.entries())
        if (key.kind == NameKind::Timer)
            m_timers[timerIndex(key.number, key.sub)] = {
                &entry, isStaleName(entry, schedule, key.number, key.sub)};
}

TimerName ToolNames::timer(int program, int slot) const {
    // Not used until the check has passed. The slot needs a test of its own, since one past the
    // last would land on the next program's slot 1.
    const std::size_t index = timerIndex(program, slot);
    // Slot 100 has no name: the editor never opens it.
    if (slot < 1 || slot > TimersPerProgram || index >= m_timers.size()) return {};
    return m_timers[index];
}

ToolNames readToolNames(const std::string& timerPath, bool asked, const SystemCalls& calls,
                        bool mayExist) {
    ToolNames result;
    result.asked = asked;
    result.path = companionPath(timerPath);
    if (!asked || !mayExist) return result;
    CompanionRead read = readCompanion(result.path, calls);
    result.state = read.state;
    for (const NamesProblem& p : read.read.problems) result.problems.push_back(p.text);
    if (read.state == CompanionState::Read) result.names = std::move(read.read.names);
    result.problemSummary = problemsSummary(read.read);
    return result;
}

void warnOfNames(const ToolNames& names, std::ostream& err) {
    if (names.state != CompanionState::Damaged && names.state != CompanionState::Unreadable) return;
    err << "警告：" << displayName(names.path) << "：" << names.problemSummary << "；不显示名称\n";
}

NamedTimerCount countNamedTimers(const ToolNames& names) {
    NamedTimerCount count;
    for (int program = 1; program <= ProgramCount; ++program) {
        for (int slot = 1; slot <= TimersPerProgram; ++slot) {
            const TimerName name = names.timer(program, slot);
            if (!name.named()) continue;
            ++count.named;
            if (name.stale) ++count.stale;
        }
    }
    return count;
}

namespace {

const char* stateKey(CompanionState state) {
    switch (state) {
        case CompanionState::Missing:
            return "missing";
        case CompanionState::Read:
            return "read";
        case CompanionState::Damaged:
            return "damaged";
        case CompanionState::Unreadable:
            break;
    }
    return "unreadable";
}

}  // namespace

void writeNamesJson(JsonWriter& json, const ToolNames& names) {
    if (!names.asked) {
        json.null();
        return;
    }
    json.beginObject().key("path").value(displayName(names.path));
    json.key("state").value(stateKey(names.state)).key("problems").strings(names.problems);
    json.endObject();
}

void writeTimerNameJson(JsonWriter& json, const TimerName& name, const char* key) {
    json.key(key);
    if (name.named())
        json.value(name.entry->name);
    else
        json.null();
    // False rather than null for a timer without a name, so the field is a boolean in either case.
    json.key("nameStale").value(name.named() && name.stale);
}
