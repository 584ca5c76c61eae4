/*
 * Turns a zone cell into a mask of six zones, and a mask back into a cell. Reading tries the
 * lists' marks on the untouched cell first, then the words for all zones and for none, then an
 * item set of digits read by readZone. Unlike a weekday cell, an answer of nothing is accepted
 * here when it is written out, as marks or as a word.
 */
#include "import/ZoneCell.h"

#include <string>

#include "import/CellText.h"
#include "import/ItemSet.h"

namespace {

// Six low bits, 0x3F.
constexpr std::uint16_t AllZones = (1u << ImportZones) - 1;

constexpr std::string_view AllWords[] = {"全部", "全区", "所有", "全部分区", "所有分区", "全"};
constexpr std::string_view NoneWords[] = {"无", "没有", "不播"};
constexpr std::string_view ZoneWords[] = {"分区", "区"};

// Each digit is a zone of its own: "123" is zones 1, 2 and 3. Zones above six are read, so
// that the refusal can name them.
std::optional<int> readZone(std::string_view& text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const int zone = text.front() - '0';
    text.remove_prefix(1);
    // "0" reads as 10, so it lands outside the six zones and gets the refusal that names them, not
    // the one for text that is no zone.
    return zone == 0 ? 10 : zone;
}

}  // namespace

Parsed<std::uint16_t> parseZoneCell(std::string_view cell) {
    // A mask of 0 passes: marks with each place left out mean no zones.
    if (const auto marks = parseMarks(cell, ImportZones))
        return Parsed<std::uint16_t>::of(static_cast<std::uint16_t>(*marks));
    std::string text = withoutBlanks(normalizedCell(cell));
    for (std::string_view word : AllWords)
        if (text == word) return Parsed<std::uint16_t>::of(AllZones);
    for (std::string_view word : NoneWords)
        if (text == word) return Parsed<std::uint16_t>::of(0);
    // "分区" must go before "区", or "分区1" would keep a stray "分" that readZone cannot read.
    for (std::string_view word : ZoneWords) text = withoutWord(text, word);
    const ItemSet set = parseItemSet(text, readZone);
    switch (set.error) {
        case ItemSetError::None:
            // "1,7" sets bits 0 and 6, 0x41; bit 6 lies outside 0x3F, so the whole cell is refused
            // and zone 1 is not kept alone.
            if (set.bits & ~std::uint32_t{AllZones})
                return Parsed<std::uint16_t>::refused(quotedCell(cell) + "：只有分区 1 至 6");
            return Parsed<std::uint16_t>::of(static_cast<std::uint16_t>(set.bits));
        case ItemSetError::Reversed:
            return Parsed<std::uint16_t>::refused(quotedCell(cell) + "的范围前后颠倒");
        case ItemSetError::NothingNamed:
            return Parsed<std::uint16_t>::refused("没有分区");
        default:
            return Parsed<std::uint16_t>::refused(quotedCell(cell) + "不是分区");
    }
}

std::string zoneCellText(std::uint16_t zones) {
    // Bits above the six are ignored, here and in the loop, so a mask holding only higher bits
    // gives "无".
    if ((zones & AllZones) == AllZones) return "全部";
    std::string text;
    for (int zone = 0; zone < ImportZones; ++zone)
        if (zones & (1u << zone)) text += (text.empty() ? "" : ",") + std::to_string(zone + 1);
    return text.empty() ? "无" : text;
}
