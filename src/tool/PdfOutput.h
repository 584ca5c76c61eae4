#pragma once
// How the program writes the week sheet as PDF: the helper program timer-file-pdf draws it, so
// that the tool itself loads no graphics library, and a failure there ends only the helper.
// Where no helper was installed (a build without QtGui), the writer says so.

#include "tool/Tool.h"

PdfWriter weekSheetPdfWriter();
YearPagePdfWriter yearPagePdfWriter();
