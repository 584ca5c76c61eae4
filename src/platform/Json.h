#pragma once
// A small JSON writer: compact output, strings escaped, keys in the order written. The caller
// keeps objects and arrays balanced.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter final {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The key of the next value inside an object.
    JsonWriter& key(const std::string& name);
    // Text must be UTF-8; displayName makes any path so.
    JsonWriter& value(const std::string& text);
    JsonWriter& value(const char* text) { return value(std::string(text)); }
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(bool truth);
    JsonWriter& null();
    JsonWriter& strings(const std::vector<std::string>& texts);

    const std::string& text() const { return m_text; }

private:
    void separate();
    std::string m_text;
    std::vector<bool> m_first;  // per open container: nothing written in it yet
    bool m_afterKey = false;
};

// Text as a JSON string, quoted, with quotes, backslashes and control characters escaped.
std::string jsonString(std::string_view text);

// Any bytes as valid UTF-8 text: bytes that are not UTF-8 and control characters (C0, DEL, C1)
// become "\xNN", byte by byte, and a backslash "\\", so that the name stays recognisable and
// can be printed.
std::string displayName(const std::string& bytes);
