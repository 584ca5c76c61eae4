// timer-file: the headless timer-file tool.
#include <ctime>
#include <iostream>
#include <string>

#include "Version.h"
#include "platform/ProcessText.h"
#include "tool/PdfOutput.h"
#include "tool/Tool.h"

namespace {

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // The two platform calls take their arguments in opposite order.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // Four digits of year, two dashes and two digits each for month and day make 10 characters,
    // which fit with the terminating zero.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // Lives until main returns, so it is in place for all that runTool writes.
    const Utf8StandardStreams streams;
    const ToolContext context{ProjectVersion,
                              today(),
                              weekSheetPdfWriter(),
                              &realSystemCalls(),
                              static_cast<std::int64_t>(std::time(nullptr)),
                              yearPagePdfWriter()};
    return runTool(commandLineWords(argc, argv), std::cout, std::cerr, context);
}
