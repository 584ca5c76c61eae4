// Tables as spreadsheets hand them over: the clipboard's tab-separated cells and CSV files, with
// quoted cells, in the encodings they are saved in.
#include "import/Table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/FileNames.h"

namespace {

using namespace std::string_literals;
using Cells = std::vector<std::vector<std::string>>;

// Leaves out line numbers and problems, which the tests check apart from the cells.
Cells cellsOf(const Table& table) {
    Cells cells;
    for (const TableRow& row : table.rows) cells.push_back(row.cells);
    return cells;
}

// The line is where a row starts in the source. It runs ahead of the row count once a quoted cell
// holds a line end.
std::vector<int> linesOf(const Table& table) {
    std::vector<int> lines;
    for (const TableRow& row : table.rows) lines.push_back(row.line);
    return lines;
}

TEST(Table, ReadsCellsAsSpreadsheetsCopyThem) {
    const struct {
        const char* what;
        std::string text;
        char separator;
        Cells cells;
        std::vector<int> lines;
    } cases[] = {
        {"clipboard",
         "节次\t上课\t下课\r\n第一节\t8:00\t8:45\r\n",
         '\t',
         {{"节次", "上课", "下课"}, {"第一节", "8:00", "8:45"}},
         {1, 2}},
        {"no line end at the end", "a\tb\nc\td", '\t', {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"carriage returns alone", "a,b\rc,d\r", ',', {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"empty cells and rows",
         "a,,b\n\n,,\n",
         ',',
         {{"a", "", "b"}, {""}, {"", "", ""}},
         {1, 2, 3}},
        {"quoted cells with separators and line ends",
         "\"第一节\t上课\"\t\"8:00\r\n8:05\"\tx\nnext\t1\n",
         '\t',
         {{"第一节\t上课", "8:00\r\n8:05", "x"}, {"next", "1"}},
         {1, 3}},
        {"doubled quotes", "\"say \"\"hi\"\"\",b\n", ',', {{"say \"hi\"", "b"}}, {1}},
        {"a quote inside a plain cell", "8\"00,b\n", ',', {{"8\"00", "b"}}, {1}},
        {"text after the closing quote", "\"8\":00,b\n", ',', {{"8:00", "b"}}, {1}},
        {"semicolons", "a;b\n", ';', {{"a", "b"}}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Table table = readTable(c.text, c.separator);
        EXPECT_EQ(cellsOf(table), c.cells);
        EXPECT_EQ(linesOf(table), c.lines);
        EXPECT_TRUE(table.problems.empty());
    }
}

// A quote that never closes would swallow the rest of the file into one cell.
TEST(Table, AQuoteThatNeverClosesIsACharacter) {
    const Table table = readTable("a\tb\n\"8:00\t8:45\nc\td\n", '\t');
    EXPECT_EQ(cellsOf(table), (Cells{{"a", "b"}, {"\"8:00", "8:45"}, {"c", "d"}}));
    EXPECT_EQ(linesOf(table), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(table.problems,
              std::vector<std::string>{"第 2 行有一个引号没有配对，按普通字符读取"});
}

TEST(Table, GuessesTheSeparatorFromTheFirstLine) {
    EXPECT_EQ(guessSeparator("节次\t上课\t下课\n"), '\t');
    EXPECT_EQ(guessSeparator("节次,上课,下课\n"), ',');
    EXPECT_EQ(guessSeparator("节次;上课;下课\n"), ';');
    EXPECT_EQ(guessSeparator("\"a,b,c\"\tx\n"), '\t');  // commas inside quotes do not count
    EXPECT_EQ(guessSeparator("\n\nx,y\n"), ',');        // the first line that has one
    // With no separator at all the answer is a tab, which reads a single column as one cell per
    // line.
    EXPECT_EQ(guessSeparator("8:00\n"), '\t');
}

TEST(Table, DecodesTheEncodingsFilesAreSavedIn) {
    const std::string gbk = "\xBD\xDA\xB4\xCE,8:00\r\n";  // "节次,8:00"
    const struct {
        const char* what;
        // A std::string, because some cases hold zero bytes: the s suffix keeps them, where a
        // plain literal would end at the first. One literal is split after the mark, since the
        // letter a would otherwise be read as part of the hexadecimal escape.
        std::string bytes;
        TextEncoding asked;
        std::string text;
        // Holds the encoding that was used, not the one asked for, so Detect is not among the
        // values, and both byte orders report Utf16. The mark is dropped from the text, and line
        // ends stay as they are.
        TextEncoding found;
    } cases[] = {
        {"UTF-8", "节次,8:00\r\n", TextEncoding::Detect, "节次,8:00\r\n", TextEncoding::Utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF节次,8:00", TextEncoding::Detect, "节次,8:00",
         TextEncoding::Utf8},
        {"GBK", gbk, TextEncoding::Detect, "节次,8:00\r\n", TextEncoding::Gbk},
        {"GBK chosen", gbk, TextEncoding::Gbk, "节次,8:00\r\n", TextEncoding::Gbk},
        {"UTF-16 with its mark",
         "\xFF\xFE\x82\x82,\0"
         "8\0"s,
         TextEncoding::Detect, "节,8", TextEncoding::Utf16},
        {"UTF-16, big-endian", "\xFE\xFF\x82\x82\0,"s, TextEncoding::Detect, "节,",
         TextEncoding::Utf16},
        {"UTF-8 chosen, mark dropped",
         "\xEF\xBB\xBF"
         "a",
         TextEncoding::Utf8, "a", TextEncoding::Utf8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedText decoded = decodeText(c.bytes, c.asked);
        ASSERT_TRUE(decoded.ok()) << decoded.problem;
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.encoding, c.found);
    }
}

TEST(Table, RefusesWhatIsNoTextInTheEncoding) {
    // The first workbook case also holds zero bytes and still gets the workbook's message, so that
    // check has to come before the one for zero bytes. The cases "neither" and "not GBK" share
    // their bytes: Detect asks the user to choose an encoding, while a chosen GBK is simply
    // refused.
    const struct {
        const char* what;
        std::string bytes;
        TextEncoding asked;
        const char* problem;
    } cases[] = {
        {"GBK chosen as UTF-8", "\xBD\xDA\xB4\xCE", TextEncoding::Utf8,
         "文件不是 UTF-8 编码的文本"},
        {"neither", "a\xFF\xFF", TextEncoding::Detect,
         "文件既不是 UTF-8 也不是 GBK 编码的文本，请选择文件的编码"},
        {"not GBK", "a\xFF\xFF", TextEncoding::Gbk, "文件不是 GBK 编码的文本"},
        {"a workbook", "PK\x03\x04\x14\0\x06\0"s, TextEncoding::Detect,
         "这是表格程序自己格式的工作簿，请在表格程序里另存为 CSV，或复制单元格后粘贴"},
        {"an old workbook", "\xD0\xCF\x11\xE0\xA1\xB1", TextEncoding::Detect,
         "这是表格程序自己格式的工作簿，请在表格程序里另存为 CSV，或复制单元格后粘贴"},
        {"NUL bytes", "a\0b"s, TextEncoding::Detect, "文件含有空字节，不是文本"},
        {"NUL bytes as UTF-8", "a\0b"s, TextEncoding::Utf8, "文件含有空字节，不是文本"},
        {"UTF-16 of odd length", "\xFF\xFE\x82"s, TextEncoding::Detect,
         "文件不是 UTF-16 编码的文本"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedText decoded = decodeText(c.bytes, c.asked);
        EXPECT_EQ(decoded.problem, c.problem);
        EXPECT_TRUE(decoded.text.empty());
    }
}

TEST(Table, ReadsAFileOrSaysWhyNot) {
    TempDir dir("table-file");
    ASSERT_FALSE(dir.path().empty());
    const std::string path = dir.file("作息时间表.csv");
    {
        // The stream closes at the end of this block, so the bytes are written out before the file
        // is read. Binary mode keeps the line end from being changed on Windows.
        std::ofstream out(fileSystemPath(path), std::ios::binary);
        out << "\xBD\xDA\xB4\xCE,8:00\r\n";
    }
    const DecodedText decoded = readTextFile(path, TextEncoding::Detect);
    EXPECT_EQ(decoded.text, "节次,8:00\r\n");
    EXPECT_EQ(decoded.encoding, TextEncoding::Gbk);
    EXPECT_EQ(readTextFile(dir.file("none.csv"), TextEncoding::Detect).problem, "文件不存在");
    // A folder does exist, so it gets a message of its own and is not reported as missing.
    EXPECT_EQ(readTextFile(dir.path(), TextEncoding::Detect).problem, "这是一个文件夹，不是文件");
}

}  // namespace
