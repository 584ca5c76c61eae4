#pragma once
// 500 rows as a spreadsheet copies them for the import benchmarks: a week of 99 bells, a row
// per bell and day, and a lunch row each day, which cannot be read.

#include <string>

inline std::string pastedRows() {
    constexpr int Bells = 99;
    constexpr const char* Days[] = {"周一", "周二", "周三", "周四", "周五"};
    const auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    std::string text = "星期\t节次\t上课时间\t铃声\t分区\r\n";
    for (const char* day : Days) {
        for (int bell = 1; bell <= Bells; ++bell) {
            const int minutes = 6 * 60 + bell * 8;
            text += std::string(day) + "\t第" + std::to_string(bell) + "节\t" +
                    std::to_string(minutes / 60) + ":" + twoDigits(minutes % 60) + "\t" +
                    std::to_string(bell % 3 + 1) + "\t1、2、3\r\n";
        }
        text += std::string(day) + "\t午休\t\t\t\r\n";
    }
    return text;
}
