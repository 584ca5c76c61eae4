#pragma once
// A list of numbers as the user types it into one box: "10,10,20,10" or, where ranges are
// allowed, "6,8,10-12". Each number is checked as a number box checks its text.

#include <string>
#include <vector>

// One number (first == last) or a range from first to last as typed.
struct NumberItem {
    int first = 0;
    int last = 0;
};

struct NumberList {
    std::vector<NumberItem> items;
    // 0 when every item passed, else checkNumber's NotDigits or outOfRange for the first that
    // did not; numberCheckMessage says it.
    int check = 0;
};

// Items are separated by ASCII or full-width commas or by "、", with blanks around them
// allowed; an empty text or an empty item is NotDigits, as an empty box is.
NumberList parseNumberList(const std::string& text, int low, int high, bool rangesAllowed);
// The numbers of the items, ranges expanded, in the order typed, each once.
std::vector<int> listedNumbers(const NumberList& list);
