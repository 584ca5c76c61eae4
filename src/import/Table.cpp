/*
 * Turns a file's bytes into UTF-8 text, and such text into rows of cells. Reading a file goes
 * straight on into decoding, where the encoding is either used as chosen or worked out from the
 * bytes; every refusal comes back as a worded problem with empty text. Guessing the separator and
 * splitting into rows are separate calls on decoded text. The row reader walks the text once with
 * a shared position and line number, going back only when a quote turns out to have no partner.
 */
#include "import/Table.h"

#include <array>

#include "platform/ReadOnlyFile.h"
#include "platform/TextEncoding.h"
#include "platform/Utf8.h"

namespace {

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Reads rows from a text, one cell at a time.
class TableReader final {
public:
    TableReader(std::string_view text, char separator) : m_text(text), m_separator(separator) {}

    // A row is begun only while characters remain, so empty text gives no rows and "a\n" gives
    // one. A blank line between others still makes a row, holding one empty cell.
    Table read() {
        Table table;
        table.separator = m_separator;
        while (m_at < m_text.size()) {
            TableRow row;
            row.line = m_line;
            readRow(row, table.problems);
            table.rows.push_back(std::move(row));
        }
        return table;
    }

private:
    void readRow(TableRow& row, std::vector<std::string>& problems) {
        while (true) {
            row.cells.push_back(readCell(problems));
            // Checked after the cell is stored, so a text that ends in "a," gives two cells, the
            // second empty.
            if (m_at >= m_text.size()) return;
            // readCell stops only at a separator, a line end or the end of the text, so this
            // character is one of the first two.
            const char c = m_text[m_at++];
            if (c == m_separator) continue;
            endLine(c);
            return;
        }
    }

    // Past a line end whose first character was c.
    void endLine(char c) {
        // CR LF is taken as one line end; counted apart, the LF would make an extra blank row and
        // shift the later line numbers.
        if (c == '\r' && m_at < m_text.size() && m_text[m_at] == '\n') ++m_at;
        ++m_line;
    }

    std::string readCell(std::vector<std::string>& problems) {
        if (m_at < m_text.size() && m_text[m_at] == '"') {
            // Both are kept because readQuoted moves them on before it can know that the quote
            // never closes. The cell is then read again from its quote as plain text, ending at
            // the first separator or line end.
            const std::size_t start = m_at;
            const int line = m_line;
            std::string cell;
            if (readQuoted(cell)) return cell;
            problems.push_back("第 " + std::to_string(line) +
                               " 行有一个引号没有配对，按普通字符读取");
            m_at = start;
            m_line = line;
        }
        return readPlain();
    }

    // After the closing quote, what stands before the separator belongs to the cell too.
    bool readQuoted(std::string& cell) {
        ++m_at;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c != '"') {
                // A line end inside quotes stays in the cell as written, but still counts, so that
                // the rows below keep their true line numbers.
                if (isLineEnd(c)) {
                    cell += c;
                    if (c == '\r' && m_at < m_text.size() && m_text[m_at] == '\n')
                        cell += m_text[m_at++];
                    ++m_line;
                    continue;
                }
                cell += c;
                continue;
            }
            // Looking one character ahead tells a doubled quote from the closing one: "a""b" in
            // quotes reads as a"b.
            if (m_at < m_text.size() && m_text[m_at] == '"') {
                cell += '"';
                ++m_at;
                continue;
            }
            cell += readPlain();
            return true;
        }
        return false;
    }

    // Leaves the position on the separator or line end, for readRow to consume. A quote met here
    // is an ordinary character, as in 5"x.
    std::string readPlain() {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] != m_separator && !isLineEnd(m_text[m_at]))
            ++m_at;
        return std::string(m_text.substr(start, m_at - start));
    }

    // Only a view: the text must outlive the reader, while the cells handed out are copies.
    std::string_view m_text;
    char m_separator;
    std::size_t m_at = 0;
    int m_line = 1;
};

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LittleMark = "\xFF\xFE";
constexpr std::string_view Utf16BigMark = "\xFE\xFF";
// A zip archive (.xlsx, .ods) and a compound document (.xls, .et).
constexpr std::string_view ZipMark = "PK\x03\x04";
constexpr std::string_view CompoundMark = "\xD0\xCF\x11\xE0";

DecodedText refusedText(TextEncoding encoding, std::string problem) {
    return {{}, encoding, std::move(problem)};
}

