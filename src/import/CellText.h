#pragma once
// A table cell as the cell parsers read it, and the small pieces of text they share: the forms
// that spreadsheets and Chinese input methods write (full-width digits and colons, dashes of
// every length) made one, and a cell quoted in a message.

#include <optional>
#include <string>
#include <string_view>

// Full-width ASCII made half-width, every dash '-', wave dashes '~', ideographic and no-break
// spaces ' ', zero-width characters and byte-order marks dropped; blanks around it trimmed.
std::string normalizedCell(std::string_view cell);

// Whether the cell holds nothing but blanks and dropped characters: what normalizedCell makes
// empty.
bool isBlankCell(std::string_view cell);

// "“cell”", cut after a few characters so that a message stays one line.
std::string quotedCell(std::string_view cell);

// Takes word from the front of text when it is there.
bool takePrefix(std::string_view& text, std::string_view word);
// Takes the first of words that text begins with; its index, or nothing.
template <std::size_t N>
std::optional<std::size_t> takeAnyPrefix(std::string_view& text,
                                         const std::string_view (&words)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (takePrefix(text, words[i])) return i;
    return std::nullopt;
}
// Text without every occurrence of word.
std::string withoutWord(std::string text, std::string_view word);
// Text without blanks.
std::string withoutBlanks(std::string_view text);
// Text with leading blanks taken off.
std::string_view trimmedFront(std::string_view text);

bool isDigit(char c);
// The run of ASCII digits at the front of text, taken off it; "" when text begins otherwise.
std::string_view takeDigits(std::string_view& text);
// The value of a run of digits; any value of ten digits or more reads as 1,000,000,000, which
// every range refuses.
int digitsValue(std::string_view digits);
