#include "document/History.h"

#include <algorithm>

namespace {

// Unchanged bytes between two changed stretches closer than this are kept in one patch.
constexpr std::size_t JoinGap = 32;

}  // namespace

std::size_t HistoryStep::size() const {
    std::size_t bytes = sizeof(HistoryStep) + name.capacity();
    for (const BytePatch& p : patches)
        bytes += sizeof(BytePatch) + p.before.capacity() + p.after.capacity();
    return bytes;
}

HistoryStep stepBetween(const Schedule& before, const Schedule& after, std::string name) {
    HistoryStep step{std::move(name), {}, before.runProgram(), after.runProgram()};
    const ScheduleImage& a = before.image();
    const ScheduleImage& b = after.image();
    std::size_t i = 0;
    while (i < a.size()) {
        const auto differs = std::mismatch(a.begin() + i, a.end(), b.begin() + i);
        if (differs.first == a.end()) break;
        const std::size_t begin = static_cast<std::size_t>(differs.first - a.begin());
        std::size_t end = begin + 1, quiet = 0;
        for (std::size_t k = end; k < a.size() && quiet < JoinGap; ++k) {
            quiet = a[k] == b[k] ? quiet + 1 : 0;
            if (quiet == 0) end = k + 1;
        }
        step.patches.push_back({static_cast<std::uint32_t>(begin),
                                {a.begin() + begin, a.begin() + end},
                                {b.begin() + begin, b.begin() + end}});
        i = end;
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

void History::clear() {
    m_steps.clear();
    m_position = 0;
    m_saved = 0;
}

void History::push(HistoryStep step) {
    m_steps.erase(m_steps.begin() + static_cast<long>(m_position), m_steps.end());
    if (m_saved > static_cast<long>(m_position)) m_saved = -1;
    m_steps.push_back(std::move(step));
    ++m_position;
    if (m_steps.size() <= MaxSteps) return;
    m_steps.pop_front();
    --m_position;
    if (m_saved >= 0) --m_saved;
}

void History::markSaved() {
    m_saved = static_cast<long>(m_position);
}

std::size_t History::bytesKept() const {
    std::size_t bytes = 0;
    for (const HistoryStep& s : m_steps) bytes += s.size();
    return bytes;
}
