#pragma once
// What the tool says about a timer file that is missing, unreadable, short or long.

#include <optional>
#include <string>

#include "schedule/LoadedFile.h"

// Why an unreadable file could not be read, in words and as a stable key.
std::string failureText(const LoadedFile& file);
std::string failureKey(const LoadedFile& file);
// The file's length and what the read took from it.
std::string lengthText(const LoadedFile& file);

std::string machineFileNameWarning();

// Whether two files hold the same bytes; nullopt when either cannot be read.
std::optional<bool> sameBytes(const std::string& a, const std::string& b, const SystemCalls& calls);

// "错误：" + the displayable name + the reason, for an unreadable file.
std::string failureMessage(const LoadedFile& file);
