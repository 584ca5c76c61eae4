/*
 * Converts timer types to words and bytes to hexadecimal text, and back, answering with nothing
 * when the input has no counterpart.
 */
#include "textform/TextWords.h"

namespace {

// The order is fixed by the type values: type 1 is the first word, and both lookups subtract 1.
constexpr const char* TypeWords[] = {"tracks", "device", "segment", "radio"};
constexpr char HexDigits[] = "0123456789abcdef";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> typeWord(TimerType type) {
    const int t = static_cast<int>(type);
    if (t < 1 || t > 4) return std::nullopt;
    return TypeWords[t - 1];
}

std::optional<TimerType> typeOfWord(std::string_view word) {
    for (int t = 1; t <= 4; ++t)
        if (word == TypeWords[t - 1]) return static_cast<TimerType>(t);
    return std::nullopt;
}

std::string hexOf(std::string_view bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // A plain char may be negative, and its shifted value would then index before the digits.
        const auto b = static_cast<unsigned char>(c);
        hex += HexDigits[b >> 4];
        hex += HexDigits[b & 0x0F];
    }
    return hex;
}

std::optional<std::string> bytesOfHex(std::string_view hex) {
    // Two digits make a byte, so an odd length is refused; an empty text gives empty bytes, not a
    // failure.
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        // Either case is read, though hexOf writes lower case: "0A" and "0a" both give byte 10.
        const int high = hexValue(hex[i]), low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

std::string byteText(std::uint8_t byte) {
    return std::string("0x") + HexDigits[byte >> 4] + HexDigits[byte & 0x0F];
}
