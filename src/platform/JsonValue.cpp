#include "platform/JsonValue.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/Json.h"
#include "platform/Utf8.h"

JsonValue JsonValue::boolean(bool truth) {
    JsonValue v;
    v.m_kind = Kind::Bool;
    v.m_bool = truth;
    return v;
}

JsonValue JsonValue::numberLiteral(std::string literal) {
    JsonValue v;
    v.m_kind = Kind::Number;
    v.m_text = std::move(literal);
    return v;
}

JsonValue JsonValue::number(std::int64_t number) {
    return numberLiteral(std::to_string(number));
}

JsonValue JsonValue::string(std::string text) {
    JsonValue v;
    v.m_kind = Kind::String;
    v.m_text = std::move(text);
    return v;
}

JsonValue JsonValue::array() {
    JsonValue v;
    v.m_kind = Kind::Array;
    return v;
}

JsonValue JsonValue::object() {
    JsonValue v;
    v.m_kind = Kind::Object;
    return v;
}

std::optional<std::int64_t> JsonValue::integer() const {
    if (m_kind != Kind::Number) return std::nullopt;
    std::int64_t n = 0;
    const char* end = m_text.data() + m_text.size();
    const auto [stop, error] = std::from_chars(m_text.data(), end, n);
    if (error != std::errc() || stop != end) return std::nullopt;
    return n;
}

const JsonValue* JsonValue::find(std::string_view key) const {
    for (const Member& m : m_members)
        if (m.key == key) return &m.value;
    return nullptr;
}

void JsonValue::add(std::string key, JsonValue value) {
    m_members.push_back({std::move(key), std::move(value)});
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    return a.m_kind == b.m_kind && a.m_bool == b.m_bool && a.m_text == b.m_text &&
           a.m_items == b.m_items && a.m_members == b.m_members;
}

