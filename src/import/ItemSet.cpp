/*
 * Reads two notations for sets of numbered items into bit masks. parseItemSet takes free lists and
 * ranges off the front of the text, leaving it to the caller's reader what an item is, while
 * parseMarks expects every item at its fixed position.
 */
#include "import/ItemSet.h"

#include <string>

#include "import/CellText.h"

namespace {

constexpr std::string_view RangeWords[] = {"至", "到", "-", "~"};
constexpr std::string_view Separators[] = {"、", ",", ";", "/", " ", "和", "及"};

// Needs 1 <= first and last <= 32, as the shift is undefined outside that. Items 2 to 4 give
// binary 1110.
std::uint32_t rangeBits(int first, int last) {
    std::uint32_t bits = 0;
    for (int n = first; n <= last; ++n) bits |= 1u << (n - 1);
    return bits;
}

}  // namespace

ItemSet parseItemSet(std::string_view text, ItemReader readItem) {
    ItemSet set;
    bool any = false;
    while (!text.empty()) {
        if (takeAnyPrefix(text, Separators)) continue;
        // A failed read takes nothing, so the offending text can still be examined: a leading "-"
        // is an open range, other text is not an item. On an error, bits may already hold earlier
        // items, so callers must check error first.
        const std::optional<int> first = readItem(text);
        if (!first) {
            set.error =
                takeAnyPrefix(text, RangeWords) ? ItemSetError::OpenRange : ItemSetError::NotAnItem;
            return set;
        }
        any = true;
        int last = *first;
        if (takeAnyPrefix(text, RangeWords)) {
            const std::optional<int> end = readItem(text);
            if (!end) {
                set.error = text.empty() || takeAnyPrefix(text, Separators)
                                ? ItemSetError::OpenRange
                                : ItemSetError::NotAnItem;
                return set;
            }
            // Equal ends are accepted: "3-3" is item 3 alone.
            if (*end < *first) {
                set.error = ItemSetError::Reversed;
                return set;
            }
            last = *end;
        }
        set.bits |= rangeBits(*first, last);
    }
    if (!any) set.error = ItemSetError::NothingNamed;
    return set;
}

std::optional<std::uint32_t> parseMarks(std::string_view text, int items) {
    // Put back the blanks that trimming takes from either end: a first item absent, the last.
    std::string marks = normalizedCell(text);
    // With 7 items, "-2-3-4-5-6-" becomes " -2-3-4-5-6- ", where positions 1 and 7 are blank, and
    // gives bits 2 to 6, that is 62.
    if (marks.starts_with('-')) marks = ' ' + marks;
    if (marks.ends_with('-')) marks += ' ';
    std::string_view rest = marks;
    std::uint32_t bits = 0;
    for (int item = 1; item <= items; ++item) {
        if (item > 1 && !takePrefix(rest, "-")) return std::nullopt;
        // A single digit is built here, so items must not exceed 9.
        const std::string mark = item == 7 ? "日" : std::string(1, static_cast<char>('0' + item));
        if (takePrefix(rest, mark))
            bits |= 1u << (item - 1);
        else if (!takePrefix(rest, " "))
            return std::nullopt;
    }
    if (!rest.empty()) return std::nullopt;
    return bits;
}
