#include "platform/TextFormat.h"

#include "platform/Convert.h"

namespace {

std::string padded(int n, std::size_t width) {
    // Most numbers here are below 100: a slot, an ordinal, a digit pair.
    if (n >= 0 && n < 100 && width == 2)
        return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    std::string text = std::to_string(n);
    if (n >= 0 && text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

}  // namespace

std::string concat(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view part : parts) size += part.size();
    std::string text;
    text.reserve(size);
    for (std::string_view part : parts) text += part;
    return text;
}

std::string twoDigits(int n) {
    return padded(n, 2);
}

std::string threeDigits(int n) {
    return padded(n, 3);
}

// As formatBcd writes the byte's two digits, a digit above 9 as the character after '9':
// without the leading zero, which only a byte below 0x0A gets back.
std::string bcdToText(std::uint8_t b) {
    const int high = b >> 4, low = b & 0x0F;
    const char lowDigit = static_cast<char>('0' + low);
    if (high == 0 && low > 9) return std::string(1, lowDigit);
    return {static_cast<char>('0' + high), lowDigit};
}

std::uint8_t textToBcd(const std::string& s) {
    Bcd bcd = parseBcd(s);
    // A single digit sits in the high nibble: "7" is 0x70 there and becomes 0x07.
    if (bcd.precision == 1) return bcd.digits[0] >> 4;
    return bcd.digits[0];
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}
