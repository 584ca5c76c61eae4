#pragma once
// A JSON document held whole, so that what a program does not know of it can be written back as
// it was read: members keep their order (and repeated keys), numbers their literal text. With
// its reader, which says where and why a text is no JSON, and its writer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class JsonValue final {
public:
    enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };
    struct Member;
    using Items = std::vector<JsonValue>;
    using Members = std::vector<Member>;

    JsonValue() = default;  // null
    static JsonValue boolean(bool truth);
    // literal must be a JSON number.
    static JsonValue numberLiteral(std::string literal);
    static JsonValue number(std::int64_t number);
    static JsonValue string(std::string text);
    // Empty, to be filled.
    static JsonValue array();
    static JsonValue object();

    Kind kind() const { return m_kind; }
    bool isObject() const { return m_kind == Kind::Object; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isString() const { return m_kind == Kind::String; }
    bool boolValue() const { return m_bool; }
    // A string's text, or a number's literal.
    const std::string& text() const { return m_text; }
    // The text, moved out of the value, which keeps an empty one.
    std::string takeText() { return std::move(m_text); }
    // A number written as an integer (no fraction, no exponent) that fits; nullopt otherwise.
    std::optional<std::int64_t> integer() const;

    const Items& items() const { return m_items; }
    Items& items() { return m_items; }
    const Members& members() const { return m_members; }
    Members& members() { return m_members; }
    // The first member of that key; nullptr when there is none or this is no object.
    const JsonValue* find(std::string_view key) const;
    void add(std::string key, JsonValue value);

    // Where the value begins in the text it was read from (a byte offset), so that a reader of
    // a document can say where a value is wrong; 0 for a value made in the program. No part of
    // the value: equal values may come from different places.
    std::size_t sourceOffset() const { return m_sourceOffset; }
    void setSourceOffset(std::size_t offset) { m_sourceOffset = offset; }

    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    std::size_t m_sourceOffset = 0;
    Kind m_kind = Kind::Null;
    bool m_bool = false;
    std::string m_text;
    Items m_items;
    Members m_members;
};

struct JsonValue::Member {
    std::string key;
    JsonValue value;
    std::size_t keySourceOffset = 0;  // where the key's quote stands, as sourceOffset
    friend bool operator==(const Member& a, const Member& b) {
        return a.key == b.key && a.value == b.value;
    }
};

// Where a text stops being JSON: line and column from 1 (columns count characters), and why.
struct JsonError {
    int line = 0;
    int column = 0;
    std::string reason;
};

// The line and column of a byte offset in text, with the reason: where a document that is JSON
// says something its reader refuses.
JsonError jsonErrorAt(std::string_view text, std::size_t offset, std::string reason);

struct JsonRead {
    std::optional<JsonValue> value;  // nullopt when the text is no JSON
    JsonError error;
};

// Containers nested deeper than this are refused: deep enough for any document of ours, and a
// bound on what a damaged or hostile text can make the reader and writer recurse.
constexpr int MaxJsonDepth = 64;

// Reads one JSON value (RFC 8259) and nothing but white space around it, from UTF-8 text that
// may begin with a byte-order mark. Strings must be well-formed UTF-8 and escape their control
// characters; an escaped surrogate must be one of a pair.
JsonRead readJson(std::string_view text);

// The same reading one value at a time, for a reader that knows what it expects: it enters an
// object and takes its members one by one, or an array and its items, reads strings into their
// places and whole values where it does not know what they hold. After the first failure every
// call gives false, and error() says where and why.
class JsonCursor final {
public:
    explicit JsonCursor(std::string_view text);

    // The kind of the next value by its first character; nullopt where no value can begin.
    std::optional<JsonValue::Kind> peek();
    // At an object or array: goes in. False (and failed) at anything else.
    bool enterObject();
    bool enterArray();
    // The next member's key, with its colon passed; false at the end of the object, which it
    // leaves, or on a failure.
    bool nextMember(std::string& key);
    // Whether another item follows; false at the end of the array, which it leaves.
    bool nextItem();
    // At a string: its text.
    bool readString(std::string& text);
    // Any value, whole.
    bool readValue(JsonValue& value);
    // Nothing but white space follows.
    bool finish();

    bool failed() const { return !m_reason.empty(); }
    JsonError error() const;

private:
    bool readValueAt(JsonValue& value, int depth);
    bool readValueHere(JsonValue& value, int depth);
    bool readObject(JsonValue& value, int depth);
    bool readArray(JsonValue& value, int depth);
    bool readWord(std::string_view word, JsonValue given, JsonValue& value);
    bool readNumber(JsonValue& value);
    bool digits();
    bool readEscape(std::string& out);
    bool readUnicodeEscape(std::string& out);
    bool hexCode(std::uint32_t& code);
    bool enter(char open);
    bool leave();
    // Called between all tokens: kept where the compiler can inline it.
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
    bool fail(const char* reason);

    std::string_view m_text;
    std::size_t m_at = 0;
    std::string m_reason;
    std::size_t m_failedAt = 0;
    // Per container entered: nothing of it read yet.
    std::vector<bool> m_first;
};

// The value as JSON text: containers down to `openDepth` levels one member a line, indented by
// two spaces a level; deeper ones on one line. Strings as UTF-8, only quotes, backslashes and
// control characters escaped. Ends with a line end.
std::string jsonText(const JsonValue& value, int openDepth);
// The same for a value that stands `depth` levels down, without the line end: for a writer that
// writes the levels above it itself.
void appendJson(std::string& out, const JsonValue& value, int openDepth, int depth);
