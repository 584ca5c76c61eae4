#include "document/History.h"

#include <algorithm>
#include <cstring>

namespace {

// Unchanged bytes between two changed stretches closer than this are kept in one patch.
constexpr std::size_t JoinGap = 32;

// The first byte from `from` on where the images differ, size when none does. Equal stretches
// are skipped a record at a time: most changes touch a few records of the whole image.
std::size_t nextDifference(const ScheduleImage& a, const ScheduleImage& b, std::size_t from) {
    std::size_t i = from;
    while (i < a.size()) {
        const std::size_t end = std::min(a.size(), (i / RecordSize + 1) * RecordSize);
        if (std::memcmp(a.data() + i, b.data() + i, end - i) != 0) {
            while (a[i] == b[i]) ++i;
            return i;
        }
        i = end;
    }
    return a.size();
}

bool overlaps(const HistoryStep& a, const HistoryStep& b) {
    if (a.runProgramBefore != a.runProgramAfter && b.runProgramBefore != b.runProgramAfter)
        return true;
    for (const BytePatch& p : a.patches)
        for (const BytePatch& q : b.patches)
            if (p.offset < q.offset + q.before.size() && q.offset < p.offset + p.before.size())
                return true;
    return false;
}

}  // namespace

std::size_t HistoryStep::size() const {
    std::size_t bytes = sizeof(HistoryStep) + name.capacity();
    for (const BytePatch& p : patches)
        bytes += sizeof(BytePatch) + p.before.capacity() + p.after.capacity();
    const auto entrySize = [](const std::optional<NameEntry>& e) {
        return e ? e->name.capacity() + e->note.capacity() : 0;
    };
    for (const NamePatch& p : names)
        bytes += sizeof(NamePatch) + entrySize(p.before) + entrySize(p.after);
    return bytes;
}

HistoryStep stepBetween(const Schedule& before, const Schedule& after, std::string name) {
    HistoryStep step{std::move(name), {}, before.runProgram(), after.runProgram()};
    const ScheduleImage& a = before.image();
    const ScheduleImage& b = after.image();
    for (std::size_t begin = nextDifference(a, b, 0); begin < a.size();) {
        std::size_t end = begin + 1;
        std::size_t next = nextDifference(a, b, end);
        while (next < a.size() && next - end < JoinGap) {
            end = next + 1;
            next = nextDifference(a, b, end);
        }
        step.patches.push_back({static_cast<std::uint32_t>(begin),
                                {a.begin() + begin, a.begin() + end},
                                {b.begin() + begin, b.begin() + end}});
        begin = next;
    }
    return step;
}

void applyStep(const HistoryStep& step, Schedule& schedule, bool forward) {
    for (const BytePatch& p : step.patches) {
        const std::vector<std::uint8_t>& bytes = forward ? p.after : p.before;
        std::copy(bytes.begin(), bytes.end(), schedule.image().begin() + p.offset);
    }
    schedule.setRunProgram(forward ? step.runProgramAfter : step.runProgramBefore);
}

void applyNames(const HistoryStep& step, Names& names, bool forward) {
    for (const NamePatch& p : step.names) {
        const std::optional<NameEntry>& entry = forward ? p.after : p.before;
        if (entry)
            names.set(p.key, *entry);
        else
            names.remove(p.key);
    }
}

void History::clear() {
    m_steps.clear();
    m_position = 0;
    m_saved = 0;
}

// A quiet step that touches none of the bytes the undone steps would redo is put before them:
// paging past a timer after an undo keeps the redo, and each step still restores exactly. One
// that changes names never is, as the states of the names follow each other in their order.
bool History::commutesWithRedo(const HistoryStep& step) const {
    if (!step.names.empty()) return false;
    for (std::size_t at = m_position; at < m_steps.size(); ++at)
        if (overlaps(step, m_steps[at])) return false;
    return true;
}

void History::push(HistoryStep step) {
    if (step.quiet && canRedo() && commutesWithRedo(step)) {
        m_steps.insert(m_steps.begin() + static_cast<long>(m_position), std::move(step));
        if (m_saved > static_cast<long>(m_position)) ++m_saved;
        ++m_position;
        trim();
        return;
    }
    m_steps.erase(m_steps.begin() + static_cast<long>(m_position), m_steps.end());
    if (m_saved > static_cast<long>(m_position)) m_saved = -1;
    m_steps.push_back(std::move(step));
    ++m_position;
    trim();
}

void History::trim() {
    if (m_steps.size() <= MaxSteps) return;
    m_steps.pop_front();
    --m_position;
    if (m_saved >= 0) --m_saved;
}

const HistoryStep& History::nextUndo(bool passingQuiet) const {
    std::size_t at = m_position - 1;
    while (passingQuiet && at > 0 && m_steps[at].quiet) --at;
    return m_steps[at].quiet ? m_steps[m_position - 1] : m_steps[at];
}

void History::markSaved() {
    m_saved = static_cast<long>(m_position);
}

std::size_t History::bytesKept() const {
    std::size_t bytes = 0;
    for (const HistoryStep& s : m_steps) bytes += s.size();
    return bytes;
}
