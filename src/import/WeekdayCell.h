#pragma once
// Weekdays as timetables write them: "一至五", "周一、三", "星期一至星期五", "1-5", "1,3,5",
// "每天", "工作日", "周末", and the lists' marks "1-2-3-4-5- - ".

#include <cstdint>
#include <string>
#include <string_view>

#include "import/Parsed.h"

// The weekday bits of a timer: bit 0 Monday .. bit 6 Sunday; 7 and "日", "天" are Sunday.
// Refused: a day that is none ("星期八", "0"), a range backwards ("五至一"), no day at all.
Parsed<std::uint8_t> parseWeekdayCell(std::string_view cell);

// The days as a cell that parseWeekdayCell reads back: "一至五", "每天", or the
// days' numbers, "1,3,6,7" (Sunday 7); "" for none.
std::string weekdayCellText(std::uint8_t days);
