/*
 * Gathers the rows of one program's check list or weekly run order and writes them as
 * tab-separated text or as JSON. showList fixes the program and fills rows and slots side by side;
 * both writers then rely on rows[r] and slots[r] being the same timer, and on cells() for the
 * columns.
 */
#include "tool/ShowReport.h"

#include "analysis/RunOrder.h"

namespace {

// Gives five cells in every case, in the order of keys in writeListJson; a row without detail gets
// three empty ones, so the name column stays sixth.
std::vector<std::string> cells(const ListRow& row) {
    if (!row.texts.detail) return {row.label, row.texts.content, "", "", ""};
    const RowDetail& d = *row.texts.detail;
    return {row.label, row.texts.content, d.time, d.days, d.zones};
}

}  // namespace

ShownList showList(LoadedFile& file, int program, ListKind kind) {
    std::uint8_t p = static_cast<std::uint8_t>(program ? program : file.schedule.runProgram());
    ShownList list{p, kind, {}, {}, 0};
    const std::vector<Record> playable = playableTimers(file.schedule, p);
    // Counted for the check list as well.
    list.playable = static_cast<int>(playable.size());
    if (kind == ListKind::Week) {
        const std::vector<int> slots = playableSlots(file.schedule, p);
        for (const RunEntry& e : weeklyRunOrder(playable)) {
            // An entry's index is a position among the playable timers, not a slot: index 2 takes
            // playable[2] and its slot from slots[2], so both lists must keep one order.
            const auto index = static_cast<std::size_t>(e.index);
            list.rows.push_back(runOrderRow(e.day, e.ordinal, playable[index]));
            list.slots.push_back(slots[index]);
        }
    } else {
        Timer scratch;
        // Check rows stand in slot order, so row 0 is slot 1.
        list.rows = checkListRows(file.schedule, scratch, p);
        for (int slot = 1; slot <= static_cast<int>(list.rows.size()); ++slot)
            list.slots.push_back(slot);
    }
    return list;
}

std::string listText(const ShownList& list, const ToolNames& names) {
    std::string text;
    for (std::size_t r = 0; r < list.rows.size(); ++r) {
        const std::vector<std::string> c = cells(list.rows[r]);
        for (std::size_t i = 0; i < c.size(); ++i) text += (i ? "\t" : "") + c[i];
        if (names.used()) text += "\t" + timerNameText(names.timer(list.program, list.slots[r]));
        text += "\n";
    }
    return text;
}

// file must be the one the list was made from, because the summaries are read from its schedule
// again.
void writeListJson(JsonWriter& json, const LoadedFile& file, const ShownList& list,
                   const ToolNames& names) {
    static const char* const keys[] = {"label", "content", "time", "days", "zones"};
    json.beginObject().key("path").value(displayName(file.path));
    json.key("program").value(list.program);
    json.key("list").value(list.kind == ListKind::Week ? "week" : "check");
    json.key("playable").value(list.playable);
    json.key("names");
    writeNamesJson(json, names);
    json.key("rows").beginArray();
    for (std::size_t r = 0; r < list.rows.size(); ++r) {
        const std::vector<std::string> c = cells(list.rows[r]);
        const int slot = list.slots[r];
        json.beginObject();
        for (std::size_t i = 0; i < c.size(); ++i) json.key(keys[i]).value(c[i]);
        json.key("slot").value(slot);
        if (names.used()) writeTimerNameJson(json, names.timer(list.program, slot));
        // Names are empty unless the companion was read whole.
        const std::string summary = timerSummary(file.schedule, list.program, slot, names.names);
        // The key is written for every row, with null where there is no summary.
        json.key("summary");
        if (summary.empty())
            json.null();
        else
            json.value(summary);
        json.endObject();
    }
    json.endArray().endObject();
}
