#include "TextFormat.h"

#include "Convert.h"

namespace {

std::string padded(int n, std::size_t width) {
    std::string text = IntToStr(n);
    if (n >= 0 && text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

}  // namespace

std::string MyIntToStr2(int n) {
    return padded(n, 2);
}

std::string MyIntToStr3(int n) {
    return padded(n, 3);
}

std::string MyBcdToStr(std::uint8_t b) {
    TBcd bcd;
    bcd.Precision = 2;
    bcd.Fraction[0] = b;
    std::string text = BcdToStr(bcd);
    return b < 0x0A ? "0" + text : text;
}

std::uint8_t MyStrToBcd(const std::string& s) {
    TBcd bcd = StrToBcd(s);
    if (bcd.Precision == 1) return bcd.Fraction[0] >> 4;
    return bcd.Fraction[0];
}
