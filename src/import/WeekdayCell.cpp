/*
 * Turns a weekday cell into seven day bits, and the bits back into a cell. Reading tries three
 * forms in turn: the lists' marks, then a whole word such as "周末", then an item set whose days
 * readDay takes from the front of the text. The marks are tried on the cell as it came, because
 * the later forms work on text stripped of its blanks, and in the marks a blank holds the place of
 * a day left out.
 */
#include "import/WeekdayCell.h"

#include <string>

#include "import/CellText.h"
#include "import/ItemSet.h"

namespace {

constexpr std::uint8_t EveryDay = 0x7F;
constexpr std::uint8_t WorkingDays = 0x1F;
// Bits 5 and 6, Saturday and Sunday; together with the five bits of WorkingDays they make
// EveryDay.
constexpr std::uint8_t Weekend = 0x60;

struct NamedDays {
    std::string_view word;
    std::uint8_t days;
};

constexpr NamedDays Named[] = {
    {"每天", EveryDay}, {"每日", EveryDay},  {"天天", EveryDay}, {"全周", EveryDay},
    {"全部", EveryDay}, {"每周", EveryDay},  {"整周", EveryDay}, {"工作日", WorkingDays},
    {"周末", Weekend},  {"双休日", Weekend},
};

// Longer words first, so that "星期" is taken whole before "周" could be.
constexpr std::string_view DayWords[] = {"每周", "星期", "礼拜", "周"};

constexpr std::string_view DayNames[] = {"一", "二", "三", "四", "五", "六"};
constexpr std::string_view SundayNames[] = {"日", "天", "七"};

// Gives 1 for Monday to 7 for Sunday. The place in DayNames is one less than the day: "三" stands
// at 2 and gives 3.
std::optional<int> readDay(std::string_view& text) {
    if (const auto day = takeAnyPrefix(text, DayNames)) return static_cast<int>(*day) + 1;
    if (takeAnyPrefix(text, SundayNames)) return 7;
    if (!text.empty() && text.front() >= '1' && text.front() <= '7') {
        const int day = text.front() - '0';
        text.remove_prefix(1);
        return day;
    }
    return std::nullopt;
}

}  // namespace

Parsed<std::uint8_t> parseWeekdayCell(std::string_view cell) {
    if (const auto marks = parseMarks(cell, 7)) {
        // Marks with no day set are refused: a timer read from a cell must name a day.
        if (*marks == 0) return Parsed<std::uint8_t>::refused("没有星期");
        return Parsed<std::uint8_t>::of(static_cast<std::uint8_t>(*marks));
    }
    std::string text = withoutBlanks(normalizedCell(cell));
    for (const NamedDays& named : Named)
        if (text == named.word) return Parsed<std::uint8_t>::of(named.days);
    // Only after the whole words were compared: "每周" alone means every day, but in "每周一" it is a
    // mere prefix and goes.
    for (std::string_view word : DayWords) text = withoutWord(text, word);
    const ItemSet set = parseItemSet(text, readDay);
    switch (set.error) {
        case ItemSetError::None:
            return Parsed<std::uint8_t>::of(static_cast<std::uint8_t>(set.bits));
        case ItemSetError::Reversed:
            return Parsed<std::uint8_t>::refused(quotedCell(cell) +
                                                 "的范围前后颠倒：请从先到的一天写起，如 一至五");
        case ItemSetError::NothingNamed:
            return Parsed<std::uint8_t>::refused("没有星期");
        default:
            return Parsed<std::uint8_t>::refused(quotedCell(cell) + "不是星期几");
    }
}

std::string weekdayCellText(std::uint8_t days) {
    // The eighth bit is no day; dropping it first lets 0xFF come out as "每天".
    days &= 0x7F;
    if (days == 0x1F) return "一至五";
    if (days == 0x7F) return "每天";
    std::string text;
    // Bits 0, 2 and 5 (0x25) give "1,3,6".
    for (int day = 0; day < 7; ++day)
        if (days & (1u << day)) text += (text.empty() ? "" : ",") + std::to_string(day + 1);
    return text;
}
