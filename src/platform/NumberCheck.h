#pragma once
// The digit-string check of the editor's number boxes and of the go-to answer.

#include <string>

constexpr int NotDigits = -1;
constexpr int outOfRange = -2;

// The number the text spells when it is made of the digits 0..9 only and lies within
// low..high; NotDigits for an empty text or any other character; outOfRange for a number
// outside the range, however many digits it has.
int checkNumber(const std::string& text, int low, int high);

// What a refused box says for checkNumber's NotDigits or outOfRange: "输入的字符错误,请重新输入。"
// or "输入的数值超出范围 (0-23),请重新输入。".
std::string numberCheckMessage(int result, int low, int high);