// Reads the bytes as this encoding or refuses, never falling back to another.
DecodedText asEncoding(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            if (bytes.starts_with(Utf8Mark)) bytes.remove_prefix(Utf8Mark.size());
            if (!isUtf8(bytes)) return refusedText(encoding, "文件不是 UTF-8 编码的文本");
            return {std::string(bytes), encoding, {}};
        case TextEncoding::Gbk:
            if (auto text = gbkToUtf8(bytes)) return {std::move(*text), encoding, {}};
            return refusedText(encoding, "文件不是 GBK 编码的文本");
        case TextEncoding::Utf16: {
            // Without a mark the bytes are read as little-endian; only the big-endian mark changes
            // that.
            const bool big = bytes.starts_with(Utf16BigMark);
            if (big || bytes.starts_with(Utf16LittleMark)) bytes.remove_prefix(2);
            auto text = utf16ToUtf8(bytes, big);
            // NUL is looked for after decoding, since plain ASCII letters in UTF-16 have a zero
            // byte each.
            if (text && text->find('\0') == std::string::npos)
                return {std::move(*text), encoding, {}};
            return refusedText(encoding, "文件不是 UTF-16 编码的文本");
        }
        default:
            return refusedText(encoding, "文件的编码无法识别");
    }
}

}  // namespace

char guessSeparator(std::string_view text) {
    constexpr std::array<char, 3> candidates = {'\t', ',', ';'};
    bool quoted = false;
    std::array<int, 3> counts{};
    for (char c : text) {
        // A doubled quote flips this twice and so leaves it as it was.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (isLineEnd(c)) {
            // Lines without a candidate, such as a title, are passed over; the first with one
            // decides. "a,b;c,d" counts two commas and one semicolon, so comma.
            if (counts != std::array<int, 3>{}) break;
            continue;
        }
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (c == candidates[i]) ++counts[i];
    }
    std::size_t best = 0;
    // Strictly more is needed to win, so a tie goes to the earlier candidate, and no candidates at
    // all to the tab.
    for (std::size_t i = 1; i < candidates.size(); ++i)
        if (counts[i] > counts[best]) best = i;
    return candidates[best];
}

Table readTable(std::string_view text, char separator) {
    return TableReader(text, separator).read();
}

DecodedText decodeText(std::string_view bytes, TextEncoding encoding) {
    // Comes before the encodings, so a workbook gets advice on saving it as CSV even when an
    // encoding was chosen.
    if (bytes.starts_with(ZipMark) || bytes.starts_with(CompoundMark))
        return refusedText(
            encoding, "这是表格程序自己格式的工作簿，请在表格程序里另存为 CSV，或复制单元格后粘贴");
    if (encoding != TextEncoding::Detect) {
        DecodedText decoded = asEncoding(bytes, encoding);
        if (decoded.ok() && decoded.text.find('\0') != std::string::npos)
            return refusedText(encoding, "文件含有空字节，不是文本");
        return decoded;
    }
    // Must precede the search for NUL bytes, which would refuse ordinary UTF-16 text. UTF-16
    // without a mark is not detected and has to be chosen.
    if (bytes.starts_with(Utf16LittleMark) || bytes.starts_with(Utf16BigMark))
        return asEncoding(bytes, TextEncoding::Utf16);
    if (bytes.find('\0') != std::string_view::npos)
        return refusedText(encoding, "文件含有空字节，不是文本");
    // UTF-8 goes before GBK because many UTF-8 Chinese texts are also valid GBK byte pairs and
    // would come out as wrong characters. Bytes with a UTF-8 mark are not tried as GBK.
    if (bytes.starts_with(Utf8Mark) || isUtf8(bytes)) return asEncoding(bytes, TextEncoding::Utf8);
    if (auto text = gbkToUtf8(bytes)) return {std::move(*text), TextEncoding::Gbk, {}};
    return refusedText(encoding, "文件既不是 UTF-8 也不是 GBK 编码的文本，请选择文件的编码");
}

std::string encodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return "UTF-8";
        case TextEncoding::Gbk:
            return "GBK";
        case TextEncoding::Utf16:
            return "UTF-16";
        default:
            return "自动识别";
    }
}

DecodedText readTextFile(const std::string& path, TextEncoding encoding, const SystemCalls& calls) {
    ReadOnlyFile file(calls);
    if (!file.open(path)) {
        switch (file.failure()) {
            case ReadOnlyFile::Failure::Missing:
                return refusedText(encoding, "文件不存在");
            case ReadOnlyFile::Failure::NoPermission:
                return refusedText(encoding, "没有读取这个文件的权限");
            case ReadOnlyFile::Failure::Folder:
                return refusedText(encoding, "这是一个文件夹，不是文件");
            default:
                return refusedText(encoding, "无法打开这个文件");
        }
    }
    // Checked before the buffer is allocated; the limit also keeps the size within an int for the
    // read below.
    if (file.size() > MaxTableFileBytes)
        return refusedText(encoding, "文件太大（超过 16 MB），不像一张作息时间表");
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    const int count = static_cast<int>(bytes.size());
    // Anything but the full count is a failure, so a partly read table is never decoded.
    if (file.readAt(0, bytes.data(), count) != count) return refusedText(encoding, "读取文件失败");
    return decodeText(bytes, encoding);
}
