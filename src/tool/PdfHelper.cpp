// timer-file-pdf: draws the week sheet or the year plan's page that timer-file hands it on
// standard input and writes the PDF on standard output; status 1 when the input is neither or
// the drawing failed.
// Its platform is always its own: a PDF needs no display, and a platform named for the desktop
// (wayland, or xcb where no X server answers) would end it before it drew a page. On Windows
// that is the one deployed beside it, elsewhere the offscreen one.
#include <QByteArray>
#include <QGuiApplication>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "print/WeekSheetPainter.h"
#include "print/YearCalendarPainter.h"
#include "tool/SheetSource.h"

namespace {

// Qt's warnings (no runtime folder, a painter that could not begin) are not for the user:
// timer-file says itself what failed.
void dropQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const std::string input{std::istreambuf_iterator<char>(std::cin), {}};
    const std::optional<SheetSource> source = decodeSheetSource(input);
    const std::optional<YearPageSource> yearPage =
        source ? std::nullopt : decodeYearPageSource(input);
    if (!source && !yearPage) return 1;
#ifdef _WIN32
    qputenv("QT_QPA_PLATFORM", "windows");
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    qInstallMessageHandler(dropQtMessage);
    QGuiApplication app(argc, argv);
    QByteArray pdf;
    const bool drawn = source ? weekSheetPdf(buildWeekSheet(*source), pdf)
                              : yearPagePdf(buildYearPage(*yearPage), pdf);
    if (!drawn) return 1;
    const auto size = static_cast<std::size_t>(pdf.size());
    return std::fwrite(pdf.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0 ? 0
                                                                                             : 1;
}
