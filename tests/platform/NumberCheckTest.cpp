/*
 * Runs checkNumber over a table of texts and ranges. Empty text or any character other than a
 * digit gives -1, digits whose value lies outside low..high give -2, and the rest give their
 * value. Leading zeros never count against a text, and a value too large for int is still -2.
 */
#include "platform/NumberCheck.h"

#include <gtest/gtest.h>

TEST(checkNumber, ResultsForEachKindOfText) {
    const struct {
        const char* text;
        int low, high, result;
    } rows[] = {
        {"", 0, 23, -1},
        {" 5", 0, 99, -1},
        {"5 ", 0, 99, -1},
        {"+5", 0, 99, -1},
        {"-1", 0, 99, -1},
        {"abc", 1, 99, -1},
        {"0", 0, 23, 0},
        {"23", 0, 23, 23},
        {"24", 0, 23, -2},
        {"0007", 0, 999, 7},
        {"1000", 0, 999, -2},
        {"0", 1, 99, -2},
        {"000000000", 1, 99, -2},
        {"000000005", 1, 99, 5},
        {"100", 1, 99, -2},
        {"2147483647", 0, 2147483647, 2147483647},
        {"2147483648", 0, 999, -2},
        {"99999999999999999999999999", 0, 59, -2},
        {"0000000000000000000000000003", 0, 3, 3},
    };
    for (const auto& r : rows)
        EXPECT_EQ(checkNumber(r.text, r.low, r.high), r.result)
            << "'" << r.text << "' in " << r.low << ".." << r.high;
}
