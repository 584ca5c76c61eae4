/*
 * Pins down which texts parseInt and parseBcd accept, the values they produce, and the
 * ConversionError they throw for the rest.
 */
#include "platform/Convert.h"

#include <gtest/gtest.h>

TEST(Convert, StrToIntAcceptsDecimalIntegers) {
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit a
    // 32-bit int.
    const struct {
        const char* text;
        int value;
    } rows[] = {
        {"0", 0},
        {"5", 5},
        {"0005", 5},
        {"-1", -1},
        {"+5", 5},
        {" 5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"000000000000000000000042", 42},
    };
    for (const auto& r : rows) EXPECT_EQ(parseInt(r.text), r.value) << r.text;
}

TEST(Convert, StrToIntRefusesWithTheIntegerMessage) {
    // A leading blank is accepted above, but a trailing one is refused; both range cases lie just
    // one past the int limits.
    for (const char* bad : {"", " ", "-", "5 ", "abc", "1e3", "2147483648", "-2147483649",
                            "99999999999999999999999", "0x10", "１"}) {
        try {
            parseInt(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
}

TEST(Convert, BcdKeepsDigitsSignAndPlaces) {
    // Leading zeros are dropped and the trailing one stays, leaving 1250: four digits packed two
    // per byte, with 0x80 for the minus sign and 2 for the decimal places.
    Bcd b = parseBcd("-0012.50");
    EXPECT_EQ(b.precision, 4);
    EXPECT_EQ(b.digits[0], 0x12);
    EXPECT_EQ(b.digits[1], 0x50);
    EXPECT_EQ(b.signAndPlaces, 0x80 | 2);
    EXPECT_EQ(parseBcd("1,000").precision, 4);
    EXPECT_EQ(formatBcd(parseBcd("1,000")), "1000");
    EXPECT_EQ(formatBcd(parseBcd("")), "0");
    EXPECT_THROW(parseBcd("1-2"), ConversionError);
    EXPECT_THROW(parseBcd("1.2.3"), ConversionError);
    EXPECT_THROW(parseBcd(std::string(70, '9')), ConversionError);
}
