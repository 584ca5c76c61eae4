/*
 * Checks the conversions between numbers, BCD bytes and their texts, mostly by tables of input and
 * expected result. Each direction is tested alone, with the refusal of bad text beside it, and the
 * last test joins the two directions for the bytes that hold two decimal digits.
 */
#include "platform/TextFormat.h"

#include <gtest/gtest.h>

#include "platform/Convert.h"

// The width is a minimum: 5 becomes 05 and 005, while 1000 keeps all four digits in both.
TEST(TextFormat, IntToStr2And3PadToTheirWidth) {
    const struct {
        int n;
        const char* two;
        const char* three;
    } rows[] = {
        {0, "00", "000"},       {5, "05", "005"},          {7, "07", "007"},    {12, "12", "012"},
        {42, "42", "042"},      {99, "99", "099"},         {255, "255", "255"}, {999, "999", "999"},
        {1000, "1000", "1000"}, {65535, "65535", "65535"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(twoDigits(r.n), r.two) << r.n;
        EXPECT_EQ(threeDigits(r.n), r.three) << r.n;
    }
}

// A nibble above 9 becomes the character that many places after '0', so 0x5A is "5:". With a high
// nibble of zero such a byte gives one character, 0x0A being ":" alone, whereas 0x07 keeps its
// zero.
TEST(TextFormat, BcdToStrCoversEveryNibbleCase) {
    const struct {
        std::uint8_t b;
        const char* text;
    } rows[] = {
        {0x00, "00"}, {0x01, "01"}, {0x07, "07"}, {0x09, "09"}, {0x10, "10"},
        {0x23, "23"}, {0x59, "59"}, {0x99, "99"}, {0x0A, ":"},  {0x0B, ";"},
        {0x0C, "<"},  {0x0D, "="},  {0x0E, ">"},  {0x0F, "?"},  {0x5A, "5:"},
        {0x1F, "1?"}, {0xA0, ":0"}, {0xFF, "??"}, {0xB3, ";3"},
    };
    for (const auto& r : rows) EXPECT_EQ(bcdToText(r.b), r.text) << int(r.b);
}

// Leading zeros are skipped first, then at most two digits are taken: "0123" gives 0x12, and a
// lone "7" lands in the low nibble.
TEST(TextFormat, StrToBcdTakesTheFirstTwoSignificantDigits) {
    const struct {
        const char* text;
        std::uint8_t b;
    } rows[] = {
        {"", 0x00},      {"0", 0x00},
        {"00", 0x00},    {"000", 0x00},
        {"7", 0x07},     {"07", 0x07},
        {"007", 0x07},   {"23", 0x23},
        {"59", 0x59},    {"123", 0x12},
        {"0123", 0x12},  {"10", 0x10},
        {"99999", 0x99}, {"0000000000000000001", 0x01},
    };
    for (const auto& r : rows) EXPECT_EQ(textToBcd(r.text), r.b) << r.text;
}

TEST(TextFormat, StrToBcdRefusesOtherCharactersWithTheBcdMessage) {
    // The whole text is checked, so "12:" is refused although its first two digits would do. The
    // last entry is a full-width zero, a digit to the eye but not an ASCII one.
    for (const char* bad : {" 5", "5 ", "+5", "a", "1a", "12:", "０"}) {
        try {
            textToBcd(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(bad) + " is not a valid BCD value");
        }
    }
}

TEST(TextFormat, TimeBytesRoundTripThroughTheirTexts) {
    for (int tens = 0; tens <= 9; ++tens)
        for (int units = 0; units <= 9; ++units) {
            // Only nibbles 0 to 9 are tried, as in 5 and 9 giving 0x59; larger ones turn into
            // characters that textToBcd refuses.
            auto b = static_cast<std::uint8_t>(tens << 4 | units);
            EXPECT_EQ(textToBcd(bcdToText(b)), b);
        }
}
