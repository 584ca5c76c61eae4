#include "Convert.h"

#include <climits>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void invalidInteger(const std::string& s) {
    throw EConvertError("'" + s + "' is not a valid integer value");
}

[[noreturn]] void invalidBcd(const std::string& s) {
    throw EConvertError(s + " is not a valid BCD value");
}

std::uint8_t nibble(const TBcd& b, int i) {
    std::uint8_t byte = b.Fraction[i / 2];
    return (i % 2 == 0) ? byte >> 4 : byte & 0x0F;
}

}  // namespace

std::string IntToStr(long long Value) {
    return std::to_string(Value);
}

int StrToInt(const std::string& S) {
    std::size_t i = 0;
    while (i < S.size() && S[i] == ' ') ++i;
    bool negative = false;
    if (i < S.size() && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';
    if (i == S.size()) invalidInteger(S);
    long long value = 0;
    for (; i < S.size(); ++i) {
        if (!isDigit(S[i])) invalidInteger(S);
        value = value * 10 + (S[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) invalidInteger(S);
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) invalidInteger(S);
    return static_cast<int>(value);
}

TBcd StrToBcd(const std::string& S) {
    TBcd bcd;
    std::string digits;
    int places = -1;
    bool negative = false;
    for (std::size_t i = 0; i < S.size(); ++i) {
        char c = S[i];
        if (isDigit(c)) {
            if (digits.empty() && c == '0' && places < 0) continue;
            if (places >= 0) ++places;
            digits += c;
        } else if (c == '-' && i == 0) {
            negative = true;
        } else if (c == '.' && places < 0) {
            places = 0;
        } else if (c == ',' && places < 0) {
            continue;
        } else {
            invalidBcd(S);
        }
    }
    if (digits.size() > 64 || places > 63) invalidBcd(S);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        auto d = static_cast<std::uint8_t>(digits[i] - '0');
        bcd.Fraction[i / 2] |= (i % 2 == 0) ? d << 4 : d;
    }
    bcd.Precision = static_cast<std::uint8_t>(digits.size());
    bcd.SignSpecialPlaces =
        static_cast<std::uint8_t>((negative ? 0x80 : 0) | (places > 0 ? places : 0));
    return bcd;
}

std::string BcdToStr(const TBcd& Bcd) {
    std::string text;
    int precision = Bcd.Precision > 64 ? 64 : Bcd.Precision;
    for (int i = 0; i < precision; ++i) {
        std::uint8_t d = nibble(Bcd, i);
        if (text.empty() && d == 0) continue;
        text += static_cast<char>('0' + d);
    }
    return text.empty() ? "0" : text;
}
