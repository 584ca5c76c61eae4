#pragma once
// Number conversions with the run-time library's conversion error and message texts.

#include <cstdint>
#include <stdexcept>
#include <string>

// Raised by a conversion of text that is not a number; what() is the message shown to the user.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decimal integer with optional blanks before it and an optional sign; anything else, or a
// value outside the 32-bit range, raises "'<text>' is not a valid integer value".
int parseInt(const std::string& text);

// A binary-coded decimal: precision digits, packed two to a byte in digits, high nibble
// first. signAndPlaces holds the sign in bit 7 and the digits after the point in bits 0-5.
struct Bcd {
    std::uint8_t precision = 0;
    std::uint8_t signAndPlaces = 0;
    std::uint8_t digits[32] = {};
};

// Digits with an optional leading "-", one "." and "," separators; leading zeros are dropped.
// Any other character raises "<text> is not a valid BCD value".
Bcd parseBcd(const std::string& text);
// Nibbles become the characters 0x30 + nibble, leading zero digits dropped; zero gives "0".
std::string formatBcd(const Bcd& bcd);
