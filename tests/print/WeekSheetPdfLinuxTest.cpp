// The week sheet as PDF, written without a display and read back with poppler's tools.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "TempDir.h"
#include "analysis/WeekSheet.h"
#include "platform/TextFormat.h"
#include "print/WeekSheetPainter.h"

namespace {

// The program whose records the helpers fill and the tests analyse. The program the machine runs
// is passed to buildWeekSheet separately and may be another one.
constexpr int Prog = 5;

// Runs a shell command and returns what it wrote to standard output. Its exit status is not looked
// at: a command that fails gives little or no text, which the caller's checks then miss. The
// pointer's deleter closes the pipe on return.
std::string output(const std::string& command) {
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return text;
    std::array<char, 4096> buffer;
    // The buffer has no terminating zero, so exactly the n bytes read are appended. A count of 0
    // ends the loop.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        text.append(buffer.data(), n);
    return text;
}

// Two decimal digits in one byte, as the records store times: 34 becomes 0x34. Meant for values
// from 0 to 99.
std::uint8_t bcd(int v) {
    return static_cast<std::uint8_t>((v / 10) << 4 | v % 10);
}

// Periods: slot n from 00:00 + 14n minutes, for 20 minutes, so every other start falls into
// the period before it; every day, or every day but one that changes with the slot.
Schedule week(int timers, bool daysDiffer = false) {
    Schedule schedule;
    for (int slot = 1; slot <= timers; ++slot) {
        std::uint8_t* r = schedule.record(Prog, slot);
        // Clears the record first, so the fields not set below are zero.
        std::memset(r, 0, RecordSize);
        // Slot 1 runs 00:14–00:34 and slot 2 00:28–00:48. Slot 99 runs 23:06–23:26, so no period
        // reaches midnight; from slot 102 on the end would pass 24:00 and no longer be a valid
        // time.
        const int start = slot * 14, end = start + 20;
        r[Field::Number] = static_cast<std::uint8_t>(slot);
        r[Field::Type] = toByte(TimerType::Tracks);
        r[Field::Modes] = ModeFlag::Period;
        r[Field::StartHour] = bcd(start / 60);
        r[Field::StartMinute] = bcd(start % 60);
        r[Field::EndHour] = bcd(end / 60);
        r[Field::EndMinute] = bcd(end % 60);
        // The remainder is taken before the shift: slot 1 clears bit 1 and gives 0x7D, slot 7
        // clears bit 0. Neighbouring slots thus miss different days, which keeps any two days from
        // reading the same.
        r[Field::WeekDays] = daysDiffer ? static_cast<std::uint8_t>(0x7F & ~(1 << slot % 7)) : 0x7F;
        r[Field::TypeArea] = 1;
        writeWord(r + Field::Zones, 0x3F);
    }
    return schedule;
}

// A school's day: power for the amplifiers, a bell, and a second bell behind the first.
Schedule schoolDay() {
    Schedule schedule;
    // Hours and minutes are passed already in stored form, so 0x17, 0x30 is 17:30. An end hour of
    // 0 means there is no end, and the timer stays a moment.
    const auto put = [&](int slot, TimerType type, std::uint8_t h, std::uint8_t m,
                         std::uint8_t eh = 0, std::uint8_t em = 0) {
        std::uint8_t* r = schedule.record(Prog, slot);
        std::memset(r, 0, RecordSize);
        r[Field::Number] = static_cast<std::uint8_t>(slot);
        r[Field::Type] = toByte(type);
        r[Field::StartHour] = h;
        r[Field::StartMinute] = m;
        if (eh) {
            r[Field::Modes] = ModeFlag::Period;
            r[Field::EndHour] = eh;
            r[Field::EndMinute] = em;
        }
        // The five lowest bits, one for each day from Monday to Friday.
        r[Field::WeekDays] = 0x1F;
        r[Field::Devices] = 0x01;
        r[Field::TypeArea] = 1;
        writeWord(r + Field::Zones, 0x3F);
    };
    put(7, TimerType::Device, 0x07, 0x20, 0x17, 0x30);
    put(8, TimerType::Tracks, 0x08, 0x00);
    // Two bells at the same minute: the sheet is expected to mark the second as skipped and to
    // explain the pair.
    put(9, TimerType::Tracks, 0x08, 0x00);
    return schedule;
}

// A word's box on a page, as poppler finds it.
struct WordBox {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double pageWidth = 0, pageHeight = 0;
};

class WeekSheetPdf : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test itself from running, so missing tools are reported
    // as such instead of as text not found in a PDF.
    void SetUp() override {
        ASSERT_EQ(std::system("command -v pdftotext pdfinfo >/dev/null"), 0)
            << "poppler-utils missing: run scripts/deps.sh";
        ASSERT_FALSE(dir.path().empty());
    }

