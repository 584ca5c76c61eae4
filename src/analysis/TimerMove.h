#pragma once
// Moving a timer in time, as the week view's drags and keys do: its start, with a period's end,
// or a period's end alone, in whole minutes, on every day it runs. Plain C++, no Qt.

#include <cstdint>
#include <string>

enum class MoveEdge : std::uint8_t {
    Start,  // the whole timer: start and, for a period, its end
    End,    // a period's end alone
};

// Why the timer in slot cannot be moved, "" when it can: slot 100 is beyond the editor's reach,
// and a time byte that is no time of day has no minutes to count from.
std::string moveRefusal(const std::uint8_t* record, int slot);
// The part of a move by `minutes` that the timer can take: its start stays within its day, and a
// period keeps a length of more than nothing and less than a day. 0 for an end of no period.
int allowedMinutes(const std::uint8_t* record, MoveEdge edge, int minutes);
// Moves the record's time bytes by allowedMinutes(record, edge, minutes); the seconds stay.
void moveTimer(std::uint8_t* record, MoveEdge edge, int minutes);
