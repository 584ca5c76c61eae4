#pragma once
// The module that prints the week sheet: a print preview from which the user prints it, with
// Qt's print support, which the program loads with the module when the user first prints.

#include "analysis/WeekSheet.h"

class QWidget;

using PrintSheetFunction = void (*)(QWidget* parent, const WeekSheet& sheet);
// The name the module gives its PrintSheetFunction.
inline constexpr const char* PrintSheetSymbol = "printWeekSheetInPreview";
