/*
 * Formats numbers with leading zeros and converts between a packed-BCD byte and its text, by way
 * of Bcd.
 */
#include "platform/TextFormat.h"

#include "platform/Convert.h"

namespace {

std::string padded(int n, std::size_t width) {
    std::string text = std::to_string(n);
    // A negative number is left alone, as zeros would land before its sign.
    if (n >= 0 && text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

}  // namespace

std::string twoDigits(int n) {
    return padded(n, 2);
}

std::string threeDigits(int n) {
    return padded(n, 3);
}

std::string bcdToText(std::uint8_t b) {
    Bcd bcd;
    bcd.precision = 2;
    bcd.digits[0] = b;
    std::string text = formatBcd(bcd);
    return b < 0x0A ? "0" + text : text;
}

std::uint8_t textToBcd(const std::string& s) {
    Bcd bcd = parseBcd(s);
    // A single digit sits in the high nibble: "7" is 0x70 there and becomes 0x07.
    if (bcd.precision == 1) return bcd.digits[0] >> 4;
    return bcd.digits[0];
}
