#pragma once
// Number conversions with the run-time library's conversion error and message texts.

#include <cstdint>
#include <stdexcept>
#include <string>

// Raised by a conversion of text that is not a number; what() is the message shown to the user.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string IntToStr(long long Value);
// Decimal integer with optional blanks before it and an optional sign; anything else, or a
// value outside the 32-bit range, raises "'<text>' is not a valid integer value".
int StrToInt(const std::string& S);

// A binary-coded decimal: Precision digits, packed two to a byte in Fraction, high nibble
// first. SignSpecialPlaces holds the sign in bit 7 and the digits after the point in bits 0-5.
struct TBcd {
    std::uint8_t Precision = 0;
    std::uint8_t SignSpecialPlaces = 0;
    std::uint8_t Fraction[32] = {};
};

// Digits with an optional leading "-", one "." and "," separators; leading zeros are dropped.
// Any other character raises "<text> is not a valid BCD value".
TBcd StrToBcd(const std::string& S);
// Nibbles become the characters 0x30 + nibble, leading zero digits dropped; zero gives "0".
std::string BcdToStr(const TBcd& Bcd);
