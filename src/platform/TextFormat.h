#pragma once
// Texts of numbers and packed-BCD times, as the editor and both lists show them.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// At least two digits: 5 gives "05", 255 gives "255".
std::string twoDigits(int n);
// At least three digits: 7 gives "007", 1000 gives "1000".
std::string threeDigits(int n);
// Two characters, one per nibble (0x30 + nibble), high first; bytes 0x0A..0x0F give one.
std::string bcdToText(std::uint8_t b);
// The first two significant digits as one packed-BCD byte; a single digit goes to the low
// nibble. Raises ConversionError for text that is not a number.
std::uint8_t textToBcd(const std::string& s);

// The parts one after the other, made in one piece: the lists and the tool word thousands of
// lines from short parts.
std::string concat(std::initializer_list<std::string_view> parts);
// The lines one under the other, without a line end after the last.
std::string joinedLines(const std::vector<std::string>& lines);
