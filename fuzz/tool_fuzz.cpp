// Any command line, with any bytes as the timer file it names, through the timer-file tool.
// Bytes 0-2 give the length L of the file's content, the next L bytes are the content, and
// the rest split at NUL bytes are the words; a word "@" stands for the content's file, "@@" for
// a second file that holds the content with every seventh byte changed, so that diff meets
// timers that differ in a few bytes. Export and build are parsed but never run, so that no
// output file is written anywhere.
#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "platform/Json.h"
#include "tool/Tool.h"
#include "tool/ToolArguments.h"

namespace {

// A file in memory, opened by its path like any file, written anew for each input.
class MemoryFile {
public:
    explicit MemoryFile(const char* name)
        : m_fd(memfd_create(name, 0)), m_path("/proc/self/fd/" + std::to_string(m_fd)) {
        FUZZ_CHECK(m_fd >= 0);
    }

    const std::string& hold(const std::uint8_t* data, std::size_t size) const {
        FUZZ_CHECK(ftruncate(m_fd, 0) == 0);
        FUZZ_CHECK(pwrite(m_fd, data, size, 0) == static_cast<ssize_t>(size));
        return m_path;
    }

private:
    int m_fd;
    std::string m_path;
};

std::vector<std::string> wordsOf(const std::uint8_t* data, std::size_t size,
                                 const std::string& path, const std::string& changedPath) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    for (std::string& w : words) {
        if (w == "@") w = path;
        if (w == "@@") w = changedPath;
    }
    return words;
}

// The code point of the well-formed UTF-8 sequence at i, which i then passes; -1 when there is
// none (a stray byte, an overlong form, a surrogate, beyond U+10FFFF).
long nextCodePoint(const std::string& s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    const int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (n == 0) return -1;
    long code = c & (0x7F >> n);
    for (int k = 1; k < n; ++k, ++i) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return -1;
        code = code << 6 | (s[i] & 0x3F);
    }
    const long least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
    return code;
}

// Valid UTF-8 whose only control characters are line ends and tabs: a terminal shows it as it
// is.
bool printable(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const long c = nextCodePoint(text, i);
        if (c < 0 || (c < 0x20 && c != '\n' && c != '\t') || (c >= 0x7F && c <= 0x9F)) return false;
    }
    return true;
}

// Whether the text is one JSON value (RFC 8259), whitespace around it allowed.
class JsonReader {
public:
    explicit JsonReader(const std::string& text) : m_text(text) {}

    bool wholeDocument() {
        skipSpace();
        if (!value()) return false;
        skipSpace();
        return m_at == m_text.size();
    }

private:
    bool value() {
        if (m_at >= m_text.size()) return false;
        switch (m_text[m_at]) {
            case '{':
                return container('}', true);
            case '[':
                return container(']', false);
            case '"':
                return string();
            case 't':
                return word("true");
            case 'f':
                return word("false");
            case 'n':
                return word("null");
            default:
                return number();
        }
    }

    bool container(char close, bool object) {
        ++m_at;
        skipSpace();
        if (eat(close)) return true;
        do {
            skipSpace();
            if (object && !key()) return false;
            skipSpace();
            if (!value()) return false;
            skipSpace();
        } while (eat(','));
        return eat(close);
    }

    bool key() {
        if (!string()) return false;
        skipSpace();
        return eat(':');
    }

    bool string() {
        if (!eat('"')) return false;
        while (m_at < m_text.size()) {
            const auto c = static_cast<unsigned char>(m_text[m_at++]);
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c == '\\' && !escape()) return false;
        }
        return false;
    }

    bool escape() {
        if (m_at >= m_text.size()) return false;
        const char e = m_text[m_at++];
        if (e != 'u') return std::string_view("\"\\/bfnrt").find(e) != std::string_view::npos;
        for (int k = 0; k < 4; ++k, ++m_at)
            if (m_at >= m_text.size() || !std::isxdigit(static_cast<unsigned char>(m_text[m_at])))
                return false;
        return true;
    }

    bool number() {
        eat('-');
        if (!eat('0') && !digits()) return false;
        if (eat('.') && !digits()) return false;
        if (eat('e') || eat('E')) {
            if (!eat('+')) eat('-');
            if (!digits()) return false;
        }
        return true;
    }

    bool digits() {
        const std::size_t from = m_at;
        while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
        return m_at > from;
    }

    bool word(std::string_view w) {
        if (m_text.compare(m_at, w.size(), w) != 0) return false;
        m_at += w.size();
        return true;
    }

    bool eat(char c) {
        if (m_at >= m_text.size() || m_text[m_at] != c) return false;
        ++m_at;
        return true;
    }

    void skipSpace() {
        while (m_at < m_text.size() &&
               std::string_view(" \t\r\n").find(m_text[m_at]) != std::string_view::npos)
            ++m_at;
    }

    const std::string& m_text;
    std::size_t m_at = 0;
};

// One JSON document on one line.
bool jsonLine(const std::string& text) {
    if (text.empty() || text.back() != '\n') return false;
    const std::string document = text.substr(0, text.size() - 1);
    return document.find('\n') == std::string::npos && JsonReader(document).wholeDocument();
}

// What the tool promises for a line it understood: help wins over every other word, --json
// included; otherwise --json gives one document, unless show, diff or export could not read
// their file, which gives none.
void checkOutput(const Arguments& args, int status, const std::string& out) {
    if (args.command == Command::Help) {
        FUZZ_CHECK(status == ExitStatus::Ok && out == toolHelp(args.topic));
        return;
    }
    if (!args.json || args.command == Command::Version) return;
    if (status == ExitStatus::Unreadable && args.command != Command::Check)
        FUZZ_CHECK(out.empty());
    else
        FUZZ_CHECK(jsonLine(out));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::size_t length =
        std::min<std::size_t>(data[0] | data[1] << 8 | data[2] << 16, size - 3);
    static const MemoryFile content("tool_fuzz"), changed("tool_fuzz_changed");
    const std::uint8_t* bytes = data + 3;
    std::vector<std::uint8_t> changedBytes(bytes, bytes + length);
    for (std::size_t i = 0; i < length; i += 7) changedBytes[i] ^= 0x01;
    const std::vector<std::string> words =
        wordsOf(bytes + length, size - 3 - length, content.hold(bytes, length),
                changed.hold(changedBytes.data(), length));

    const ParsedArguments parsed = parseArguments(words);
    FUZZ_CHECK(parsed.arguments.has_value() != !parsed.error.empty());
    if (parsed.arguments && (parsed.arguments->command == Command::Export ||
                             parsed.arguments->command == Command::Build))
        return 0;

    std::ostringstream out, err;
    const int status = runTool(words, out, err, ToolContext{"0", "2026-01-01", nullptr});
    FUZZ_CHECK(status == 0 || status == 1 || status == 2 || status == 64);
    FUZZ_CHECK((status == 64) == !parsed.arguments);
    if (status == 64) FUZZ_CHECK(out.str().empty() && !err.str().empty());
    FUZZ_CHECK(printable(out.str()) && printable(err.str()));
    if (parsed.arguments) checkOutput(*parsed.arguments, status, out.str());
    return 0;
}
