/*
 * Builds JSON in one growing string and turns arbitrary bytes into printable text. Keys, values
 * and container starts pass through separate(), which places commas from m_first, a stack with one
 * flag per open container, and from m_afterKey. A begin call pushes a flag and its end call pops
 * it, so an unpaired end would pop an empty stack. displayName stands apart from the writer: its
 * result is ordinary text, which value() escapes once more.
 */
#include "tool/Json.h"

#include <algorithm>
#include <cstdio>

namespace {

// Bytes from 0x80 up are copied unchanged, so the result is valid JSON text only for UTF-8 input.
// The loop variable is unsigned because a signed char would make those bytes negative and send
// them into the branch for controls.
std::string escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", c);
                    out += code;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

// Length of the well-formed UTF-8 sequence at i, 0 when there is none.
std::size_t utf8Length(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t n;
    // The range for the second byte is narrowed after some lead bytes: E0 80 would be an overlong
    // form, and F4 90 would lie above U+10FFFF. Later bytes have the full range 80..BF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // The length test comes before any continuation byte is read, so a sequence cut off at the end
    // of the string gives 0.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

// C0 controls, DEL and the C1 controls U+0080..U+009F (0xC2 0x80..0x9F), which a terminal may
// act on.
bool isControl(const std::string& s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) return true;
    return c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0;
}

}  // namespace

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

// The comma belongs before the key, and m_afterKey then keeps the value from adding another.
// Writing a second member after "a":1 gives ,"b": and then the bare value.
JsonWriter& JsonWriter::key(const std::string& name) {
    separate();
    m_text += '"' + escaped(name) + "\":";
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(const std::string& text) {
    separate();
    m_text += '"' + escaped(text) + '"';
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
    // A value outside any container has no neighbours and no flag to update.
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
        const std::size_t n = utf8Length(bytes, i);
        const auto c = static_cast<unsigned char>(bytes[i]);
        // The backslash is tested first because it is also valid UTF-8 and would otherwise be
        // copied as it stands.
        if (c == '\\' && DoubleBackslash) {
            out += "\\\\";
            i += 1;
        } else if (n == 0 || isControl(bytes, i)) {
            // An invalid byte has n = 0 but must still advance by one, or the loop would never
            // end. A C1 control has n = 2 and both its bytes are written out: C2 85 becomes
            // \xC2\x85.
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
