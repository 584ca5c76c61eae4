#pragma once
// The schedule image: eight programs of 100 slots of 64 bytes, mirrored byte for byte by the
// timer file. Slots 1..99 are the user's timers; slot 100 is carried along untouched.

#include <array>
#include <cstddef>
#include <cstdint>

#include "TimerPoint.h"

constexpr int ProgCount = 8;
constexpr int SlotCount = 100;
constexpr int MaxPoint = 99;
constexpr std::size_t ProgBlockSize = SlotCount * PointSize;     // 6,400
constexpr std::size_t TimerBufSize = ProgCount * ProgBlockSize;  // 51,200

using TTimerBuf = std::array<std::uint8_t, TimerBufSize>;

// The one image of the process; all zero at start-up, so every slot reads as empty.
extern TTimerBuf TimerBuf;

// Offset of program p (1..8), slot n (1..100); callers normalise p and n first.
constexpr std::size_t SlotOffset(int p, int n) {
    return static_cast<std::size_t>(p - 1) * ProgBlockSize +
           static_cast<std::size_t>(n - 1) * PointSize;
}

inline std::uint8_t* SlotOf(int p, int n) {
    return TimerBuf.data() + SlotOffset(p, n);
}

void ClearBuf();
void ClearProg(int p);
// Copies program s onto program t, slot 100 included; both 1..8 and different.
void CopyProg(int s, int t);
