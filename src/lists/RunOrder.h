#pragma once
// The weekly run order: the valid timers of one program, and the order in which the machine
// would start them, day by day.

#include <array>
#include <cstdint>
#include <vector>

#include "TimerBuf.h"

using TEffectBuf = std::array<std::uint8_t, SlotCount * PointSize>;

// Copies of the valid records of the program last filtered, from index 0 on. Records beyond the
// count of that filter are left from earlier uses.
extern TEffectBuf EffectBuf;

// Whether the machine would run this record at all.
bool IsEffectPoint(const std::uint8_t* record);

// Copies the valid records of program prog (1..8), slots 1..100 in order, into EffectBuf and
// returns how many there are.
int TransEffectPiont(int prog);

// One line of the weekly list: day 1 (Monday) .. 7, its ordinal within the day from 1, and the
// EffectBuf index of the record.
struct TRunEntry {
    int Day;
    int Ordinal;
    int Index;
};

// The entries of the first n records of EffectBuf, Monday first, each day by start time; of
// records that start at the same time only the lowest index is listed.
std::vector<TRunEntry> OrderRunList(int n);
