/*
 * Compares the names and notes of two timer files and merges the result with the differences of
 * their schedules into lines of text. diffNames yields the changes in key order; namedDiffLines
 * then groups them with the record changes by program and slot, so that a timer gets one line
 * however many of its parts changed. namedDiffText joins those lines and handles equal schedules.
 * The names passed to it should come from diffNames on the same two files, since the titles look
 * names up in both again.
 */
#include "analysis/NamesDiff.h"

#include <map>
#include <utility>

#include "analysis/TimerNames.h"
#include "platform/TextFormat.h"

namespace {

constexpr const char* EqualFilesText = "两个定时文件相同";

// An empty text gets no quotes, which tells it from a name that consists of that very word. Line
// breaks become a visible arrow to keep a change on one line.
std::string shown(const std::string& text) {
    if (text.empty()) return "无";
    std::string out = "“";
    for (char c : text) {
        if (c == '\n')
            out += "↵";
        else
            out += c;
    }
    return out + "”";
}

// A null entry means that the file lacks the key and counts as an empty one, so a missing entry
// and one with empty name and note show no change. A changed name is added before a changed note.
void compare(std::vector<NameChange>& changes, const NameKey& key, const NameEntry* a,
             const NameEntry* b) {
    static const NameEntry none;
    const NameEntry& before = a ? *a : none;
    const NameEntry& after = b ? *b : none;
    if (before.name != after.name) changes.push_back({key, false, before.name, after.name});
    if (before.note != after.note) changes.push_back({key, true, before.note, after.note});
}

// Program and slot of a timer's change, in file order.
using SlotKey = std::pair<int, int>;

std::string timerTitle(int program, int slot, const std::string& name) {
    return "程序 " + std::to_string(program) + "，定时 " + twoDigits(slot) + name + "：";
}

// The name both files give the timer, as the newer one holds it; nothing when it changed.
std::string sharedName(const SlotKey& at, NamedSchedule before, NamedSchedule after, bool removed) {
    const auto [program, slot] = at;
    const TimerName a = timerNameOf(before.names, before.schedule, program, slot);
    const TimerName b = timerNameOf(after.names, after.schedule, program, slot);
    if (!a.named() || !b.named() || a.entry->name != b.entry->name) return "";
    // For a removed timer the older file's name is used, otherwise the newer one's.
    return withTimerName("", removed ? a : b);
}

}  // namespace

std::vector<NameChange> diffNames(const Names& before, const Names& after) {
    std::vector<NameChange> changes;
    // Walks both maps in step, which relies on both being sorted by key. With keys 1, 3 before and
    // 2, 3 after, it reports 1 as gone, 2 as new, and compares the two entries of 3.
    auto a = before.entries().begin(), b = after.entries().begin();
    const auto aEnd = before.entries().end(), bEnd = after.entries().end();
    while (a != aEnd || b != bEnd) {
        // The end tests come before the key comparison, so an iterator at its end is never
        // dereferenced.
        if (b == bEnd || (a != aEnd && a->first < b->first)) {
            compare(changes, a->first, &a->second, nullptr);
            ++a;
        } else if (a == aEnd || b->first < a->first) {
            compare(changes, b->first, nullptr, &b->second);
            ++b;
        } else {
            compare(changes, a->first, &a->second, &b->second);
            ++a;
            ++b;
        }
    }
    return changes;
}

std::string nameChangeText(const NameChange& change) {
    return std::string(change.note ? "备注 " : "名称 ") + shown(change.before) + " → " +
           shown(change.after);
}

std::string nameChangeLine(const NameChange& change) {
    return keyText(change.key) + "：" + nameChangeText(change);
}

std::vector<std::string> namedDiffLines(const ScheduleDiff& diff, NamedSchedule before,
                                        NamedSchedule after, const std::vector<NameChange>& names) {
    std::vector<std::string> lines;
    for (const auto& f : {diff.length, diff.runProgram})
        if (f) lines.push_back(f->name + "：" + f->before + " → " + f->after);
    // Each timer's parts, by program and slot: its record's change first, then its names'.
    std::map<SlotKey, std::pair<const TimerDiff*, std::vector<std::string>>> timers;
    // The map holds pointers into diff.timers, valid here because diff outlives the call. A slot
    // that only a name change adds below keeps a null record.
    for (const TimerDiff& d : diff.timers) timers[{d.program, d.slot}].first = &d;
    std::vector<std::string> others;
    for (const NameChange& c : names) {
        if (c.key.kind == NameKind::Timer)
            timers[{c.key.number, c.key.sub}].second.push_back(nameChangeText(c));
        else
            others.push_back(nameChangeLine(c));
    }
    // Goes by program, then slot: program 1, slot 9 comes before program 2, slot 1.
    for (const auto& [at, parts] : timers) {
        const auto& [record, nameParts] = parts;
        const bool removed = record && record->change == TimerChange::Removed;
        std::string line = timerTitle(at.first, at.second, sharedName(at, before, after, removed));
        std::string text = record ? timerChangeText(*record) : "";
        // The separator is left out while the text is empty, so a line with only name changes does
        // not begin with one.
        for (const std::string& part : nameParts) text += (text.empty() ? "" : "；") + part;
        lines.push_back(line + text);
    }
    lines.insert(lines.end(), others.begin(), others.end());
    return lines;
}

std::string namedDiffText(const ScheduleDiff& diff, NamedSchedule before, NamedSchedule after,
                          const std::vector<NameChange>& names) {
    // Equal schedules give the line saying so, followed by any name changes; differing schedules
    // give only the change lines.
    std::string text = diff.equal() ? std::string(EqualFilesText) + "\n" : "";
    if (diff.equal() && names.empty()) return text;
    for (const std::string& line : namedDiffLines(diff, before, after, names)) text += line + "\n";
    return text;
}