namespace {

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

JsonCursor::JsonCursor(std::string_view text) : m_text(text) {
    if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_at = 3;
    skipSpace();
}

std::optional<JsonValue::Kind> JsonCursor::peek() {
    skipSpace();
    if (failed() || m_at >= m_text.size()) return std::nullopt;
    const char c = m_text[m_at];
    switch (c) {
        case '{':
            return JsonValue::Kind::Object;
        case '[':
            return JsonValue::Kind::Array;
        case '"':
            return JsonValue::Kind::String;
        case 't':
        case 'f':
            return JsonValue::Kind::Bool;
        case 'n':
            return JsonValue::Kind::Null;
        default:
            if (c == '-' || (c >= '0' && c <= '9')) return JsonValue::Kind::Number;
            return std::nullopt;
    }
}

bool JsonCursor::enter(char open) {
    skipSpace();
    if (failed()) return false;
    if (m_at >= m_text.size() || m_text[m_at] != open) return fail("这里不是预期的 JSON 值");
    if (static_cast<int>(m_first.size()) >= MaxJsonDepth) return fail("嵌套层次太深");
    ++m_at;
    m_first.push_back(true);
    return true;
}

bool JsonCursor::enterObject() {
    return enter('{');
}

bool JsonCursor::enterArray() {
    return enter('[');
}

bool JsonCursor::leave() {
    m_first.pop_back();
    return false;
}

bool JsonCursor::nextMember(std::string& key) {
    if (failed() || m_first.empty()) return false;
    skipSpace();
    if (consume('}')) return leave();
    if (!m_first.back() && !consume(',')) return fail("这里应当是逗号或 }");
    m_first.back() = false;
    skipSpace();
    if (m_at >= m_text.size() || m_text[m_at] != '"') return fail("这里应当是带引号的键");
    key.clear();
    if (!readString(key)) return false;
    skipSpace();
    if (!consume(':')) return fail("键之后应当是冒号");
    skipSpace();
    return true;
}

bool JsonCursor::nextItem() {
    if (failed() || m_first.empty()) return false;
    skipSpace();
    if (consume(']')) return leave();
    if (!m_first.back() && !consume(',')) return fail("这里应当是逗号或 ]");
    m_first.back() = false;
    skipSpace();
    return true;
}

bool JsonCursor::readValue(JsonValue& value) {
    return !failed() && readValueAt(value, static_cast<int>(m_first.size()));
}

bool JsonCursor::finish() {
    skipSpace();
    if (failed()) return false;
    return m_at >= m_text.size() || fail("JSON 值之后还有其他内容");
}

bool JsonCursor::readValueAt(JsonValue& value, int depth) {
    skipSpace();
    const std::size_t begin = m_at;
    if (!readValueHere(value, depth)) return false;
    value.setSourceOffset(begin);
    return true;
}

bool JsonCursor::readValueHere(JsonValue& value, int depth) {
    if (m_at >= m_text.size()) return fail("文本在这里意外结束");
    switch (m_text[m_at]) {
        case '{':
            return readObject(value, depth + 1);
        case '[':
            return readArray(value, depth + 1);
        case '"': {
            std::string text;
            if (!readString(text)) return false;
            value = JsonValue::string(std::move(text));
            return true;
        }
        case 't':
            return readWord("true", JsonValue::boolean(true), value);
        case 'f':
            return readWord("false", JsonValue::boolean(false), value);
        case 'n':
            return readWord("null", JsonValue(), value);
        default:
            return readNumber(value);
    }
}

// Members and items are read in their places, so that no value is moved once read.
bool JsonCursor::readObject(JsonValue& value, int depth) {
    if (depth > MaxJsonDepth) return fail("嵌套层次太深");
    ++m_at;
    value = JsonValue::object();
    skipSpace();
    if (consume('}')) return true;
    do {
        skipSpace();
        if (m_at >= m_text.size() || m_text[m_at] != '"') return fail("这里应当是带引号的键");
        JsonValue::Member& member = value.members().emplace_back();
        member.keySourceOffset = m_at;
        if (!readString(member.key)) return false;
        skipSpace();
        if (!consume(':')) return fail("键之后应当是冒号");
        if (!readValueAt(member.value, depth)) return false;
        skipSpace();
    } while (consume(','));
    return consume('}') || fail("这里应当是逗号或 }");
}

bool JsonCursor::readArray(JsonValue& value, int depth) {
    if (depth > MaxJsonDepth) return fail("嵌套层次太深");
    ++m_at;
    value = JsonValue::array();
    skipSpace();
    if (consume(']')) return true;
    do {
        if (!readValueAt(value.items().emplace_back(), depth)) return false;
        skipSpace();
    } while (consume(','));
    return consume(']') || fail("这里应当是逗号或 ]");
}

bool JsonCursor::readWord(std::string_view word, JsonValue given, JsonValue& value) {
    if (m_text.substr(m_at, word.size()) != word) return fail("这里不是 JSON 值");
    m_at += word.size();
    value = std::move(given);
    return true;
}

// -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
bool JsonCursor::readNumber(JsonValue& value) {
    const std::size_t begin = m_at;
    consume('-');
    if (!consume('0') && !digits()) {
        m_at = begin;
        return fail("这里不是 JSON 值");
    }
    if (consume('.') && !digits()) return fail("小数点之后应当是数字");
    if (consume('e') || consume('E')) {
        if (!consume('+')) consume('-');
        if (!digits()) return fail("指数应当是数字");
    }
    value = JsonValue::numberLiteral(std::string(m_text.substr(begin, m_at - begin)));
    return true;
}

bool JsonCursor::digits() {
    const std::size_t begin = m_at;
    while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') ++m_at;
    return m_at > begin;
}

// Plain characters are taken a run at a time, so that a long name costs one append.
bool JsonCursor::readString(std::string& out) {
    skipSpace();
    if (failed()) return false;
    if (m_at >= m_text.size() || m_text[m_at] != '"') return fail("这里应当是字符串");
    ++m_at;
    std::size_t run = m_at;
    while (m_at < m_text.size()) {
        const auto c = static_cast<unsigned char>(m_text[m_at]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++m_at;
            continue;
        }
        if (c >= 0x80) {
            // Most text here is CJK: three bytes of the plain form, checked inline.
            if (c >= 0xE1 && c <= 0xEC && m_at + 2 < m_text.size() &&
                (static_cast<unsigned char>(m_text[m_at + 1]) & 0xC0) == 0x80 &&
                (static_cast<unsigned char>(m_text[m_at + 2]) & 0xC0) == 0x80) {
                m_at += 3;
                continue;
            }
            const std::size_t n = utf8SequenceLength(m_text, m_at);
            if (n == 0) return fail("这里的字节不是有效的 UTF-8");
            m_at += n;
            continue;
        }
        out.append(m_text.substr(run, m_at - run));
        if (c == '"') {
            ++m_at;
            return true;
        }
        if (c < 0x20) return fail("字符串中的控制字符必须转义");
        if (!readEscape(out)) return false;
        run = m_at;
    }
    return fail("字符串没有结束的引号");
}

bool JsonCursor::readEscape(std::string& out) {
    ++m_at;
    if (m_at >= m_text.size()) return fail("字符串没有结束的引号");
    const char c = m_text[m_at++];
    switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            return readUnicodeEscape(out);
        default:
            m_at -= 2;  // at the backslash
            return fail("无效的转义");
    }
}

