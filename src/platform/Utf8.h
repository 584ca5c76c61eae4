#pragma once
// UTF-8 as the program's texts hold it: where a character's bytes end, how many characters a
// text has, and which of them are control characters.

#include <cstddef>
#include <string_view>

// Length of the well-formed UTF-8 sequence at i (1 to 4), 0 when there is none: a stray
// continuation byte, an overlong form, a surrogate, a code point above U+10FFFF or a cut end.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i);
// The whole text is well-formed UTF-8.
bool isUtf8(std::string_view text);
// Characters (code points) of well-formed UTF-8 text.
std::size_t utf8Length(std::string_view text);
// The character at i is a C0 control, DEL or a C1 control (U+0080..U+009F), which a terminal
// or a text box may act on.
bool isControlCharacter(std::string_view text, std::size_t i);
