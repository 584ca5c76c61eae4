/*
 * Tests how typed text becomes a list of numbers. parseNumberList() yields items and a check code,
 * and listedNumbers() flattens the items into single numbers without repeats.
 */
#include "edits/NumberList.h"

#include <gtest/gtest.h>

#include "platform/NumberCheck.h"

namespace {

TEST(NumberList, ReadsNumbersAndRangesAsTyped) {
    const struct {
        const char* text;
        bool ranges;
        std::vector<int> numbers;
        int check;
    } cases[] = {
        {"10,10,20,10,10,60,10,10", false, {10, 20, 60}, 0},
        {"10", false, {10}, 0},
        {" 5 ，7、 9 ", false, {5, 7, 9}, 0},
        {"6,8,10-12", true, {6, 8, 10, 11, 12}, 0},
        {"12-10", true, {12, 11, 10}, 0},
        {"007", false, {7}, 0},
        {"", false, {}, NotDigits},
        {"10,,20", false, {}, NotDigits},
        {"10,20,", false, {}, NotDigits},
        {"10-12", false, {}, NotDigits},
        {"1-", true, {}, NotDigits},
        {"+5", false, {}, NotDigits},
        {"a", true, {}, NotDigits},
        {"10,100", false, {}, outOfRange},
        {"5-100", true, {}, outOfRange},
        {"99999999999999", false, {}, outOfRange},
    };
    // A repeat keeps its first place, so 10,10,20,10,10,60 gives 10, 20, 60, and a range typed
    // backwards counts down. One bad item empties the whole result: 10,100 doesn't even keep the
    // 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const NumberList list = parseNumberList(c.text, 0, 99, c.ranges);
        EXPECT_EQ(list.check, c.check);
        EXPECT_EQ(listedNumbers(list), c.numbers);
    }
}

// Repeated values stay in the list, which the series needs for its breaks.
TEST(NumberList, KeepsEveryItem) {
    const NumberList breaks = parseNumberList("10,10,20", 0, 99, false);
    ASSERT_EQ(breaks.items.size(), 3u);
    EXPECT_EQ(breaks.items[1].first, 10);
    EXPECT_EQ(breaks.items[2].first, 20);
    // A range stays one item with its two ends; listedNumbers() is what spells it out.
    const NumberList tracks = parseNumberList("5-120", 0, 999, true);
    ASSERT_EQ(tracks.items.size(), 1u);
    EXPECT_EQ(tracks.items[0].first, 5);
    EXPECT_EQ(tracks.items[0].last, 120);
}

}  // namespace
