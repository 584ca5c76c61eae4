/*
 * Builds the schedules that the edit tests plan on and reads the results back in a form that is
 * easy to compare. Each test gets its own cleared schedule; put() and its relatives store timers
 * in it, and at() and bytes() read a record back, decoded or raw. slotsOf() and startsOf() look at
 * a plan's writes instead, before anything is applied.
 */
#pragma once
// Schedules for the plans of many timers: timers stored as the editor's commit stores them.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "edits/TimerEdits.h"
#include "schedule/Schedule.h"
#include "schedule/Timer.h"

// One bit per day from Monday up, so sets are sums: 0x01 + 0x02 + 0x04 + 0x08 = 0x0F is Monday to
// Thursday.
constexpr std::uint8_t Mon = 0x01, Tue = 0x02, Wed = 0x04, Thu = 0x08, Fri = 0x10, Sat = 0x20,
                       Sun = 0x40, MonToFri = 0x1F, MonToThu = 0x0F;

// A bell: track 1 at a moment, Monday to Friday, zones 1 to 4, as the editor commits it.
inline Timer bell(int hour = 8, int minute = 0) {
    Timer t;
    t.type = TimerType::Tracks;
    t.tracks[0] = 1;
    t.weekDays = MonToFri;
    t.devices = AllDevices;
    t.zones[0] = 0x0F;
    setStart(t, (hour * 60 + minute) * 60);
    return t;
}

inline Timer periodOf(Timer t, int endHour, int endMinute) {
    t.modes |= ModeFlag::Period;
    setEnd(t, (endHour * 60 + endMinute) * 60);
    return t;
}

class EditsTest : public ::testing::Test {
protected:
    // The timer comes by value, so its number can be set to match the slot without touching the
    // caller's.
    void put(int slot, Timer t, int program = 1) {
        t.number = static_cast<std::uint8_t>(slot);
        auto p = static_cast<std::uint8_t>(program);
        storeTimer(t, schedule, p, slot);
    }
    // What paging past an empty slot stores.
    void putBlank(int slot, int program = 1) {
        Timer t;
        t.type = TimerType::Tracks;
        t.devices = AllDevices;
        put(slot, t, program);
    }
    // Minutes repeat after 60 slots: 1 and 61 both start at 06:01.
    void fill(int from, int to, int program = 1) {
        for (int slot = from; slot <= to; ++slot) put(slot, bell(6, slot % 60), program);
    }
    Timer at(int slot, int program = 1) const {
        return decodeTimer(schedule.record(program, slot));
    }
    // A copy of the record, so it still shows the old bytes after later writes to the slot.
    std::vector<std::uint8_t> bytes(int slot, int program = 1) const {
        const std::uint8_t* r = schedule.record(program, slot);
        return {r, r + RecordSize};
    }
    // The timer must have a start that startSeconds() can give, since the result is dereferenced
    // unchecked.
    static std::string start(const Timer& t) { return clockText(*startSeconds(t)); }
    static std::string end(const Timer& t) { return clockText(*endSeconds(t)); }
    static std::vector<int> slotsOf(const EditPlan& plan) {
        std::vector<int> slots;
        for (const TimerWrite& w : plan.writes) slots.push_back(w.slot);
        return slots;
    }
    static std::vector<std::string> startsOf(const EditPlan& plan) {
        std::vector<std::string> starts;
        for (const TimerWrite& w : plan.writes) starts.push_back(start(w.timer));
        return starts;
    }

    Schedule schedule = erased();

private:
    static Schedule erased() {
        Schedule s;
        s.clear();
        return s;
    }
};
