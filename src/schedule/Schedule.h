#pragma once
// A whole schedule, as the timer file holds it: the image of eight programs of 100 slots of
// 64 bytes, and the run program, the one program the machine executes. Slots 1..99 are the
// user's timers; slot 100 is carried along untouched. A value: whoever edits one owns it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "schedule/RecordLayout.h"

constexpr int ProgramCount = 8;
constexpr int SlotsPerProgram = 100;
constexpr int TimersPerProgram = 99;
constexpr std::size_t ProgramSize = SlotsPerProgram * RecordSize;  // 6,400
constexpr std::size_t ImageSize = ProgramCount * ProgramSize;      // 51,200

using ScheduleImage = std::array<std::uint8_t, ImageSize>;

// Offset in the image of program 1..8, slot 1..100; callers keep both in range.
constexpr std::size_t recordOffset(int program, int slot) {
    return static_cast<std::size_t>(program - 1) * ProgramSize +
           static_cast<std::size_t>(slot - 1) * RecordSize;
}

class Schedule final {
public:
    // All zero bytes, so that every slot reads as empty; run program 1.
    Schedule() = default;

    ScheduleImage& image() { return m_image; }
    const ScheduleImage& image() const { return m_image; }
    std::uint8_t* record(int program, int slot) {
        return m_image.data() + recordOffset(program, slot);
    }
    const std::uint8_t* record(int program, int slot) const {
        return m_image.data() + recordOffset(program, slot);
    }

    // The number stored in the file; readTimerFile keeps it within 1..8.
    std::uint8_t runProgram() const { return m_runProgram; }
    void setRunProgram(std::uint8_t program) { m_runProgram = program; }

    // Erases every slot of every program (0xFF); the run program stays.
    void clear();
    // Erases the 100 slots of one program, slot 100 included.
    void clearProgram(int program);
    // Copies program `from` onto program `to`, slot 100 included; both 1..8 and different.
    void copyProgram(int from, int to);

    bool operator==(const Schedule&) const = default;

private:
    ScheduleImage m_image{};
    std::uint8_t m_runProgram = 1;
};
