// Any command line, with any bytes as the timer file it names, through the timer-file tool.
// Bytes 0-2 give the length L of the file's content, the next L bytes are the content, and
// the rest split at NUL bytes are the words; a word "@" stands for the content's file. Export
// is parsed but never run, so that no output file is written anywhere.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "tool/Json.h"
#include "tool/Tool.h"
#include "tool/ToolArguments.h"

namespace {

// The content lives in a memory file, opened by path like any file.
const std::string& contentPath(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("tool_fuzz", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(ftruncate(fd, 0) == 0);
    FUZZ_CHECK(pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
    return path;
}

std::vector<std::string> wordsOf(const std::uint8_t* data, std::size_t size,
                                 const std::string& path) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    for (std::string& w : words)
        if (w == "@") w = path;
    return words;
}

// Printable UTF-8 apart from tabs and line ends: what displayName leaves alone.
bool printable(const std::string& text) {
    std::string piece;
    for (char c : text) {
        if (c == '\n' || c == '\t') {
            if (displayName(piece) != piece) return false;
            piece.clear();
        } else {
            piece += c;
        }
    }
    return displayName(piece) == piece;
}

// Brackets balance outside strings, and the document is one object.
bool balancedJson(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        if (depth < 0) return false;
    }
    return depth == 0 && !inString && text.front() == '{' && text.back() == '\n';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::size_t length =
        std::min<std::size_t>(data[0] | data[1] << 8 | data[2] << 16, size - 3);
    const std::string& path = contentPath(data + 3, length);
    const std::vector<std::string> words = wordsOf(data + 3 + length, size - 3 - length, path);

    const ParsedArguments parsed = parseArguments(words);
    FUZZ_CHECK(parsed.arguments.has_value() != !parsed.error.empty());
    if (parsed.arguments && parsed.arguments->command == Command::Export) return 0;

    std::ostringstream out, err;
    const int status = runTool(words, out, err, ToolContext{"0", "2026-01-01", nullptr});
    FUZZ_CHECK(status == 0 || status == 1 || status == 2 || status == 64);
    FUZZ_CHECK((status == 64) == !parsed.arguments);
    if (status == 64) FUZZ_CHECK(out.str().empty() && !err.str().empty());
    FUZZ_CHECK(printable(out.str()));
    if (parsed.arguments && parsed.arguments->json && !out.str().empty())
        FUZZ_CHECK(balancedJson(out.str()));
    return 0;
}
