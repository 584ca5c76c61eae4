// Text in the encodings other programs save it in, made UTF-8; GBK through the system's own
// conversion, the same on every platform. UTF-8 is told from the rest as the detection needs.
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"

namespace {

using namespace std::string_literals;

TEST(TextEncoding, TellsUtf8FromOtherBytes) {
    const struct {
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"", true},
        {"8:00\t第一节", true},
        {"\xF0\x9F\x98\x80", true},  // four bytes
        {"\xEF\xBB\xBF"
         "abc",
         true},                       // a byte-order mark is a character
        {"\xD7\xF7\xCF\xA2", false},  // GBK
        {"\x80", false},              // a continuation alone
        {"\xC0\x80", false},          // overlong
        {"\xE0\x80\x80", false},      // overlong
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xE4\xB8", false},          // cut short
        {"\xE4"
         "a\xB8",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(isUtf8(c.bytes), c.utf8);
    }
}

TEST(TextEncoding, DecodesGbk) {
    EXPECT_EQ(gbkToUtf8("\xD7\xF7\xCF\xA2\xCA\xB1\xBC\xE4\xB1\xED"), "作息时间表");
    EXPECT_EQ(gbkToUtf8("\xB5\xDA\xD2\xBB\xBD\xDA\x20\xC9\xCF\xBF\xCE\t8:00\r\n"),
              "第一节 上课\t8:00\r\n");
    EXPECT_EQ(gbkToUtf8("\xA3\xB8\xA3\xBA\xA3\xB0\xA3\xB0"), "８：００");
    EXPECT_EQ(gbkToUtf8(""), "");
    // A lead byte without its second byte, and a pair the code page leaves undefined.
    EXPECT_EQ(gbkToUtf8("ab\xD7"), std::nullopt);
    EXPECT_EQ(gbkToUtf8("\xFF\xFF"), std::nullopt);
}

TEST(TextEncoding, DecodesUtf16EitherWay) {
    EXPECT_EQ(utf16ToUtf8("\x0A\x4E\xFE\x8B"s, false), "上课");
    EXPECT_EQ(utf16ToUtf8("\x4E\x0A\x8B\xFE"s, true), "上课");
    EXPECT_EQ(utf16ToUtf8("8\0:\0"s, false), "8:");
    EXPECT_EQ(utf16ToUtf8("\x3D\xD8\x00\xDE"s, false), "\xF0\x9F\x98\x80");
    EXPECT_EQ(utf16ToUtf8("\x0A\x4E\xFE"s, false), std::nullopt);  // odd length
    EXPECT_EQ(utf16ToUtf8("\x3D\xD8"
                          "a\0"s,
                          false),
              std::nullopt);  // unpaired surrogate
    EXPECT_EQ(utf16ToUtf8("\x00\xDE"s, false), std::nullopt);
}

}  // namespace
