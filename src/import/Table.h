#pragma once
// A table as another program hands it over: cells copied from a spreadsheet (tab-separated text)
// or a CSV file in UTF-8, with or without its byte-order mark, in UTF-16, or in GBK, which a
// spreadsheet on a Chinese desktop saves. Cells may be quoted, with separators, quotes and line
// ends inside.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SystemCalls.h"

struct TableRow {
    int line = 1;  // of the text, where the row begins
    std::vector<std::string> cells;
};

struct Table {
    std::vector<TableRow> rows;
    char separator = '\t';
    std::vector<std::string> problems;  // what was read other than as written, in words
};

// The separator of the first line that has one outside quotes: tab, comma or semicolon,
// whichever it holds most of; a tab when it holds none.
char guessSeparator(std::string_view text);

// Rows end at CR LF, LF or CR; a line end after the last row makes no row of its own. A cell
// that begins with a quote runs to the closing one, doubled quotes inside standing for one; a
// quote that never closes is read as a character, and said.
Table readTable(std::string_view text, char separator);

enum class TextEncoding : std::uint8_t { Detect, Utf8, Gbk, Utf16 };

struct DecodedText {
    std::string text;                            // UTF-8 without a byte-order mark
    TextEncoding encoding = TextEncoding::Utf8;  // what the bytes were read as
    std::string problem;                         // why they could not be; text is empty then
    bool ok() const { return problem.empty(); }
};

// Detect: a byte-order mark says UTF-8 or UTF-16; else text that is UTF-8 is, and GBK is tried
// next. A chosen encoding is used as chosen (a UTF-8 mark is dropped). Refused: bytes that are
// not text in the encoding, a workbook saved in a spreadsheet's own format, NUL bytes.
DecodedText decodeText(std::string_view bytes, TextEncoding encoding);

// "UTF-8", "GBK", "UTF-16"; "自动识别" for Detect.
std::string encodingName(TextEncoding encoding);

// The largest file read as a table; a school's timetable is a few kilobytes.
constexpr std::int64_t MaxTableFileBytes = 16 * 1024 * 1024;

// The file's text as decodeText gives it, read without a lock; a file that cannot be read, or
// is larger than MaxTableFileBytes, gives the problem.
DecodedText readTextFile(const std::string& path, TextEncoding encoding,
                         const SystemCalls& calls = realSystemCalls());
