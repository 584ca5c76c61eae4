#include "analysis/InlineVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Small = InlineVector<int, 2>;

std::vector<int> contents(const Small& v) {
    return {v.begin(), v.end()};
}

Small counting(int n) {
    Small v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
}

// Within the inline room and beyond it, copies and moves keep every element, and the source of
// a move is left empty but usable.
TEST(InlineVector, KeepsItsElementsThroughGrowthCopiesAndMoves) {
    for (int n : {0, 1, 2, 3, 9}) {
        SCOPED_TRACE(n);
        std::vector<int> expected(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) expected[static_cast<std::size_t>(i)] = i;
        Small v = counting(n);
        EXPECT_EQ(contents(v), expected);
        EXPECT_EQ(v.size(), static_cast<std::size_t>(n));

        const Small copy = v;
        Small assigned = counting(5);
        assigned = v;
        EXPECT_EQ(contents(copy), expected);
        EXPECT_EQ(contents(assigned), expected);

        Small moved = std::move(v);
        EXPECT_EQ(contents(moved), expected);
        EXPECT_TRUE(v.empty());  // NOLINT(bugprone-use-after-move): the state after a move
        v.push_back(7);
        EXPECT_EQ(contents(v), std::vector<int>{7});
        Small target = counting(4);
        target = std::move(moved);
        EXPECT_EQ(contents(target), expected);
        moved.clear();
        EXPECT_TRUE(moved.empty());

        // A copy owns its elements: changing one leaves the other as it was.
        Small changed = copy;
        std::reverse(changed.begin(), changed.end());
        EXPECT_EQ(contents(copy), expected);
    }
}

}  // namespace
