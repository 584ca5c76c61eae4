/*
 * Erases and copies whole programs inside the one shared image; a program number outside 1..8
 * leaves the image unchanged, and the caller gets no sign of it.
 */
#include "TimerBuf.h"

#include <algorithm>
#include <cstring>

TTimerBuf TimerBuf{};

void ClearBuf() {
    TimerBuf.fill(EraseByte);
}

namespace {
bool validProg(int p) {
    return p >= 1 && p <= ProgCount;
}
}  // namespace

void ClearProg(int p) {
    if (!validProg(p)) return;
    auto* block = SlotOf(p, 1);
    std::fill(block, block + ProgBlockSize, EraseByte);
}

void CopyProg(int s, int t) {
    if (s == t || !validProg(s) || !validProg(t)) return;
    std::memcpy(SlotOf(t, 1), SlotOf(s, 1), ProgBlockSize);
}
