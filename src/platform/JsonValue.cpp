#include "platform/JsonValue.h"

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
    return array(Items{});
}

JsonValue JsonValue::object() {
    return object(Members{});
}

JsonValue JsonValue::array(Items items) {
    JsonValue v;
    v.m_kind = Kind::Array;
    v.m_items = std::move(items);
    return v;
}

JsonValue JsonValue::object(Members members) {
    JsonValue v;
    v.m_kind = Kind::Object;
    v.m_members = std::move(members);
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

class Reader final {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    JsonRead read() {
        JsonRead result;
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_at = 3;
        skipSpace();
        JsonValue value;
        if (!readValue(value, 0)) return failed();
        skipSpace();
        if (m_at < m_text.size()) {
            fail("JSON 值之后还有其他内容");
            return failed();
        }
        result.value = std::move(value);
        return result;
    }

private:
    bool readValue(JsonValue& value, int depth) {
        const std::size_t begin = m_at;
        if (!readValueAt(value, depth)) return false;
        value.setSourceOffset(begin);
        return true;
    }

    bool readValueAt(JsonValue& value, int depth) {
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

    bool readObject(JsonValue& value, int depth) {
        if (depth > MaxJsonDepth) return fail("嵌套层次太深");
        ++m_at;
        value = JsonValue::object();
        skipSpace();
        if (consume('}')) return true;
        do {
            skipSpace();
            if (m_at >= m_text.size() || m_text[m_at] != '"') return fail("这里应当是带引号的键");
            const std::size_t keyAt = m_at;
            std::string key;
            if (!readString(key)) return false;
            skipSpace();
            if (!consume(':')) return fail("键之后应当是冒号");
            skipSpace();
            JsonValue member;
            if (!readValue(member, depth)) return false;
            value.add(std::move(key), std::move(member));
            value.members().back().keySourceOffset = keyAt;
            skipSpace();
        } while (consume(','));
        return consume('}') || fail("这里应当是逗号或 }");
    }

    bool readArray(JsonValue& value, int depth) {
        if (depth > MaxJsonDepth) return fail("嵌套层次太深");
        ++m_at;
        value = JsonValue::array();
        skipSpace();
        if (consume(']')) return true;
        do {
            skipSpace();
            JsonValue item;
            if (!readValue(item, depth)) return false;
            value.items().push_back(std::move(item));
            skipSpace();
        } while (consume(','));
        return consume(']') || fail("这里应当是逗号或 ]");
    }

    bool readWord(std::string_view word, JsonValue given, JsonValue& value) {
        if (m_text.substr(m_at, word.size()) != word) return fail("这里不是 JSON 值");
        m_at += word.size();
        value = std::move(given);
        return true;
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    bool readNumber(JsonValue& value) {
        const std::size_t begin = m_at;
        consume('-');
        if (consume('0')) {
        } else if (!digits()) {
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

    bool digits() {
        const std::size_t begin = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') ++m_at;
        return m_at > begin;
    }

    bool readString(std::string& out) {
        ++m_at;  // the opening quote
        while (m_at < m_text.size()) {
            const auto c = static_cast<unsigned char>(m_text[m_at]);
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c == '\\') {
                if (!readEscape(out)) return false;
                continue;
            }
            if (c < 0x20) return fail("字符串中的控制字符必须转义");
            const std::size_t n = utf8SequenceLength(m_text, m_at);
            if (n == 0) return fail("这里的字节不是有效的 UTF-8");
            out.append(m_text.substr(m_at, n));
            m_at += n;
        }
        return fail("字符串没有结束的引号");
    }

    bool readEscape(std::string& out) {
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

    bool readUnicodeEscape(std::string& out) {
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

    bool hexCode(std::uint32_t& code) {
        if (m_at + 4 > m_text.size()) return fail("\\u 之后应当是四位十六进制数");
        for (int k = 0; k < 4; ++k) {
            const char c = m_text[m_at + static_cast<std::size_t>(k)];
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

    static void appendUtf8(std::string& out, std::uint32_t code) {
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

    void skipSpace() {
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++m_at;
        }
    }

    bool consume(char c) {
        if (m_at >= m_text.size() || m_text[m_at] != c) return false;
        ++m_at;
        return true;
    }

    // Keeps the first reason: the place where reading stopped.
    bool fail(const char* reason) {
        if (m_reason.empty()) {
            m_reason = reason;
            m_failedAt = m_at;
        }
        return false;
    }

    JsonRead failed() const {
        JsonRead result;
        result.error = jsonErrorAt(m_text, m_failedAt, m_reason);
        return result;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::string m_reason;
    std::size_t m_failedAt = 0;
};

class Writer final {
public:
    explicit Writer(int openDepth) : m_openDepth(openDepth) {}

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

    std::string take() { return std::move(m_out); }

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

    int m_openDepth;
    std::string m_out;
};

}  // namespace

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

JsonRead readJson(std::string_view text) {
    return Reader(text).read();
}

std::string jsonText(const JsonValue& value, int openDepth) {
    Writer writer(openDepth);
    writer.write(value, 0);
    std::string text = writer.take();
    text += '\n';
    return text;
}
