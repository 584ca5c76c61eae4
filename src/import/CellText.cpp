/*
 * Normalizes table cells and takes small pieces off them for the cell parsers. Text is walked as
 * UTF-8 through codePointAt, which both normalizedCell and isBlankCell use so that they agree on
 * what is blank. The take functions shorten the caller's view in place and copy nothing.
 */
#include "import/CellText.h"

#include <algorithm>
#include <cstdint>

namespace {

// The code point at i and its length in bytes; a byte that begins no UTF-8 sequence is itself.
char32_t codePointAt(std::string_view text, std::size_t i, std::size_t& length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (lead >= 0x80 && lead < 0xC0) n = 1;
    // A sequence cut off by the end of the text is read as single bytes, so byte(k) never reaches
    // past the end.
    if (i + n > text.size()) n = 1;
    length = n;
    if (n == 1) return lead;
    // The mask keeps the lead's payload bits: for E3 80 80, n is 3, 0xE3 & 0x0F is 3, and two
    // shifts by six give 0x3000.
    char32_t c = lead & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (byte(k) & 0x3F);
    return c;
}

// The full-width hyphen is not listed because normalizedUntrimmed's shift to ASCII already turns
// it into '-'.
bool isDash(char32_t c) {
    return (c >= 0x2010 && c <= 0x2015) || c == 0x2212 || c == 0xFE58 || c == 0xFE63;
}

bool isWaveDash(char32_t c) {
    return c == 0x301C || c == 0x3030;
}

bool isDropped(char32_t c) {
    return c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string trimmed(const std::string& text) {
    std::size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string normalizedUntrimmed(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size();) {
        std::size_t length = 1;
        const char32_t c = codePointAt(cell, i, length);
        // Full-width forms lie 0xFEE0 above ASCII: the colon 0xFF1A becomes 0x3A.
        if (c >= 0xFF01 && c <= 0xFF5E)
            out += static_cast<char>(c - 0xFEE0);
        else if (c == 0x3000 || c == 0x00A0)
            out += ' ';
        else if (isDash(c))
            out += '-';
        else if (isWaveDash(c))
            out += '~';
        else if (!isDropped(c))
            out.append(cell.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace

// Trimmed last, since ideographic spaces at the ends become blanks only by the normalizing.
std::string normalizedCell(std::string_view cell) {
    return trimmed(normalizedUntrimmed(cell));
}

bool isBlankCell(std::string_view cell) {
    for (std::size_t i = 0; i < cell.size();) {
        std::size_t length = 1;
        const char32_t c = codePointAt(cell, i, length);
        // The test for c < 0x80 comes before the cast, which would turn 0x120 into a blank, 0x20.
        if (!(c < 0x80 && isBlank(static_cast<char>(c))) && c != 0x3000 && c != 0x00A0 &&
            !isDropped(c))
            return false;
        i += length;
    }
    return true;
}

// Counts code points, not bytes, so the cut never splits a valid character.
std::string quotedCell(std::string_view cell) {
    constexpr std::size_t Shown = 20;  // characters
    std::size_t end = 0, count = 0;
    while (end < cell.size() && count < Shown) {
        std::size_t length = 1;
        codePointAt(cell, end, length);
        end += length;
        ++count;
    }
    std::string text = "“" + std::string(cell.substr(0, end));
    if (end < cell.size()) text += "…";
    return text + "”";
}

bool takePrefix(std::string_view& text, std::string_view word) {
    if (!text.starts_with(word)) return false;
    text.remove_prefix(word.size());
    return true;
}

std::string withoutWord(std::string text, std::string_view word) {
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at))
        text.erase(at, word.size());
    return text;
}

std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!isBlank(c)) out += c;
    return out;
}

std::string_view trimmedFront(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view takeDigits(std::string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n])) ++n;
    const std::string_view digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

int digitsValue(std::string_view digits) {
    constexpr std::int64_t Saturated = 1'000'000'000;
    std::int64_t value = 0;
    // Clamped at each digit, so value * 10 stays far within 64 bits however long the run is, and
    // the result fits an int. No digits give 0.
    for (char c : digits) value = std::min(value * 10 + (c - '0'), Saturated);
    return static_cast<int>(value);
}
