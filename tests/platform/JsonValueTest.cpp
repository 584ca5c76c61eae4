// The JSON reader and writer: what they read is written back as it was read (order, repeated
// keys, number literals, every character), and a text that is no JSON is refused with the place
// where it stops being JSON.
#include <gtest/gtest.h>

#include <string>

#include "platform/JsonValue.h"

namespace {

// Feeds texts to readJson and checks the values, the text jsonText makes of them, and the line and
// column given for a text that is refused. Tests of valid JSON go through read(), which records a
// failure but still returns a default value, so the test runs on and reports its other checks.
// Refused texts are rows of BadCase, run by one parameterized test that calls readJson directly.
// Places are counted from 1, in characters, while the offsets kept in values and members are
// turned into places by jsonErrorAt.
JsonValue read(const std::string& text) {
    JsonRead r = readJson(text);
    EXPECT_TRUE(r.value) << text << ": " << r.error.reason;
    return r.value ? *r.value : JsonValue();
}

TEST(JsonRead, KeepsOrderRepeatedKeysAndNumberLiteralsThroughAWriteAndARead) {
    // The numbers would change if they passed through a number type: 1.50 would lose its zero,
    // 1E+400 is beyond a double and 12345678901234567890 beyond a signed 64-bit integer.
    const std::string text =
        R"({"b": 1.50, "a": [true, false, null, -0, 1E+400, 12345678901234567890],)"
        R"( "b": {"nested": [[], {}]}, "s": "中文 \"q\" \\ \n\t\u0001"})";
    const JsonValue value = read(text);
    ASSERT_EQ(value.members().size(), 4u);
    EXPECT_EQ(value.members()[0].key, "b");
    EXPECT_EQ(value.members()[2].key, "b");
    EXPECT_EQ(value.members()[1].value.items()[4].text(), "1E+400");
    EXPECT_EQ(value.find("b")->text(), "1.50") << "the first of repeated keys";
    EXPECT_EQ(value.find("s")->text(), "中文 \"q\" \\ \n\t\x01");
    // From everything on one line to 10, more than the four levels this text nests; the layout
    // must not alter the value.
    for (int depth : {0, 1, 2, 10}) {
        const std::string written = jsonText(value, depth);
        EXPECT_EQ(read(written), value) << written;
    }
    // The text is already spelt as the writer spells it, so depth 0 gives it back exactly, with a
    // line end added.
    EXPECT_EQ(jsonText(value, 0),
              R"({"b": 1.50, "a": [true, false, null, -0, 1E+400, 12345678901234567890],)"
              R"( "b": {"nested": [[], {}]}, "s": "中文 \"q\" \\ \n\t\u0001"})"
              "\n");
}

TEST(JsonRead, EscapesBecomeUtf8AndAByteOrderMarkIsSkipped) {
    // The surrogate pair d83d de00 is one character, U+1F600, and must become one four-byte UTF-8
    // sequence, not two of three bytes.
    EXPECT_EQ(read(R"("\u4e2d\u6587 \ud83d\ude00 \/")").text(), "中文 😀 /");
    EXPECT_EQ(read("\xEF\xBB\xBF {\"a\": 1}").find("a")->text(), "1");
}

TEST(JsonWrite, OpensContainersDownToTheGivenDepthAndWritesDeeperOnesOnOneLine) {
    // With depth 2 the outer object and "list" are opened; the objects inside "list" are a third
    // level and stay on one line. An empty container stays closed at any level.
    const JsonValue value = read(R"({"list": [{"a": 1, "b": [2, 3]}, {}], "empty": [], "n": 5})");
    EXPECT_EQ(jsonText(value, 2),
              "{\n"
              "  \"list\": [\n"
              "    {\"a\": 1, \"b\": [2, 3]},\n"
              "    {}\n"
              "  ],\n"
              "  \"empty\": [],\n"
              "  \"n\": 5\n"
              "}\n");
}

TEST(JsonValue, IntegerOnlyForWholeNumbersThatFit) {
    EXPECT_EQ(read("12").integer(), 12);
    EXPECT_EQ(read("-7").integer(), -7);
    // The literal decides, not its value: 1.0 and 1e2 are whole numbers, yet a fraction or an
    // exponent rules them out.
    EXPECT_EQ(read("1.0").integer(), std::nullopt);
    EXPECT_EQ(read("1e2").integer(), std::nullopt);
    EXPECT_EQ(read("99999999999999999999").integer(), std::nullopt);
    EXPECT_EQ(read("\"12\"").integer(), std::nullopt);
}

