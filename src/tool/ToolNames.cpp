#include "tool/ToolNames.h"

#include <ostream>

#include "tool/CompanionLookup.h"

TimerName ToolNames::timer(const Schedule& schedule, int program, int slot) const {
    if (!used()) return {};
    return timerNameOf(names, schedule, program, slot);
}

ToolNames readToolNames(const std::string& timerPath, bool asked, const SystemCalls& calls,
                        const CompanionLookup* lookup) {
    ToolNames result;
    result.asked = asked;
    result.path = companionPath(timerPath);
    if (!asked || (lookup && !lookup->mayExist(result.path))) return result;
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

NamedTimerCount countNamedTimers(const ToolNames& names, const Schedule& schedule) {
    NamedTimerCount count;
    if (!names.used()) return count;
    for (const auto& [key, entry] : names.names.entries()) {
        if (key.kind != NameKind::Timer || entry.name.empty()) continue;
        ++count.named;
        if (isStaleName(entry, schedule, key.number, key.sub)) ++count.stale;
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
    json.key("nameStale").value(name.named() && name.stale);
}
