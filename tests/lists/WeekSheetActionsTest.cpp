// The weekly list's "打印…" and "导出…" on their own: the preview's size and zoom, and the
// file the export writes for the type chosen in its dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "analysis/WeekSheet.h"
#include "lists/ListContents.h"
#include "lists/WeekSheetActions.h"

namespace {

WeekSheet sampleSheet() {
    WeekSheetRow row;
    row.day = 1;
    row.label = "1-01 [01]";
    row.content = "内存曲目";
    row.time = "08:00:00";
    return {"tltiming.mtf", 1, 1, "2024-03-04", {row}, "1 条定时", {"图例"}, {}};
}

std::string head(const std::string& path, std::size_t count) {
    std::ifstream file(path, std::ios::binary);
    std::string text(count, '\0');
    file.read(text.data(), static_cast<std::streamsize>(count));
    return text.substr(0, static_cast<std::size_t>(file.gcount()));
}

// The page at the window's width, in a window that takes most of the screen but fits on it.
TEST(WeekSheetPreview, OpensFitToWidthInAWindowSizedToTheScreen) {
    QWidget parent;
    parent.show();
    bool looked = false;
    QTimer::singleShot(0, [&looked] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview) return;
        looked = true;
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_TRUE(pages);
        EXPECT_EQ(pages->zoomMode(), QPrintPreviewWidget::FitToWidth);
        const QRect area = preview->screen()->availableGeometry();
        const QRect window = preview->frameGeometry();
        EXPECT_TRUE(area.contains(window)) << window.width() << "x" << window.height();
        EXPECT_GE(window.width(), area.width() * 8 / 10);
        EXPECT_GE(window.height(), area.height() * 8 / 10);
        preview->reject();
    });
    printWeekSheet(&parent, sampleSheet());
    EXPECT_TRUE(looked);
}

class WeekSheetExport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        dialogs.onUnexpected = [](const std::string& box) { ADD_FAILURE() << box; };
    }
    TempDir temp{"sheet-export"};
    ScriptedDialogs dialogs;
};

// A name without a suffix takes the chosen type's; a name of either type keeps it; any other,
// a timer file's say, never receives the sheet.
TEST_F(WeekSheetExport, WritesTheTypeChosenInTheDialog) {
    const struct {
        const char* typed;
        int filterIndex;
        const char* written;
        const char* start;
    } cases[] = {
        {"a", 1, "a.pdf", "%PDF-"},
        {"b", 0, "b.csv", "\xEF\xBB\xBF"},
        {"c.csv", 1, "c.csv", "\xEF\xBB\xBF"},
        {"tltiming.mtf", 1, "tltiming.mtf.pdf", "%PDF-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.answerFile(temp.file(c.typed), c.filterIndex);
        exportWeekSheet(dialogs, sampleSheet(), "tltiming-程序1.csv");
        EXPECT_EQ(dialogs.boxes().size(), 1u);
        dialogs.clearBoxes();
        EXPECT_EQ(head(temp.file(c.written), std::strlen(c.start)), c.start);
    }
    EXPECT_FALSE(std::filesystem::exists(temp.file("tltiming.mtf")));
}

TEST_F(WeekSheetExport, AsksBeforeTheAddedSuffixReplacesAFile) {
    std::ofstream(temp.file("week.pdf")) << "kept";
    dialogs.answerFile(temp.file("week"), 1);
    dialogs.answerMessage(Answer::No);
    dialogs.answerFile(std::nullopt);
    exportWeekSheet(dialogs, sampleSheet(), "tltiming-程序1.csv");
    ASSERT_EQ(dialogs.boxes().size(), 3u);
    EXPECT_EQ(dialogs.boxes()[1].text, "week.pdf 已存在。\n您想要替换它吗？");
    EXPECT_EQ(head(temp.file("week.pdf"), 10), "kept");
}

}  // namespace

namespace {

// The sheet's file name and the export's proposed name keep every name as the user gave it,
// Chinese and spaces included, whatever the system's code page.
TEST(WeekSheetNames, KeepTheFolderAndTheNameInAnyScript) {
    const struct {
        const char* file;
        int program;
        const char* sheetName;
        const char* exportName;
    } cases[] = {
        {"/学校/定时 文件/一周.mtf", 3, "一周.mtf", "/学校/定时 文件/一周-程序3.csv"},
        {"", 1, "（未保存的新文件）", "tltiming-程序1.csv"},
#ifdef _WIN32
        {"C:\\学校\\定时 文件\\一周.mtf", 8, "一周.mtf", "C:\\学校\\定时 文件\\一周-程序8.csv"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(sheetFileName(c.file), c.sheetName);
        EXPECT_EQ(proposedExportName(c.file, c.program), c.exportName);
    }
}

}  // namespace
