// Arbitrary text through the number checks and conversions that the editor's boxes use.
// Byte 0 picks the bounds: below 0x80 one of the editor's ranges, else the next eight bytes
// give any two ints. The rest is the text.
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "platform/Convert.h"
#include "platform/NumberCheck.h"
#include "platform/TextFormat.h"

namespace {

struct Bounds {
    int low, high;
};
constexpr Bounds EditorBounds[] = {{0, 23}, {0, 59}, {0, 999}, {1, 999},
                                   {0, 3},  {0, 99}, {1, 99},  {1, 8}};

bool allDigits(const std::string& s) {
    return s.find_first_not_of("0123456789") == std::string::npos;
}

std::string significant(const std::string& digits) {
    std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "" : digits.substr(first);
}

// Compares two digit strings without leading zeros by value.
int compareDecimal(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// checkNumber by comparing decimal texts, so that no conversion can overflow.
int expectedCheck(const std::string& text, int low, int high) {
    if (text.empty() || !allDigits(text)) return -1;
    std::string v = significant(text);
    if (high < 0) return -2;
    if (compareDecimal(v, significant(std::to_string(high))) > 0) return -2;
    if (low > 0 && compareDecimal(v, std::to_string(low)) < 0) return -2;
    return v.empty() ? 0 : std::stoi(v);
}

// Whether parseInt must accept the text: blanks, an optional sign, digits, within int.
bool integerText(const std::string& s, long long& value) {
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    bool negative = s[i] == '-';
    if (s[i] == '+' || s[i] == '-') ++i;
    std::string digits = s.substr(i);
    if (digits.empty() || !allDigits(digits)) return false;
    std::string v = significant(digits);
    if (compareDecimal(v, negative ? "2147483648" : "2147483647") > 0) return false;
    value = v.empty() ? 0 : std::stoll(v);
    if (negative) value = -value;
    return true;
}

void checkNumberCheck(const std::string& text, int low, int high) {
    int r = checkNumber(text, low, high);
    FUZZ_CHECK(r == expectedCheck(text, low, high));
    FUZZ_CHECK(r == -1 || r == -2 || (r >= low && r <= high));
    if (r >= 0) FUZZ_CHECK(parseInt(text) == r);
}

void checkStrToInt(const std::string& text) {
    long long expected = 0;
    bool valid = integerText(text, expected);
    try {
        int v = parseInt(text);
        FUZZ_CHECK(valid && v == expected);
    } catch (const ConversionError& e) {
        FUZZ_CHECK(!valid);
        // what() ends at the first NUL of the text.
        FUZZ_CHECK(std::strcmp(e.what(), ("'" + text + "' is not a valid integer value").c_str()) ==
                   0);
    }
}

// The go-to box looks at the first nine bytes of the answer only.
void checkGoTo(const std::string& answer) {
    std::string cut = answer.substr(0, 9);
    int r = checkNumber(cut, 1, 99);
    FUZZ_CHECK(r == -1 || r == -2 || (r >= 1 && r <= 99));
    FUZZ_CHECK(r == expectedCheck(cut, 1, 99));
    // Nine digits always fit an int.
    if (!cut.empty() && allDigits(cut)) FUZZ_CHECK(parseInt(cut) == std::stoi(cut));
}

void checkBcd(const std::string& text) {
    bool digitsOnly = allDigits(text);
    std::string v = significant(text);
    bool mustAccept = digitsOnly && v.size() <= 64;
    bool mustRefuse = text.find_first_not_of("0123456789-.,") != std::string::npos;
    std::uint8_t b;
    try {
        b = textToBcd(text);
    } catch (const ConversionError& e) {
        FUZZ_CHECK(!mustAccept);
        FUZZ_CHECK(std::strcmp(e.what(), (text + " is not a valid BCD value").c_str()) == 0);
        return;
    }
    FUZZ_CHECK(!mustRefuse);
    if (!digitsOnly) return;
    // The first two significant digits, a single one in the low nibble.
    std::uint8_t expected = v.empty()       ? 0
                            : v.size() == 1 ? v[0] - '0'
                                            : ((v[0] - '0') << 4) | (v[1] - '0');
    FUZZ_CHECK(b == expected);
    FUZZ_CHECK(formatBcd(parseBcd(text)) == (v.empty() ? "0" : v));
    if (text.size() == 2) FUZZ_CHECK(bcdToText(b) == text);
    if (text.size() == 1) FUZZ_CHECK(bcdToText(b) == "0" + text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Bounds bounds = EditorBounds[data[0] % std::size(EditorBounds)];
    std::size_t from = 1;
    if (data[0] >= 0x80 && size >= 9) {
        std::memcpy(&bounds.low, data + 1, 4);
        std::memcpy(&bounds.high, data + 5, 4);
        from = 9;
    }
    std::string text(reinterpret_cast<const char*>(data) + from, size - from);
    checkNumberCheck(text, bounds.low, bounds.high);
    checkStrToInt(text);
    checkGoTo(text);
    checkBcd(text);
    return 0;
}
