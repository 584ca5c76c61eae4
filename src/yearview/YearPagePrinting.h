#pragma once
// The year plan's page printed from a print preview, by the module that prints (loaded on the
// first print, with Qt's print support).

#include "yearplan/YearPage.h"

class QWidget;

using PrintYearPageFunction = void (*)(QWidget* parent, const YearPage& page);
// The name the module gives its PrintYearPageFunction.
inline constexpr const char* PrintYearPageSymbol = "printYearPageInPreview";
