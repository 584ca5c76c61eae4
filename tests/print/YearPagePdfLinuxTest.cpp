// The year plan as a one-page PDF, read back with poppler's tools through a shell.
#include <gtest/gtest.h>

#include <QByteArray>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>

#include "TempDir.h"
#include "print/YearCalendarPainter.h"

namespace {

// Builds a year plan, writes it as a PDF and searches what poppler's tools read back from it. The
// sample page goes through yearPagePdf into bytes, the bytes into a file in a temporary folder,
// and shell commands on that file return their output as text. The test first asks the shell for
// the tools and stops if that fails.
Date on(const char* text) {
    return *readDate(text).date;
}

std::string output(const std::string& command) {
    std::string text;
    // pclose runs on every return once the pipe is open; a null pipe is not closed.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return text;
    std::array<char, 4096> buffer;
    // fread gives 0 at the end, and a shorter last block is appended by its length, as the buffer
    // has no terminator.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        text.append(buffer.data(), n);
    return text;
}

YearPage samplePage() {
    YearPage page;
    page.title = "年度安排：tltiming.mtf";
    page.made = "2027-06-09";
    page.first = {2027, 2};
    for (std::optional<Date> d = on("2027-02-01"); d && *d <= on("2028-01-31"); d = d->plus(1)) {
        YearDay day;
        day.date = *d;
        day.program = *d >= on("2027-06-21") && *d <= on("2027-06-25") ? 2 : 1;
        page.days.push_back(day);
    }
    page.legend = {{1, "程序 1（上课周）"}, {2, "程序 2（考试周）"}, {0, "静音（程序 8）"}};
    // Days run from 10 to 29 and then start again, so they keep two digits: k = 29 gives
    // 2027-06-19, program 6, change 30.
    for (int k = 0; k < 30; ++k)
        page.changes.push_back("2027-06-" + std::to_string(10 + k % 20) + " 起：程序 " +
                               std::to_string(k % 8 + 1) + " 第 " + std::to_string(k + 1) +
                               " 次更换（在 2027-06-18 星期五 换好U盘）");
    page.warnings = {
        "单日 2027-10-09 星期六（调休上课）：U盘上需要一个星期六与程序 1 的星期五相同的程序"};
    return page;
}

// One A4 page across, whatever it holds: its title, every month, the legend's names, every
// change and what the plan lacks.
TEST(YearPagePdfTest, ThePlanIsOnePageAcrossWithEveryChange) {
    ASSERT_EQ(std::system("command -v pdftotext pdfinfo >/dev/null"), 0)
        << "poppler-utils is needed to read the PDF back";
    QByteArray pdf;
    ASSERT_TRUE(yearPagePdf(samplePage(), pdf));
    TempDir temp("year-page");
    const std::string path = temp.file("page.pdf");
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // pdfinfo opens it.
    std::ofstream(path, std::ios::binary).write(pdf.constData(), pdf.size());

    const std::string info = output("pdfinfo '" + path + "'");
    // The line break after the 1 keeps 10 or more pages from matching.
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       842 x 595 pts (A4)"), std::string::npos) << info;
    const std::string text = output("pdftotext -layout '" + path + "' -");
    for (const char* expected :
         {"年度安排：tltiming.mtf", "2027年2月 至 2028年1月，制表 2027-06-09", "2027年2月",
          "2028年1月", "程序 2（考试周）", "静音（程序 8）", "更换U盘：", "第 1 次更换",
          "第 30 次更换", "U盘上需要一个星期六与程序 1 的星期五相同的程序"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

}  // namespace
