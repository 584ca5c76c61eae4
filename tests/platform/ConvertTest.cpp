#include "Convert.h"

#include <gtest/gtest.h>

TEST(Convert, StrToIntAcceptsDecimalIntegers) {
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
    for (const auto& r : rows) EXPECT_EQ(StrToInt(r.text), r.value) << r.text;
}

TEST(Convert, StrToIntRefusesWithTheIntegerMessage) {
    for (const char* bad : {"", " ", "-", "5 ", "abc", "1e3", "2147483648", "-2147483649",
                            "99999999999999999999999", "0x10", "１"}) {
        try {
            StrToInt(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
}

TEST(Convert, BcdKeepsDigitsSignAndPlaces) {
    TBcd b = StrToBcd("-0012.50");
    EXPECT_EQ(b.Precision, 4);
    EXPECT_EQ(b.Fraction[0], 0x12);
    EXPECT_EQ(b.Fraction[1], 0x50);
    EXPECT_EQ(b.SignSpecialPlaces, 0x80 | 2);
    EXPECT_EQ(StrToBcd("1,000").Precision, 4);
    EXPECT_EQ(BcdToStr(StrToBcd("1,000")), "1000");
    EXPECT_EQ(BcdToStr(StrToBcd("")), "0");
    EXPECT_THROW(StrToBcd("1-2"), EConvertError);
    EXPECT_THROW(StrToBcd("1.2.3"), EConvertError);
    EXPECT_THROW(StrToBcd(std::string(70, '9')), EConvertError);
}
