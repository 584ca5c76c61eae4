/*
 * Passes two loaded files to the schedule comparison and writes the outcome as JSON. diffFiles
 * hands over just the schedule and length of each file, so their paths play no part in what counts
 * as a change. writeDiffJson then emits both files, the two optional file-level changes and the
 * timers in the order the diff holds them.
 */
#include "tool/DiffReport.h"

namespace {

const char* changeKey(TimerChange change) {
    switch (change) {
        case TimerChange::Added:
            return "added";
        case TimerChange::Removed:
            return "removed";
        case TimerChange::Changed:
            break;
    }
    return "changed";
}

void writeField(JsonWriter& json, const FieldChange& f) {
    json.beginObject().key("key").value(f.key).key("name").value(f.name);
    json.key("old").value(f.before).key("new").value(f.after).endObject();
}

// The caller has already written the key, so a missing change still needs a value; null completes
// the pair and keeps the member present.
void writeFieldOrNull(JsonWriter& json, const std::optional<FieldChange>& f) {
    if (f)
        writeField(json, *f);
    else
        json.null();
}

void writeFile(JsonWriter& json, const LoadedFile& f) {
    json.beginObject().key("path").value(displayName(f.path)).key("length").value(f.length);
    json.key("complete").value(f.complete()).endObject();
}

}  // namespace

ScheduleDiff diffFiles(const LoadedFile& before, const LoadedFile& after) {
    return diffSchedules({before.schedule, before.length}, {after.schedule, after.length});
}

void writeDiffJson(JsonWriter& json, const LoadedFile& before, const LoadedFile& after,
                   const ScheduleDiff& diff) {
    json.beginObject().key("old");
    writeFile(json, before);
    json.key("new");
    writeFile(json, after);
    json.key("equal").value(diff.equal()).key("length");
    writeFieldOrNull(json, diff.length);
    json.key("runProgram");
    writeFieldOrNull(json, diff.runProgram);
    json.key("timers").beginArray();
    for (const TimerDiff& d : diff.timers) {
        json.beginObject().key("program").value(d.program).key("slot").value(d.slot);
        // changeKey gives programs a fixed word, while changeLine gives readers the same change as
        // a sentence.
        json.key("change").value(changeKey(d.change)).key("text").value(changeLine(d));
        json.key("fields").beginArray();
        for (const FieldChange& f : d.fields) writeField(json, f);
        json.endArray().endObject();
    }
    json.endArray().endObject();
}
