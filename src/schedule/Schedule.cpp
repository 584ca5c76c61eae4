/*
 * Erases or copies whole programs as single runs of bytes, since a program's 100 slots lie back to
 * back in the image.
 */
#include "schedule/Schedule.h"

#include <algorithm>
#include <cstring>

namespace {

bool isProgram(int program) {
    return program >= 1 && program <= ProgramCount;
}

}  // namespace

void Schedule::clear() {
    m_image.fill(EraseByte);
}

void Schedule::clearProgram(int program) {
    if (!isProgram(program)) return;
    std::uint8_t* block = record(program, 1);
    std::fill(block, block + ProgramSize, EraseByte);
}

void Schedule::copyProgram(int from, int to) {
    // memcpy needs blocks that do not overlap, so equal programs stop here.
    if (from == to || !isProgram(from) || !isProgram(to)) return;
    std::memcpy(record(to, 1), record(from, 1), ProgramSize);
}
