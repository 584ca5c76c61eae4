#pragma once
// The digit-string check of the editor's number boxes and of the go-to answer.

#include <string>

// The number the text spells when it is made of the digits 0..9 only and lies within
// low..high; -1 for an empty text or any other character; -2 for a number outside the range,
// however many digits it has.
int NumberCheck(const std::string& text, int low, int high);
