// Any bytes as a companion file: read as names or refused with reasons, never more problems kept
// than counted, every name read one that could be given, and whatever was read written back and
// read again as the same names, in the same text. Any JSON the reader takes is written back as
// the same value. The year plan in it likewise: read or kept as it was, every entry read one
// the plan may hold, written back and read again as the same plan, and resolved on its dates.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "names/CompanionJson.h"
#include "platform/Utf8.h"
#include "yearplan/StickPlan.h"
#include "yearplan/YearPlanJson.h"

namespace {

void checkPlan(const Names& names) {
    const PlanRead plan = readYearPlan(names.unknown());
    FUZZ_CHECK(plan.problems.size() <= MaxKeptProblems);
    FUZZ_CHECK(plan.problems.size() <= plan.problemCount);
    FUZZ_CHECK(planProblems(plan.plan).empty());
    for (const NamesProblem& p : plan.problems) FUZZ_CHECK(isUtf8(p.text));
    std::size_t members = 0;
    for (const JsonValue::Member& m : names.unknown()) members += m.key == YearPlanKey;

    Names stored = names;
    storeYearPlan(stored.unknown(), plan.plan);
    const NamesRead again = readNamesText(namesText(stored));
    FUZZ_CHECK(!again.damaged());
    const PlanRead back = readYearPlan(again.names.unknown());
    FUZZ_CHECK(back.plan == plan.plan);
    // A plan kept as it was read is said again; one given twice stays so, as only the first is
    // written anew.
    if (!plan.plan.unreadable) FUZZ_CHECK(back.damaged() == (members > 1));

    Schedule schedule;
    schedule.clear();
    const StickPlan stick(plan.plan, schedule, names);
    const std::optional<DateSpan> span = planSpan(plan.plan);
    if (!span) return;
    for (Date d : {span->first, span->last}) {
        const DayRun run = stick.run(d);
        FUZZ_CHECK(run.runProgram >= 0 && run.runProgram <= ProgramCount);
        FUZZ_CHECK(run.plan.rule != DateRule::None);
    }
    // Long spans are walked by the tests' own plans; here they would only slow the fuzzer.
    if (daysBetween(span->first, span->last) < 400) {
        const std::vector<StickChange> changes = stickChanges(stick);
        FUZZ_CHECK(!changes.empty() && changes.front().date == span->first);
        for (const StickChange& c : changes)
            FUZZ_CHECK(c.remindOn < c.date || c.date == Date::first());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const JsonRead json = readJson(text);
    FUZZ_CHECK(json.value ||
               (!json.error.reason.empty() && json.error.line >= 1 && json.error.column >= 1));
    if (json.value) {
        for (int depth : {0, 2}) {
            const JsonRead again = readJson(jsonText(*json.value, depth));
            FUZZ_CHECK(again.value && *again.value == *json.value);
        }
    }

    const NamesRead read = readNamesText(text);
    FUZZ_CHECK(read.problems.size() <= MaxKeptProblems);
    FUZZ_CHECK(read.problems.size() <= read.problemCount);
    FUZZ_CHECK(read.damaged() == (read.problemCount > 0));
    FUZZ_CHECK(!read.unusable || read.names.empty());
    FUZZ_CHECK(isUtf8(problemsSummary(read)));
    for (const auto& [key, entry] : read.names.entries()) {
        FUZZ_CHECK(isValidKey(key));
        FUZZ_CHECK(nameProblem(entry.name) == TextProblem::None);
        FUZZ_CHECK(noteProblem(entry.note) == TextProblem::None);
        FUZZ_CHECK(key.kind == NameKind::Timer || !entry.fingerprint);
    }

    const std::string written = namesText(read.names);
    const NamesRead back = readNamesText(written);
    FUZZ_CHECK(!back.damaged());
    FUZZ_CHECK(back.names == read.names);
    FUZZ_CHECK(namesText(back.names) == written);
    checkPlan(read.names);
    return 0;
}
