#pragma once
// Sets of numbered things written as lists and ranges, as weekdays and zones are: "一至五",
// "1、3、5", "1-3,6", "135". What counts as one item is the caller's.

#include <cstdint>
#include <optional>
#include <string_view>

// Takes one item off the front of text and gives its number (1 to 32), or takes nothing.
using ItemReader = std::optional<int> (*)(std::string_view& text);

enum class ItemSetError : std::uint8_t {
    None,
    NotAnItem,     // a character that is neither an item nor a separator
    Reversed,      // a range whose end comes before its start
    OpenRange,     // a range without its start or its end
    NothingNamed,  // no item at all
};

struct ItemSet {
    std::uint32_t bits = 0;  // bit n - 1 for item n
    ItemSetError error = ItemSetError::None;
};

// Items are joined by "至", "到", "-" or "~" into a range, and separated by "、", ",", ";",
// "/", blanks, "和", "及" or nothing at all.
ItemSet parseItemSet(std::string_view text, ItemReader readItem);

// The list's marks of a set (the weekday and zone columns of both lists and the week sheet):
// "1-2-3-4-5- - ", one position per item, blank when absent. Blanks the spreadsheet trimmed
// off either end count as absent items. Nothing when the text is not such marks.
std::optional<std::uint32_t> parseMarks(std::string_view text, int items);
