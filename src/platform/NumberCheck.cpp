/*
 * Turns a text of digits into a number within given bounds, or into a negative code that
 * numberCheckMessage words for the user.
 */
#include "platform/NumberCheck.h"

#include <algorithm>

int checkNumber(const std::string& text, int low, int high) {
    if (text.empty()) return NotDigits;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return NotDigits;
    // Leading zeros do not count as digits of the number: "000000000012" has two significant
    // digits and gives 12.
    std::size_t first = text.find_first_not_of('0');
    // Nothing but zeros is the number 0, which must still lie within the bounds.
    if (first == std::string::npos) return low <= 0 && 0 <= high ? 0 : outOfRange;
    // More than ten significant digits exceed every int bound; no conversion can overflow.
    if (text.size() - first > 10) return outOfRange;
    long long n = std::stoll(text.substr(first));
    if (n < low || n > high) return outOfRange;
    return static_cast<int>(n);
}

// Every result but NotDigits gets the range text, so this is meant for a refused text only.
std::string numberCheckMessage(int result, int low, int high) {
    const std::string reason = result == NotDigits ? "输入的字符错误,"
                                                   : "输入的数值超出范围 (" + std::to_string(low) +
                                                         "-" + std::to_string(high) + "),";
    return reason + "请重新输入。";
}