struct BadCase {
    const char* name;
    std::string text;
    int line;
    int column;
};

class JsonRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(JsonRefuses, SayingWhereAndWhy) {
    const JsonRead r = readJson(GetParam().text);
    EXPECT_FALSE(r.value);
    // Only that there is a reason is checked, so its wording can change without touching the
    // cases.
    EXPECT_FALSE(r.error.reason.empty());
    EXPECT_EQ(r.error.line, GetParam().line);
    EXPECT_EQ(r.error.column, GetParam().column);
}

std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// The place depends on the fault: a misspelt word is reported at its start, an unclosed text just
// past its end, a lone surrogate just after its escape. On the second line of the "中文" case, tru
// begins at column 9 in characters; counted in bytes it would be 13. The text nested too deep
// stops at the first bracket over the limit.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonRefuses,
    ::testing::Values(
        BadCase{"empty", "", 1, 1}, BadCase{"unclosed_object", "{", 1, 2},
        BadCase{"trailing_comma", "[1,]", 1, 4}, BadCase{"missing_colon", R"({"a" 1})", 1, 6},
        BadCase{"unquoted_key", "{a: 1}", 1, 2},
        BadCase{"raw_control_character", "\"a\x01\"", 1, 3},
        BadCase{"unknown_escape", R"("\x")", 1, 2},
        BadCase{"lone_high_surrogate", R"("\ud800")", 1, 8},
        BadCase{"lone_low_surrogate", R"("\udc00")", 1, 8},
        BadCase{"short_unicode_escape", R"("\u12")", 1, 4}, BadCase{"not_utf8", "\"\xFF\"", 1, 2},
        BadCase{"overlong_utf8", "\"\xC0\xAF\"", 1, 2}, BadCase{"unclosed_string", "\"abc", 1, 5},
        BadCase{"two_values", "1 2", 1, 3}, BadCase{"leading_zero", "01", 1, 2},
        BadCase{"bare_minus", "-", 1, 1}, BadCase{"no_fraction_digits", "1.", 1, 3},
        BadCase{"no_exponent_digits", "1e", 1, 3}, BadCase{"misspelt_word", "tru", 1, 1},
        BadCase{"single_quotes", "'a'", 1, 1},
        BadCase{"second_line_counts_characters", "{\n  \"中文\": tru\n}", 2, 9},
        BadCase{"too_deep", nested(MaxJsonDepth + 1), 1, MaxJsonDepth + 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonRead, TakesContainersNestedToItsLimit) {
    // The counterpart of "too_deep", which has one level more: the limit itself is still allowed.
    EXPECT_TRUE(readJson(nested(MaxJsonDepth)).value);
}

// A reader of a document says where a value it refuses stands, as the reader says where JSON
// stops; where a value was read from is no part of it.
TEST(JsonRead, KnowsWhereEachValueAndKeyBegins) {
    const std::string text = "{\n  \"名称\": [1, {\"b\": true}],\n  \"c\": \"x\"\n}";
    const JsonValue value = read(text);
    const auto at = [&](std::size_t offset) {
        const JsonError e = jsonErrorAt(text, offset, "why");
        return std::to_string(e.line) + ":" + std::to_string(e.column);
    };
    EXPECT_EQ(at(value.sourceOffset()), "1:1");
    const JsonValue::Member& names = value.members()[0];
    EXPECT_EQ(at(names.keySourceOffset), "2:3");
    // Two spaces, four characters of key with its quotes, a colon and a space come before the
    // bracket, hence 9.
    EXPECT_EQ(at(names.value.sourceOffset()), "2:9") << "columns count characters";
    const JsonValue::Member& b = names.value.items()[1].members()[0];
    EXPECT_EQ(at(b.keySourceOffset), "2:14");
    EXPECT_EQ(at(b.value.sourceOffset()), "2:19");
    EXPECT_EQ(at(value.members()[1].value.sourceOffset()), "3:8");
    EXPECT_EQ(jsonErrorAt(text, 10000, "why").line, 4) << "past the end: the end";
    // The same content without the spacing has other offsets, and still compares equal. The write
    // and read test above relies on this too.
    EXPECT_EQ(value, read("{\"名称\":[1,{\"b\":true}],\"c\":\"x\"}"));
}

}  // namespace
