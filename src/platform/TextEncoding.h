#pragma once
// Text from other programs in the encodings they save it in, made UTF-8: UTF-8 itself, UTF-16
// with its byte-order mark, and GBK (code page 936), what a spreadsheet on a Chinese Windows
// desktop saves. GBK is the system's to decode (iconv, or the Windows API), behind one function.
// Whether bytes are UTF-8 already is Utf8.h's isUtf8.

#include <optional>
#include <string>
#include <string_view>

// The UTF-8 of GBK bytes; nothing when they are not GBK (a lone lead byte, a pair the code
// page does not define).
std::optional<std::string> gbkToUtf8(std::string_view bytes);

// The UTF-8 of UTF-16 bytes, little- or big-endian; nothing for an odd length or an unpaired
// surrogate.
std::optional<std::string> utf16ToUtf8(std::string_view bytes, bool bigEndian);
