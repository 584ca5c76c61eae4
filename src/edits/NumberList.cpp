/*
 * Turns typed text into checked number items, and items into plain numbers. parseNumberList cuts
 * the text at separators, trims the pieces, splits a range at its dash and checks both ends; the
 * first failure discards the items gathered so far and returns just its code. For a failed list
 * listedNumbers therefore gives nothing.
 */
#include "edits/NumberList.h"

#include <algorithm>

#include "platform/NumberCheck.h"

namespace {

const char* const Separators[] = {",", "，", "、"};

std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The text cut at every separator.
std::vector<std::string> pieces(const std::string& text) {
    // Starting with one empty piece makes an empty text yield an empty item, which then goes
    // through the number check like any other.
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < text.size();) {
        // Compares whole byte sequences, since the full-width separators take several bytes in
        // UTF-8.
        const auto separator = std::find_if(
            std::begin(Separators), std::end(Separators),
            [&](const char* s) { return text.compare(i, std::string(s).size(), s) == 0; });
        if (separator == std::end(Separators)) {
            parts.back() += text[i++];
            continue;
        }
        parts.emplace_back();
        i += std::string(*separator).size();
    }
    return parts;
}

}  // namespace

NumberList parseNumberList(const std::string& text, int low, int high, bool rangesAllowed) {
    NumberList list;
    for (const std::string& piece : pieces(text)) {
        const std::string item = trimmed(piece);
        const std::size_t dash = rangesAllowed ? item.find('-') : std::string::npos;
        const std::string firstText = item.substr(0, dash);
        const std::string lastText = dash == std::string::npos ? firstText : item.substr(dash + 1);
        const int first = checkNumber(firstText, low, high);
        const int last = first < 0 ? first : checkNumber(lastText, low, high);
        if (last < 0) return {{}, last};
        list.items.push_back({first, last});
    }
    return list;
}

std::vector<int> listedNumbers(const NumberList& list) {
    std::vector<int> numbers;
    for (const NumberItem& item : list.items) {
        // A range typed backwards counts down: 12-10 gives 12, 11, 10.
        const int step = item.first <= item.last ? 1 : -1;
        for (int n = item.first;; n += step) {
            if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
            if (n == item.last) break;
        }
    }
    return numbers;
}
