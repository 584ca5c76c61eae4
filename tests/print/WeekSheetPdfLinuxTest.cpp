// The week sheet as PDF, written without a display and read back with poppler's tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "TempDir.h"
#include "analysis/WeekSheet.h"
#include "platform/TextFormat.h"
#include "print/WeekSheetPainter.h"

namespace {

constexpr int Prog = 5;

std::string output(const std::string& command) {
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return text;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        text.append(buffer.data(), n);
    return text;
}

std::uint8_t bcd(int v) {
    return static_cast<std::uint8_t>((v / 10) << 4 | v % 10);
}

// Periods every day: slot n from 00:00 + 14n minutes, for 20 minutes, so every other start
// falls into the period before it.
Schedule week(int timers) {
    Schedule schedule;
    for (int slot = 1; slot <= timers; ++slot) {
        std::uint8_t* r = schedule.record(Prog, slot);
        std::memset(r, 0, RecordSize);
        const int start = slot * 14, end = start + 20;
        r[Field::Number] = static_cast<std::uint8_t>(slot);
        r[Field::Type] = toByte(TimerType::Tracks);
        r[Field::Modes] = ModeFlag::Period;
        r[Field::StartHour] = bcd(start / 60);
        r[Field::StartMinute] = bcd(start % 60);
        r[Field::EndHour] = bcd(end / 60);
        r[Field::EndMinute] = bcd(end % 60);
        r[Field::WeekDays] = 0x7F;
        r[Field::TypeArea] = 1;
        writeWord(r + Field::Zones, 0x3F);
    }
    return schedule;
}

class WeekSheetPdf : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v pdftotext pdfinfo >/dev/null"), 0)
            << "poppler-utils missing: run scripts/deps.sh";
        ASSERT_FALSE(dir.path().empty());
    }

    std::string write(const WeekSheet& sheet) {
        const std::string path = dir.file("周表.pdf");
        EXPECT_TRUE(writeWeekSheetPdf(sheet, path));
        return path;
    }
    std::string pageText(const std::string& pdf, int page) {
        const std::string p = std::to_string(page);
        return output("pdftotext -layout -f " + p + " -l " + p + " '" + pdf + "' -");
    }
    int pageCount(const std::string& pdf) {
        const std::string info = output("pdfinfo '" + pdf + "'");
        EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
        const auto at = info.find("Pages:");
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
    }
    // Whether the page lies across: wider than high.
    bool acrossPage(const std::string& pdf, int page) {
        const std::string p = std::to_string(page);
        const std::string info = output("pdfinfo -f " + p + " -l " + p + " '" + pdf + "'");
        const auto at = info.find("Page" + std::string(5 - p.size(), ' ') + p + " size:");
        EXPECT_NE(at, std::string::npos) << info;
        if (at == std::string::npos) return false;
        double width = 0, height = 0;
        std::sscanf(info.c_str() + info.find(':', at) + 1, "%lf x %lf", &width, &height);
        EXPECT_GT(width, 0) << info;
        return width > height;
    }

    TempDir dir{"week-pdf"};
};