bool JsonCursor::readUnicodeEscape(std::string& out) {
    std::uint32_t code = 0;
    if (!hexCode(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return fail("孤立的代理项转义");
    if (code >= 0xD800 && code <= 0xDBFF) {
        std::uint32_t low = 0;
        if (m_text.substr(m_at, 2) != "\\u") return fail("孤立的代理项转义");
        m_at += 2;
        if (!hexCode(low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return fail("孤立的代理项转义");
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, code);
    return true;
}

bool JsonCursor::hexCode(std::uint32_t& code) {
    if (m_at + 4 > m_text.size()) return fail("\\u 之后应当是四位十六进制数");
    for (std::size_t k = 0; k < 4; ++k) {
        const char c = m_text[m_at + k];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return fail("\\u 之后应当是四位十六进制数");
        }
        code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    m_at += 4;
    return true;
}

// Keeps the first reason: the place where reading stopped.
bool JsonCursor::fail(const char* reason) {
    if (m_reason.empty()) {
        m_reason = reason;
        m_failedAt = m_at;
    }
    return false;
}

JsonError JsonCursor::error() const {
    return jsonErrorAt(m_text, m_failedAt, m_reason);
}

JsonError jsonErrorAt(std::string_view text, std::size_t offset, std::string reason) {
    JsonError error;
    error.reason = std::move(reason);
    error.line = 1;
    std::size_t lineStart = 0;
    const std::size_t at = std::min(offset, text.size());
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++error.line;
            lineStart = i + 1;
        }
    error.column = static_cast<int>(utf8Length(text.substr(lineStart, at - lineStart))) + 1;
    return error;
}

namespace {

class Writer final {
public:
    Writer(std::string& out, int openDepth) : m_out(out), m_openDepth(openDepth) {}

    void write(const JsonValue& value, int depth) {
        switch (value.kind()) {
            case JsonValue::Kind::Null:
                m_out += "null";
                return;
            case JsonValue::Kind::Bool:
                m_out += value.boolValue() ? "true" : "false";
                return;
            case JsonValue::Kind::Number:
                m_out += value.text();
                return;
            case JsonValue::Kind::String:
                m_out += jsonString(value.text());
                return;
            case JsonValue::Kind::Array:
                return writeArray(value.items(), depth);
            case JsonValue::Kind::Object:
                return writeObject(value.members(), depth);
        }
    }

private:
    void writeArray(const JsonValue::Items& items, int depth) {
        if (items.empty()) {
            m_out += "[]";
            return;
        }
        m_out += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            separate(i, depth);
            write(items[i], depth + 1);
        }
        close(']', depth);
    }

    void writeObject(const JsonValue::Members& members, int depth) {
        if (members.empty()) {
            m_out += "{}";
            return;
        }
        m_out += '{';
        for (std::size_t i = 0; i < members.size(); ++i) {
            separate(i, depth);
            m_out += jsonString(members[i].key);
            m_out += ": ";
            write(members[i].value, depth + 1);
        }
        close('}', depth);
    }

    // Before the member at i of a container at depth: a line of its own when the container is
    // open, else a space after the comma.
    void separate(std::size_t i, int depth) {
        if (i > 0) m_out += ',';
        if (depth < m_openDepth) {
            m_out += '\n';
            m_out.append(static_cast<std::size_t>(depth + 1) * 2, ' ');
        } else if (i > 0) {
            m_out += ' ';
        }
    }

    void close(char bracket, int depth) {
        if (depth < m_openDepth) {
            m_out += '\n';
            m_out.append(static_cast<std::size_t>(depth) * 2, ' ');
        }
        m_out += bracket;
    }

    std::string& m_out;
    int m_openDepth;
};

}  // namespace

JsonRead readJson(std::string_view text) {
    JsonCursor cursor(text);
    JsonValue value;
    JsonRead result;
    if (cursor.readValue(value) && cursor.finish())
        result.value = std::move(value);
    else
        result.error = cursor.error();
    return result;
}

std::string jsonText(const JsonValue& value, int openDepth) {
    std::string text;
    appendJson(text, value, openDepth, 0);
    text += '\n';
    return text;
}

void appendJson(std::string& out, const JsonValue& value, int openDepth, int depth) {
    Writer(out, openDepth).write(value, depth);
}
