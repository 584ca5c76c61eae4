#include "platform/Json.h"

#include <algorithm>
#include <cstdio>

#include "platform/Utf8.h"

namespace {

// The escape of a character that JSON does not take as it is; "" for one it takes.
std::string_view escapeOf(unsigned char c, char (&code)[8]) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            if (c >= 0x20) return {};
            std::snprintf(code, sizeof code, "\\u%04x", c);
            return code;
    }
}

// Appended where it goes, the runs between escapes whole: a dense file's report has thousands
// of strings.
void appendEscaped(std::string& out, std::string_view text) {
    std::size_t run = 0;
    char code[8];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view escape = escapeOf(static_cast<unsigned char>(text[i]), code);
        if (escape.empty()) continue;
        out.append(text, run, i - run).append(escape);
        run = i + 1;
    }
    out.append(text, run);
}

}  // namespace

std::string jsonString(std::string_view text) {
    std::string out(1, '"');
    appendEscaped(out, text);
    out += '"';
    return out;
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    m_text += '{';
    m_first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    m_text += '}';
    m_first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    m_text += '[';
    m_first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    m_text += ']';
    m_first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    m_text += '"';
    appendEscaped(m_text, name);
    m_text += "\":";
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    m_text += '"';
    appendEscaped(m_text, text);
    m_text += '"';
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    separate();
    m_text += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool truth) {
    separate();
    m_text += truth ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    m_text += "null";
    return *this;
}

JsonWriter& JsonWriter::strings(const std::vector<std::string>& texts) {
    beginArray();
    for (const std::string& t : texts) value(t);
    return endArray();
}

// A comma before every member but the first; none between a key and its value.
void JsonWriter::separate() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_first.empty()) return;
    if (!m_first.back()) m_text += ',';
    m_first.back() = false;
}

// Escapes start with a backslash, so a name's own is doubled; on Windows, where it separates the
// names of a path, it stays as it is.
namespace {
#ifdef _WIN32
constexpr bool DoubleBackslash = false;
#else
constexpr bool DoubleBackslash = true;
#endif
}  // namespace

std::string displayName(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8SequenceLength(bytes, i);
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\\' && DoubleBackslash) {
            out += "\\\\";
            i += 1;
        } else if (n == 0 || isControlCharacter(bytes, i)) {
            for (const std::size_t end = i + std::max<std::size_t>(n, 1); i < end; ++i) {
                char code[8];
                std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(bytes[i]));
                out += code;
            }
        } else {
            out.append(bytes, i, n);
            i += n;
        }
    }
    return out;
}
