// Any bytes as a table to import: decoded as the file dialog's text, read with the separator
// guessed, laid out as guessed, and planned into an erased program and one half full. The plan
// keeps its promises: a row beside each of the table's, a reason for each row it cannot read,
// a timer for each row it reads unless it is refused, and slots that are the program's and
// free, each used once. The import window's preview shows every row, and each timer once
// beside the row it was made from.
#include <cstdint>
#include <set>
#include <string_view>

#include "FuzzCheck.h"
#include "edits/Preview.h"
#include "import/ImportPlan.h"
#include "import/ImportPreview.h"

namespace {

Schedule halfFull() {
    Schedule schedule;
    schedule.clear();
    Timer t;
    t.type = TimerType::Tracks;
    t.tracks[0] = 1;
    t.weekDays = 0x1F;
    t.devices = AllDevices;
    for (int slot = 1; slot <= 50; ++slot) {
        t.number = static_cast<std::uint8_t>(slot);
        t.startMinute = toBcd(slot % 60);
        std::uint8_t program = 1;
        storeTimer(t, schedule, program, slot * 2 - 1);
    }
    return schedule;
}

void checkPreview(const Schedule& schedule, const Table& table, const ImportPlan& plan,
                  int program) {
    const ImportPreview preview = previewImport(schedule, table, plan, program);
    std::set<int> rows;
    std::size_t made = 0;
    for (const ImportPreviewLine& line : preview.lines) {
        if (line.kind == LineKind::Existing) {
            FUZZ_CHECK(line.row == -1 && !line.slot.empty());
            continue;
        }
        FUZZ_CHECK(line.row >= 0 && static_cast<std::size_t>(line.row) < plan.rows.size());
        if (line.firstOfRow) FUZZ_CHECK(rows.insert(line.row).second);
        if (line.kind == LineKind::Made && !line.slot.empty()) ++made;
        if (line.kind == LineKind::Unreadable) FUZZ_CHECK(!line.note.empty());
    }
    FUZZ_CHECK(rows.size() == plan.rows.size());
    FUZZ_CHECK(made == plan.timers.size());
}

void checkPlan(const Schedule& schedule, const Table& table, const ImportOptions& options) {
    const ImportPlan plan = planImport(schedule, table, options);
    FUZZ_CHECK(plan.rows.size() == table.rows.size());
    FUZZ_CHECK(plan.timers.size() == plan.edit.writes.size());
    FUZZ_CHECK(!plan.edit.refused() || plan.edit.writes.empty());
    int read = 0, unreadable = 0;
    for (const ImportRow& row : plan.rows) {
        if (row.status == RowStatus::Unreadable) {
            FUZZ_CHECK(!row.problems.empty() && row.timers.empty());
            ++unreadable;
        }
        if (row.status == RowStatus::Read) {
            FUZZ_CHECK(row.problems.empty());
            FUZZ_CHECK(plan.edit.refused() || !row.timers.empty());
            ++read;
        }
    }
    FUZZ_CHECK(read == plan.readRows && unreadable == plan.unreadableRows);
    std::set<int> slots;
    for (const TimerWrite& w : plan.edit.writes) {
        FUZZ_CHECK(w.program == options.program && w.slot >= 1 && w.slot <= TimersPerProgram);
        FUZZ_CHECK(slots.insert(w.slot).second);
        FUZZ_CHECK(options.placement == Placement::ReplaceProgram ||
                   isFreeSlot(schedule, w.program, w.slot));
        FUZZ_CHECK(w.timer.number == w.slot && (w.timer.weekDays & 0x80) == 0);
    }
    checkPreview(schedule, table, plan, options.program);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DecodedText decoded = decodeText(bytes, TextEncoding::Detect);
    if (!decoded.ok()) {
        FUZZ_CHECK(decoded.text.empty());
        return 0;
    }
    const Table table = readTable(decoded.text, guessSeparator(decoded.text));
    ImportOptions options = suggestedOptions(table);
    options.defaults.type = TimerType::Tracks;
    options.defaults.tracks[0] = 1;
    options.defaults.weekDays = 0x1F;
    options.defaults.devices = AllDevices;
    Schedule erased;
    erased.clear();
    checkPlan(erased, table, options);
    options.placement = Placement::ReplaceProgram;
    options.twoTimes = TwoTimes::Period;
    checkPlan(halfFull(), table, options);
    return 0;
}
