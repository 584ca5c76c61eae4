/*
 * Collects the rows of one program's list and prints them as tab-separated lines or JSON. showList
 * picks the program and the kind of rows; both outputs then take their columns from cells, so they
 * agree in content and order.
 */
#include "tool/ShowReport.h"

#include "analysis/RunOrder.h"

namespace {

std::vector<std::string> cells(const ListRow& row) {
    // The three empty strings keep such a row at five cells, so later columns do not shift.
    if (!row.texts.detail) return {row.label, row.texts.content, "", "", ""};
    const RowDetail& d = *row.texts.detail;
    return {row.label, row.texts.content, d.time, d.days, d.zones};
}

}  // namespace

ShownList showList(LoadedFile& file, int program, ListKind kind) {
    std::uint8_t p = static_cast<std::uint8_t>(program ? program : file.schedule.runProgram());
    ShownList list{p, kind, {}, 0};
    // The timers are gathered for either kind of list, because the count is reported even when the
    // rows come from the check list.
    const std::vector<Record> playable = playableTimers(file.schedule, p);
    list.playable = static_cast<int>(playable.size());
    if (kind == ListKind::Week) {
        list.rows = runOrderRows(playable);
    } else {
        Timer scratch;
        list.rows = checkListRows(file.schedule, scratch, p);
    }
    return list;
}

std::string listText(const ShownList& list) {
    std::string text;
    for (const ListRow& row : list.rows) {
        const std::vector<std::string> c = cells(row);
        for (std::size_t i = 0; i < c.size(); ++i) text += (i ? "\t" : "") + c[i];
        text += "\n";
    }
    return text;
}

void writeListJson(JsonWriter& json, const LoadedFile& file, const ShownList& list) {
    // Names are matched to cells by index. A sixth cell without a sixth name would read past the
    // end of this array.
    static const char* const keys[] = {"label", "content", "time", "days", "zones"};
    json.beginObject().key("path").value(displayName(file.path));
    json.key("program").value(list.program);
    json.key("list").value(list.kind == ListKind::Week ? "week" : "check");
    json.key("playable").value(list.playable);
    json.key("rows").beginArray();
    for (const ListRow& row : list.rows) {
        const std::vector<std::string> c = cells(row);
        json.beginObject();
        for (std::size_t i = 0; i < c.size(); ++i) json.key(keys[i]).value(c[i]);
        json.endObject();
    }
    json.endArray().endObject();
}
