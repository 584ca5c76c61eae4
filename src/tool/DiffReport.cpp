/*
 * Compares two loaded timer files and writes the differences as text or JSON. diffFiles compares
 * the schedules and lengths, and diffFileNames reads both companions and decides whether their
 * names can be compared; the two results are then handed, with the same two files, to
 * diffReportText or writeDiffJson. Where the names were not compared, DiffNames gives out empty
 * names, so the writers need no knowledge of why.
 */
#include "tool/DiffReport.h"

namespace {

// Changed has no return of its own but falls to the last line, as would a value without a case.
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

const char* kindKey(NameKind kind) {
    switch (kind) {
        case NameKind::Program:
            return "program";
        case NameKind::Timer:
            return "timer";
        case NameKind::Track:
            return "track";
        case NameKind::Segment:
            return "segment";
        case NameKind::Station:
            return "station";
        case NameKind::Zone:
            return "zone";
        case NameKind::Device:
            return "device";
        case NameKind::Amplifier:
            break;
    }
    return "amplifier";
}

void writeField(JsonWriter& json, const FieldChange& f) {
    json.beginObject().key("key").value(f.key).key("name").value(f.name);
    json.key("old").value(f.before).key("new").value(f.after).endObject();
}

// The caller has already written the key, so a value must follow in either case: an absent change
// becomes null.
void writeFieldOrNull(JsonWriter& json, const std::optional<FieldChange>& f) {
    if (f)
        writeField(json, *f);
    else
        json.null();
}

void writeFile(JsonWriter& json, const LoadedFile& f, const ToolNames& names) {
    json.beginObject().key("path").value(displayName(f.path)).key("length").value(f.length);
    json.key("complete").value(f.complete()).key("names");
    writeNamesJson(json, names);
    json.endObject();
}

// An empty text means there was no name or note on that side, and is written as null, not as an
// empty string.
void writeTextOrNull(JsonWriter& json, const std::string& text) {
    if (text.empty())
        json.null();
    else
        json.value(text);
}

// What the change names, by the members the companion numbers it with.
void writeNameChange(JsonWriter& json, const NameChange& c) {
    // The form gives the member names for the numbers of this kind. A kind numbered by one number
    // has an empty second name, and its sub is then not written.
    const NameListForm& list = nameListForm(c.key.kind);
    json.beginObject().key("kind").value(kindKey(c.key.kind));
    json.key(list.first).value(c.key.number);
    if (!list.second.empty()) json.key(list.second).value(c.key.sub);
    json.key("field").value(c.note ? "note" : "name").key("old");
    writeTextOrNull(json, c.before);
    json.key("new");
    writeTextOrNull(json, c.after);
    json.key("text").value(nameChangeLine(c)).endObject();
}

}  // namespace

ScheduleDiff diffFiles(const LoadedFile& before, const LoadedFile& after) {
    return diffSchedules({before.schedule, before.length}, {after.schedule, after.length});
}

DiffNames diffFileNames(const LoadedFile& before, const LoadedFile& after, bool asked,
                        const SystemCalls& calls) {
    DiffNames d;
    d.before = readToolNames(before.path, asked, calls);
    d.after = readToolNames(after.path, asked, calls);
    // A missing companion passes as one without names; any state but these two rules out the
    // comparison.
    const auto usable = [](const ToolNames& n) {
        return n.state == CompanionState::Read || n.state == CompanionState::Missing;
    };
    // With one companion read and the other missing, the names are still compared, and those of
    // the one read show up as changes against nothing. The last condition drops the case where
    // neither side has names in use.
    d.compared =
        asked && usable(d.before) && usable(d.after) && (d.before.used() || d.after.used());
    if (d.compared) d.changes = diffNames(d.before.names, d.after.names);
    return d;
}

std::string diffReportText(const LoadedFile& before, const LoadedFile& after,
                           const ScheduleDiff& diff, const DiffNames& names) {
    return namedDiffText(diff, {before.schedule, names.namesBefore()},
                         {after.schedule, names.namesAfter()}, names.changes);
}

void writeDiffJson(JsonWriter& json, const LoadedFile& before, const LoadedFile& after,
                   const ScheduleDiff& diff, const DiffNames& names) {
    json.beginObject().key("old");
    writeFile(json, before, names.before);
    json.key("new");
    writeFile(json, after, names.after);
    // The list of name changes is empty also when the names were not compared, so namesEqual is
    // true then as well.
    json.key("equal").value(diff.equal()).key("namesEqual").value(names.changes.empty());
    json.key("length");
    writeFieldOrNull(json, diff.length);
    json.key("runProgram");
    writeFieldOrNull(json, diff.runProgram);
    json.key("timers").beginArray();
    for (const TimerDiff& d : diff.timers) {
        json.beginObject().key("program").value(d.program).key("slot").value(d.slot);
        json.key("change").value(changeKey(d.change)).key("text").value(changeLine(d));
        json.key("fields").beginArray();
        for (const FieldChange& f : d.fields) writeField(json, f);
        json.endArray();
        // As the newer file calls it, or the older one a timer it no longer has.
        const bool removed = d.change == TimerChange::Removed;
        // File and names must come from the same side, since the name is looked up by program and
        // slot in that side's schedule. A removed timer is found only in the older file; added and
        // changed ones are taken from the newer.
        const LoadedFile& file = removed ? before : after;
        const Names& called = removed ? names.namesBefore() : names.namesAfter();
        if (names.compared)
            writeTimerNameJson(json, timerNameOf(called, file.schedule, d.program, d.slot));
        json.endObject();
    }
    json.endArray().key("names").beginArray();
    for (const NameChange& c : names.changes) writeNameChange(json, c);
    json.endArray().endObject();
}
