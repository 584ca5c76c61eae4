/*
 * Converts text to int, and to and from packed BCD, with a ConversionError for text that does not
 * parse. parseBcd() stores two digits to a byte, high half first, and nibble() reads them back in
 * that order for formatBcd().
 */
#include "platform/Convert.h"

#include <climits>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void invalidInteger(const std::string& text) {
    throw ConversionError("'" + text + "' is not a valid integer value");
}

[[noreturn]] void invalidBcd(const std::string& text) {
    throw ConversionError(text + " is not a valid BCD value");
}

std::uint8_t nibble(const Bcd& b, int i) {
    std::uint8_t byte = b.digits[i / 2];
    return (i % 2 == 0) ? byte >> 4 : byte & 0x0F;
}

}  // namespace

int parseInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Reached by empty text, by spaces alone and by a lone sign.
    if (i == text.size()) invalidInteger(text);
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i])) invalidInteger(text);
        value = value * 10 + (text[i] - '0');
        // The limit is one above INT_MAX so that "-2147483648" gets through; the same digits
        // without the minus fail below. Checking after each digit also keeps long input from
        // overflowing value.
        if (value > static_cast<long long>(INT_MAX) + 1) invalidInteger(text);
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) invalidInteger(text);
    return static_cast<int>(value);
}

Bcd parseBcd(const std::string& text) {
    Bcd bcd;
    std::string digits;
    int places = -1;
    bool negative = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (isDigit(c)) {
            // Only zeros before the point are dropped. Those after it count as places: "0.05"
            // keeps the digits "05" with two places.
            if (digits.empty() && c == '0' && places < 0) continue;
            if (places >= 0) ++places;
            digits += c;
        } else if (c == '-' && i == 0) {
            negative = true;
        } else if (c == '.' && places < 0) {
            places = 0;
        } else if (c == ',' && places < 0) {
            continue;
        } else {
            invalidBcd(text);
        }
    }
    if (digits.size() > 64 || places > 63) invalidBcd(text);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        auto d = static_cast<std::uint8_t>(digits[i] - '0');
        // "123" is packed as 0x12, 0x30.
        bcd.digits[i / 2] |= (i % 2 == 0) ? d << 4 : d;
    }
    bcd.precision = static_cast<std::uint8_t>(digits.size());
    // The sign is the top bit and the places, at most 63, lie below it: "-1.25" gives 0x82.
    bcd.signAndPlaces =
        static_cast<std::uint8_t>((negative ? 0x80 : 0) | (places > 0 ? places : 0));
    return bcd;
}

std::string formatBcd(const Bcd& bcd) {
    std::string text;
    int precision = bcd.precision > 64 ? 64 : bcd.precision;
    for (int i = 0; i < precision; ++i) {
        std::uint8_t d = nibble(bcd, i);
        // Leading zeros are skipped, so a number of zeros alone leaves the text empty and is
        // returned as "0".
        if (text.empty() && d == 0) continue;
        text += static_cast<char>('0' + d);
    }
    return text.empty() ? "0" : text;
}