    std::string write(const WeekSheet& sheet) {
        // Each call in a test writes to the same path, so what is needed from one PDF has to be
        // read before the next is written.
        const std::string path = dir.file("周表.pdf");
        EXPECT_TRUE(writeWeekSheetPdf(sheet, path));
        return path;
    }
    // As a printer the user turned upright paints it.
    std::string writeUpright(const WeekSheet& sheet) {
        const std::string path = dir.file("upright.pdf");
        QPdfWriter writer(QString::fromStdString(path));
        // Starts from the sheet's own page layout and changes only the orientation, so the paper
        // size stays the same.
        QPageLayout upright = weekSheetPageLayout();
        upright.setOrientation(QPageLayout::Portrait);
        writer.setPageLayout(upright);
        writer.setResolution(300);
        QPainter painter(&writer);
        paintWeekSheet(painter, writer, sheet);
        // Ending the painter finishes the document. It has to happen before the file is read by
        // the tools.
        EXPECT_TRUE(painter.end());
        return path;
    }
    std::string pageText(const std::string& pdf, int page) {
        const std::string p = std::to_string(page);
        // -layout keeps words of one printed line on one line of text, which the searches for
        // whole rows need. The final dash sends the text to standard output.
        return output("pdftotext -layout -f " + p + " -l " + p + " '" + pdf + "' -");
    }
    int pageCount(const std::string& pdf) {
        const std::string info = output("pdfinfo '" + pdf + "'");
        // Every count also checks the paper size, which pdfinfo names after the page's measures.
        EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
        const auto at = info.find("Pages:");
        // Skips the six characters of "Pages:"; stoi passes over the blanks that follow. Without
        // that line the result is -1, which no caller accepts.
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }
    // Whether the page lies across: wider than high.
    bool acrossPage(const std::string& pdf, int page) {
        const std::string p = std::to_string(page);
        const std::string info = output("pdfinfo -f " + p + " -l " + p + " '" + pdf + "'");
        // pdfinfo right-aligns the page number, so the blanks shrink as it grows: four before page
        // 1, three before page 10.
        const auto at = info.find("Page" + std::string(5 - p.size(), ' ') + p + " size:");
        EXPECT_NE(at, std::string::npos) << info;
        if (at == std::string::npos) return false;
        double width = 0, height = 0;
        // Reads on from the colon after "size", where A4 lying across gives about 842 x 595
        // points. If nothing can be read the width stays 0 and the check below fails.
        std::sscanf(info.c_str() + info.find(':', at) + 1, "%lf x %lf", &width, &height);
        EXPECT_GT(width, 0) << info;
        return width > height;
    }
    // The first word of the page that begins with `word`, from poppler's boxes of words.
    std::optional<WordBox> wordBox(const std::string& pdf, int page, const std::string& word) {
        const std::string p = std::to_string(page);
        const std::string html =
            output("pdftotext -bbox -f " + p + " -l " + p + " '" + pdf + "' -");
        WordBox box;
        const auto pageAt = html.find("<page ");
        if (pageAt == std::string::npos) return std::nullopt;
        std::sscanf(html.c_str() + html.find("width=", pageAt), "width=\"%lf\" height=\"%lf\"",
                    &box.pageWidth, &box.pageHeight);
        // The ">" before the word ties the match to the beginning of a word element. Searching
        // from the page tag onwards keeps text in the head of the output from being taken for a
        // word.
        const auto at = html.find(">" + word, pageAt);
        if (at == std::string::npos) return std::nullopt;
        // The coordinates stand in the opening tag before the match, so the search goes back to
        // it.
        const auto open = html.rfind("<word ", at);
        if (std::sscanf(html.c_str() + open,
                        "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &box.xMin,
                        &box.yMin, &box.xMax, &box.yMax) != 4)
            return std::nullopt;
        return box;
    }
    static std::size_t occurrences(const std::string& text, const std::string& what) {
        std::size_t count = 0;
        // Moves on by one character after each hit, so overlapping matches would be counted too.
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }

    TempDir dir{"week-pdf"};
};

// The staff page first, then the rows; every day that reads the same once, all across.
TEST_F(WeekSheetPdf, SmallWeekIsTheStaffPageAndOnePageOfRows) {
    // Two timers on seven days make 14 plays. Slot 2 starts at 00:28, within slot 1's 00:14–00:34,
    // so it is skipped on each of the seven days. The running program is 1 here, to tell it apart
    // from the program shown.
    const WeekSheet sheet = buildWeekSheet(analyzeWeek(week(2), Prog), "铃声.mtf", 1, "2026-12-16");
    const std::string pdf = write(sheet);
    ASSERT_EQ(pageCount(pdf), 2);
    EXPECT_TRUE(acrossPage(pdf, 1));
    EXPECT_TRUE(acrossPage(pdf, 2));
    const std::string staff = pageText(pdf, 1);
    for (const char* expected :
         {"作息时间表", "铃声.mtf", "程序 5", "机器运行程序 1", "2026-12-16",
          "本周 14 次播放，跳过 7 次", "星期一至日", "00:00", "03:00", "00:14–00:34",
          "内存曲目: 001", "标记说明", "冲突", "跳过", "第 1 页，共 2 页"})
        EXPECT_NE(staff.find(expected), std::string::npos) << expected << "\n" << staff;
    EXPECT_EQ(staff.find("定时排序表"), std::string::npos);
    const std::string text = pageText(pdf, 2);
    for (const char* expected :
         {"定时排序表", "铃声.mtf", "程序 5", "机器运行程序 1", "2026-12-16", "星期一至日",
          "01 [01]", "02 [02]", "00:14:00-00:34:00", "内存曲目: 001", "冲突", "跳过",
          "本周 14 次播放，跳过 7 次", "说明", "第 2 页，共 2 页"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // All seven days read the same, so they form one group and the timer's row is printed once,
    // not seven times.
    EXPECT_EQ(occurrences(text, "01 [01]"), 1u) << text;
    // Only the first byte of the record's type area is filled. The zeros behind it must not be
    // printed as a track 000.
    EXPECT_EQ(text.find("内存曲目: 001 000"), std::string::npos) << text;
}

// The staff page stands upright on the page whichever way the paper lies: its title runs
// across the top.
TEST_F(WeekSheetPdf, TheStaffPageIsUprightAcrossAndUpright) {
    const WeekSheet sheet =
        buildWeekSheet(analyzeWeek(schoolDay(), Prog), "学校.mtf", Prog, "2026-12-16");
    for (const bool across : {true, false}) {
        SCOPED_TRACE(across ? "across" : "upright");
        const std::string pdf = across ? write(sheet) : writeUpright(sheet);
        // Confirms that the two PDFs really differ in how the paper lies, as the checks below
        // expect the same of both.
        EXPECT_EQ(acrossPage(pdf, 1), across);
        const std::optional<WordBox> title = wordBox(pdf, 1, "作息时间表");
        ASSERT_TRUE(title);
        // Wider than high means the title reads horizontally on the page. Being in the first 15
        // percent from the top and from the left shows that it is not upside down either.
        EXPECT_GT(title->xMax - title->xMin, title->yMax - title->yMin);
        EXPECT_LT(title->yMax, title->pageHeight * 0.15);
        EXPECT_LT(title->xMin, title->pageWidth * 0.15);
    }
}

// The hours in use, each bell and bar with its times and what it plays, the hidden bell marked
// and explained; an empty week says so.
TEST_F(WeekSheetPdf, TheStaffPageNamesEachBellAndBar) {
    const std::string pdf =
        write(buildWeekSheet(analyzeWeek(schoolDay(), Prog), "学校.mtf", Prog, "2026-12-16"));
    const std::string staff = pageText(pdf, 1);
    // The plays run from 07:20 to 17:30, so the scale goes from the full hour before, 07:00, to
    // the full hour after, 18:00. The bells at 08:00 each have their own line of explanation.
    for (const char* expected : {"星期一至五", "07:00", "18:00", "07:20–17:30 外部设备: 1",
                                 "08:00 内存曲目: 001", "星期六、日没有播放", "↷",
                                 "！ 星期一至五 08:00 定时 08：", "↷ 星期一至五 08:00 定时 09："})
        EXPECT_NE(staff.find(expected), std::string::npos) << expected << "\n" << staff;
    for (const char* absent : {"06:00", "19:00"})
        EXPECT_EQ(staff.find(absent), std::string::npos) << absent << "\n" << staff;

    const std::string empty =
        write(buildWeekSheet(analyzeWeek(Schedule(), Prog), "空.mtf", 1, "2026-12-16"));
    // Without any timers there is still a staff page and a page for the rows.
    EXPECT_EQ(pageCount(empty), 2);
    EXPECT_NE(pageText(empty, 1).find("本周没有播放"), std::string::npos) << pageText(empty, 1);
}

// Days that differ each get their rows, over as many pages as they need; none is lost and none
// repeated.
TEST_F(WeekSheetPdf, FullWeekRunsOverPagesWithoutLosingARow) {
    const WeekSheet sheet =
        buildWeekSheet(analyzeWeek(week(99, true), Prog), "tltiming.mtf", 5, "");
    const std::vector<DayGroup> groups = groupDays(sheet.rows);
    // Each day lacks a different set of slots, so none can be grouped with another and all seven
    // are printed separately.
    ASSERT_EQ(groups.size(), 7u);
    const std::string pdf = write(sheet);
    const int pages = pageCount(pdf);
    ASSERT_GT(pages, 6);
    EXPECT_NE(pageText(pdf, 1).find("第 1 页，共 " + std::to_string(pages) + " 页"),
              std::string::npos);
    std::string all;
    // Starts at page 2, because the staff page has no rows and its text would disturb the counts
    // below.
    for (int p = 2; p <= pages; ++p) {
        const std::string text = pageText(pdf, p);
        EXPECT_TRUE(acrossPage(pdf, p)) << p;
        EXPECT_NE(text.find("定时排序表"), std::string::npos) << p;
        EXPECT_NE(text.find("序号"), std::string::npos) << p;
        const std::string footer =
            "第 " + std::to_string(p) + " 页，共 " + std::to_string(pages) + " 页";
        EXPECT_NE(text.find(footer), std::string::npos) << p;
        all += text;
    }
    // The line break after the name picks out the heading of a day, which ends its line, from
    // other mentions of that day.
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(occurrences(all, dayName(day) + "\n"), 1u) << day;
    std::map<std::string, std::size_t> printed;
    for (const DayGroup& g : groups)
        for (std::size_t i : g.rows) ++printed[sheet.rows[i].entry];
    for (const auto& [entry, times] : printed) EXPECT_EQ(occurrences(all, entry), times) << entry;
    EXPECT_NE(pageText(pdf, pages).find("说明"), std::string::npos);
}

// Two ways to fail: the folder does not exist, so the file cannot be opened, and a device that
// accepts the opening but reports a full disk on writing.
TEST_F(WeekSheetPdf, AnOutputThatCannotBeWrittenFails) {
    const WeekSheet sheet = buildWeekSheet(analyzeWeek(week(1), Prog), "f.mtf", 1, "");
    EXPECT_FALSE(writeWeekSheetPdf(sheet, dir.file("no/such/folder.pdf")));
    // Opens, but every write fails: the failure must not be lost in a buffer.
    EXPECT_FALSE(writeWeekSheetPdf(sheet, "/dev/full"));
}

TEST(MarkColours, TextAndSymbolStandOutFromTheBackground) {
    // WCAG contrast ratio of two colours.
    const auto luminance = [](const QColor& c) {
        // Turns a channel from 0 to 1 into linear light before the weighting: 0.5 becomes about
        // 0.21.
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const auto contrast = [&](const QColor& a, const QColor& b) {
        // The lighter colour goes on top whichever way round the two are given, so the ratio is at
        // least 1. Black on white gives 1.05 / 0.05 = 21.
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    for (Mark mark : {Mark::Note, Mark::Clash, Mark::NotExecuted, Mark::Silent, Mark::NeverRuns}) {
        const MarkColours c = markColours(mark);
        // The mark's number is printed on failure to tell which of the five it was. Symbols are
        // held to a lower limit than the text.
        EXPECT_GE(contrast(c.text, c.background), 7.0) << static_cast<int>(mark);
        EXPECT_GE(contrast(c.symbol, c.background), 4.5) << static_cast<int>(mark);
    }
}

}  // namespace