// The picture of the week across the first page, the rows on a portrait page after it.
TEST_F(WeekSheetPdf, SmallWeekIsAPictureAndOnePageOfRows) {
    const WeekSheet sheet = buildWeekSheet(analyzeWeek(week(2), Prog), "铃声.mtf", 1, "2026-12-16");
    const std::string pdf = write(sheet);
    ASSERT_EQ(pageCount(pdf), 2);
    EXPECT_TRUE(acrossPage(pdf, 1));
    EXPECT_FALSE(acrossPage(pdf, 2));
    const std::string picture = pageText(pdf, 1);
    for (const char* expected :
         {"定时周视图", "铃声.mtf", "程序 5", "机器运行程序 1", "2026-12-16",
          "本周 14 次播放，跳过 7 次", "星期一", "星期三", "星期日", "00:00", "12:00", "24:00",
          "内存曲目", "收音机", "跳过", "冲突", "第 1 页，共 2 页"})
        EXPECT_NE(picture.find(expected), std::string::npos) << expected << "\n" << picture;
    EXPECT_EQ(picture.find("定时排序表"), std::string::npos);
    const std::string text = pageText(pdf, 2);
    for (const char* expected :
         {"定时排序表", "铃声.mtf", "程序 5", "机器运行程序 1", "2026-12-16", "星期一", "星期日",
          "1-01 [01]", "7-02 [02]", "00:14:00-00:34:00", "内存曲目", "冲突", "跳过",
          "本周 14 次播放，跳过 7 次", "说明", "第 2 页，共 2 页"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// Blocks tall enough carry their timer's number and times; an empty week says so.
TEST_F(WeekSheetPdf, ThePictureNamesTheTimersAndAnEmptyWeek) {
    Schedule schedule;
    std::uint8_t* r = schedule.record(Prog, 7);
    std::memset(r, 0, RecordSize);
    r[Field::Number] = 7;
    r[Field::Type] = toByte(TimerType::Device);
    r[Field::Modes] = ModeFlag::Period;
    r[Field::StartHour] = 0x07;
    r[Field::StartMinute] = 0x20;
    r[Field::EndHour] = 0x17;
    r[Field::EndMinute] = 0x30;
    r[Field::WeekDays] = 0x1F;
    r[Field::Devices] = 0x01;
    writeWord(r + Field::Zones, 0x3F);
    const std::string pdf =
        write(buildWeekSheet(analyzeWeek(schedule, Prog), "学校.mtf", Prog, "2026-12-16"));
    const std::string picture = pageText(pdf, 1);
    for (const char* expected : {"07", "07:20–17:30"})
        EXPECT_NE(picture.find(expected), std::string::npos) << expected << "\n" << picture;

    const std::string empty =
        write(buildWeekSheet(analyzeWeek(Schedule(), Prog), "空.mtf", 1, "2026-12-16"));
    EXPECT_EQ(pageCount(empty), 2);
    EXPECT_NE(pageText(empty, 1).find("本周没有播放"), std::string::npos) << pageText(empty, 1);
}

TEST_F(WeekSheetPdf, FullWeekRunsOverPagesWithoutLosingARow) {
    const WeekSheet sheet = buildWeekSheet(analyzeWeek(week(99), Prog), "tltiming.mtf", 5, "");
    ASSERT_EQ(sheet.rows.size(), 693u);
    const std::string pdf = write(sheet);
    const int pages = pageCount(pdf);
    ASSERT_GT(pages, 6);
    EXPECT_TRUE(acrossPage(pdf, 1));
    EXPECT_NE(pageText(pdf, 1).find("第 1 页，共 " + std::to_string(pages) + " 页"),
              std::string::npos);
    std::string all;
    for (int p = 2; p <= pages; ++p) {
        const std::string text = pageText(pdf, p);
        EXPECT_NE(text.find("定时排序表"), std::string::npos) << p;
        EXPECT_NE(text.find("序号"), std::string::npos) << p;
        const std::string footer =
            "第 " + std::to_string(p) + " 页，共 " + std::to_string(pages) + " 页";
        EXPECT_NE(text.find(footer), std::string::npos) << p;
        all += text;
    }
    for (const WeekSheetRow& row : sheet.rows) {
        const auto first = all.find(row.label);
        EXPECT_NE(first, std::string::npos) << row.label;
        EXPECT_EQ(all.find(row.label, first + 1), std::string::npos) << row.label;
    }
    EXPECT_NE(pageText(pdf, pages).find("说明"), std::string::npos);
}

TEST_F(WeekSheetPdf, AnOutputThatCannotBeWrittenFails) {
    const WeekSheet sheet = buildWeekSheet(analyzeWeek(week(1), Prog), "f.mtf", 1, "");
    EXPECT_FALSE(writeWeekSheetPdf(sheet, dir.file("no/such/folder.pdf")));
    // Opens, but every write fails: the failure must not be lost in a buffer.
    EXPECT_FALSE(writeWeekSheetPdf(sheet, "/dev/full"));
}

TEST(MarkColours, TextAndSymbolStandOutFromTheBackground) {
    // WCAG contrast ratio of two colours.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const auto contrast = [&](const QColor& a, const QColor& b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    for (Mark mark : {Mark::Note, Mark::Clash, Mark::NotExecuted, Mark::Silent, Mark::NeverRuns}) {
        const MarkColours c = markColours(mark);
        EXPECT_GE(contrast(c.text, c.background), 7.0) << static_cast<int>(mark);
        EXPECT_GE(contrast(c.symbol, c.background), 4.5) << static_cast<int>(mark);
    }
}

}  // namespace
