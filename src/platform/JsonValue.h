#pragma once
// A JSON document held whole, so that what a program does not know of it can be written back as
// it was read: members keep their order (and repeated keys), numbers their literal text. With
// its reader, which says where and why a text is no JSON, and its writer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
    // Overloads rather than default arguments: a default {} would need Member complete here,
    // which clang holds to.
    static JsonValue array();
    static JsonValue array(Items items);
    static JsonValue object();
    static JsonValue object(Members members);

    Kind kind() const { return m_kind; }
    bool isObject() const { return m_kind == Kind::Object; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isString() const { return m_kind == Kind::String; }
    bool boolValue() const { return m_bool; }
    // A string's text, or a number's literal.
    const std::string& text() const { return m_text; }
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

// The value as JSON text: containers down to `openDepth` levels one member a line, indented by
// two spaces a level; deeper ones on one line. Strings as UTF-8, only quotes, backslashes and
// control characters escaped. Ends with a line end.
std::string jsonText(const JsonValue& value, int openDepth);
