#pragma once
// Changes to a selection of timers: only the fields the user filled change, each timer keeps
// the rest. And the delete of a selection.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "edits/TimerEdits.h"
#include "schedule/RecordLayout.h"
#include "schedule/Schedule.h"

// Ten track numbers, or a range from first to last.
struct TrackChoice {
    bool range = false;
    std::array<std::uint16_t, TrackCount> tracks{};
    std::uint16_t first = 0;
    std::uint16_t last = 0;
};

// Bits to set and bits to clear; a bit in neither keeps what each timer has.
struct BitChange {
    std::uint16_t set = 0;
    std::uint16_t clear = 0;
    bool empty() const { return set == 0 && clear == 0; }
    std::uint16_t applied(std::uint16_t bits) const {
        return static_cast<std::uint16_t>((bits | set) & ~clear);
    }
};

struct BulkChange {
    BitChange weekDays;
    int zoneUnit = 0;  // whose zone mask the zone change is for
    BitChange zones;
    // Devices to switch on. None is switched off: the editor switches devices 1 to 3 on again
    // whenever it stores a timer it shows, which would take such a change back unasked.
    std::uint8_t devicesOn = 0;
    BitChange amps;
    std::optional<TrackChoice> tracks;  // memory-track timers only
    int shiftMinutes = 0;               // start, and end of a period; later when positive
};

// The bytes of a damaged record are not what the editor stores for its content, or its start
// (or a period's end) is no time of day: a change through its decoded timer would alter bytes
// nobody asked to change, or could not move its time.
bool isDamaged(const std::uint8_t* record);

// The timers of the selected slots with the change; slots without a timer are passed over,
// damaged timers left untouched and named, and so are timers whose type has no tracks when the
// tracks change. Timers the change leaves as they are are not written. Refused, naming the
// timers, when a shift would take a time out of 00:00-23:59.
EditPlan planBulkChange(const Schedule& schedule, int program, const std::vector<int>& selected,
                        const BulkChange& change);

// The selected slots that hold a timer, each marked empty as a delete in the check list does
// once its working timer is empty.
EditPlan planDelete(const Schedule& schedule, int program, const std::vector<int>& selected);
// "确认清除所选的 2 条定时（定时 05、07）的设置？": how many the plan deletes and which, the first
// ten by number.
std::string deleteQuestion(const EditPlan& plan);
