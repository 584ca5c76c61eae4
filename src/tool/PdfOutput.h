#pragma once
// How the program writes the week sheet as PDF: with QtGui's painter where the build has QtGui,
// and where it has not, a writer that says so.

#include "tool/Tool.h"

// argv goes to Qt's application object, which is made only when a PDF is asked for.
PdfWriter weekSheetPdfWriter(char** argv);
