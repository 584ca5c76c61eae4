/*
 * Changes the names in place while a step runs, then works out what the step did to them. Writes
 * and removals go through put, which first has keep save the entry as it was, so that finish can
 * compare it with the entry at the end. A set of slots records whose names describe their timers
 * as the step leaves them; set, follow and the copies fill it, and finish gives those names the
 * fingerprint of the new record. finish comes last, as it moves the saved entries out.
 */
#include "document/NameEdits.h"

namespace {

bool isTimerSlot(int program, int slot) {
    return isValidKey(timerKey(program, slot));
}

}  // namespace

void NameEdits::keep(const NameKey& key) {
    // Only the first call for a key counts: a name changed from A to B to C keeps A for the undo.
    // A key without a name is kept too, as nullopt.
    if (m_kept.count(key)) return;
    const NameEntry* entry = m_names.find(key);
    m_kept.emplace(key, entry ? std::optional<NameEntry>(*entry) : std::nullopt);
}

void NameEdits::put(const NameKey& key, std::optional<NameEntry> entry) {
    keep(key);
    if (entry)
        m_names.set(key, std::move(*entry));
    else
        m_names.remove(key);
}

// Set in this step, or matching the record it had before the step.
bool NameEdits::wasCurrent(int program, int slot) const {
    // A name set or copied in this step may carry a fingerprint that does not match the old
    // record, so the set is asked first.
    if (m_following.count({program, slot})) return true;
    const NameEntry* entry = m_names.find(timerKey(program, slot));
    return entry && !isStaleName(*entry, m_before, program, slot);
}

bool NameEdits::set(const NameKey& key, std::string name, std::string note) {
    if (!isValidKey(key) || nameProblem(name) != TextProblem::None ||
        noteProblem(note) != TextProblem::None)
        return false;
    const NameEntry* old = m_names.find(key);
    NameEntry entry;
    if (old) entry.unknown = old->unknown;
    entry.name = std::move(name);
    entry.note = std::move(note);
    const bool timer = key.kind == NameKind::Timer;
    if (timer && old) entry.fingerprint = old->fingerprint;
    put(key, std::move(entry));
    if (timer) {
        // Two empty texts take the name away, so the lookup after put decides whether the slot
        // still has a name to follow.
        if (m_names.find(key))
            m_following.insert({key.number, key.sub});
        else
            m_following.erase({key.number, key.sub});
    }
    return true;
}

void NameEdits::remove(const NameKey& key) {
    if (!m_names.find(key)) return;
    put(key, std::nullopt);
    if (key.kind == NameKind::Timer) m_following.erase({key.number, key.sub});
}

void NameEdits::follow(int program, int slot) {
    if (isTimerSlot(program, slot) && wasCurrent(program, slot))
        m_following.insert({program, slot});
}

void NameEdits::copyTimer(int fromProgram, int fromSlot, int toProgram, int toSlot) {
    if (!isTimerSlot(fromProgram, fromSlot) || !isTimerSlot(toProgram, toSlot)) return;
    if (fromProgram == toProgram && fromSlot == toSlot) return;
    const NameEntry* source = m_names.find(timerKey(fromProgram, fromSlot));
    if (!source) {
        remove(timerKey(toProgram, toSlot));
        return;
    }
    const bool current = wasCurrent(fromProgram, fromSlot);
    put(timerKey(toProgram, toSlot), *source);
    if (current)
        m_following.insert({toProgram, toSlot});
    else
        m_following.erase({toProgram, toSlot});
}

void NameEdits::moveTimer(int fromProgram, int fromSlot, int toProgram, int toSlot) {
    // Without this, a move onto itself would lose the name: copyTimer does nothing then, but
    // remove would still run.
    if (fromProgram == toProgram && fromSlot == toSlot) return;
    copyTimer(fromProgram, fromSlot, toProgram, toSlot);
    remove(timerKey(fromProgram, fromSlot));
}

void NameEdits::copyProgram(int from, int to) {
    if (from == to) return;
    for (int slot = 1; slot <= TimersPerProgram; ++slot) copyTimer(from, slot, to, slot);
}

std::vector<NamePatch> NameEdits::finish(const Schedule& after, const SlotSet& changedSlots) {
    // A slot can follow though none of its bytes changed, as when only its name was set; it needs
    // the new fingerprint all the same.
    SlotSet touched = changedSlots;
    for (const auto& [program, slot] : m_following)
        touched[static_cast<std::size_t>(program - 1)].set(static_cast<std::size_t>(slot - 1));
    for (int p = 1; p <= ProgramCount; ++p) {
        for (int s = 1; s <= TimersPerProgram; ++s) {
            if (!touched[static_cast<std::size_t>(p - 1)].test(static_cast<std::size_t>(s - 1)))
                continue;
            const NameEntry* entry = m_names.find(timerKey(p, s));
            if (!entry) continue;
            // A changed slot that is neither empty nor following passes both branches: its name
            // keeps the old fingerprint and so counts as out of date.
            if (isEmptyRecord(after.record(p, s))) {
                put(timerKey(p, s), std::nullopt);
            } else if (m_following.count({p, s})) {
                NameEntry followed = *entry;
                followed.fingerprint = recordFingerprint(after.record(p, s));
                put(timerKey(p, s), std::move(followed));
            }
        }
    }
    std::vector<NamePatch> patches;
    for (auto& [key, before] : m_kept) {
        const NameEntry* now = m_names.find(key);
        std::optional<NameEntry> afterEntry = now ? std::optional<NameEntry>(*now) : std::nullopt;
        if (afterEntry != before)
            patches.push_back({key, std::move(before), std::move(afterEntry)});
    }
    return patches;
}
