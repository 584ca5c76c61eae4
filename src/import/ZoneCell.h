#pragma once
// The zones a timer plays to, as a table writes them: "1、2、3", "1-4", "分区1,分区3", "全部",
// "无", and the lists' marks "1-2- - - - ".

#include <cstdint>
#include <string>
#include <string_view>

#include "import/Parsed.h"

// The machine's six zones, those the editor offers: the zone mask of unit 0, bit 0 zone 1.
constexpr int ImportZones = 6;

// Refused: a zone outside 1..6, a range backwards, text that names no zone.
Parsed<std::uint16_t> parseZoneCell(std::string_view cell);

// Zones 1 to 6 of the mask as a cell that parseZoneCell reads back: "1,2,3", "全部" for all six,
// "无" for none.
std::string zoneCellText(std::uint16_t zones);
