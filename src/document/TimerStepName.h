#pragma once
// How the history names a step that changed one timer, so that the editor and every command
// that changes a timer name theirs alike.

#include <string>

#include "platform/TextFormat.h"

// "清除定时 05（程序 1）": the action, the timer's number and its program.
inline std::string timerStepName(const char* action, int number, int program) {
    return std::string(action) + " " + twoDigits(number) + "（程序 " + std::to_string(program) +
           "）";
}
