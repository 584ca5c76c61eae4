// The weekly list's "打印…" and "导出…" on their own: the preview's size and zoom, and the
// file the export writes for the type chosen in its dialog, the schedule's text form among them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QImage>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "analysis/WeekSheet.h"
#include "lists/ListContents.h"
#include "lists/WeekSheetActions.h"
#include "schedule/Timer.h"
#include "schedule/TimerFile.h"
#include "textform/ScheduleText.h"

namespace {

WeekSheet sampleSheet() {
    WeekSheetRow row;
    row.day = 1;
    row.label = "1-01 [01]";
    row.entry = "01 [01]";
    row.content = row.compactContent = "内存曲目";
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

// Every page lies across, as the staff page wants it, the preview's pages too: Qt's preview
// shows every page in the printer's one page size. Shown again after the user turned the paper
// upright, it starts across again.
TEST(WeekSheetPreview, ShowsThePagesAcross) {
    QWidget parent;
    parent.show();
    struct Seen {
        bool looked = false, printerAcross = false, actionAcross = false, pagesAcross = true;
        int pages = 0;
    };
    const auto look = [](Seen& seen, bool turnUpright) {
        QTimer::singleShot(0, [&seen, turnUpright] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!preview) return;
            seen.looked = true;
            seen.printerAcross =
                preview->printer()->pageLayout().orientation() == QPageLayout::Landscape;
            const QString across = QCoreApplication::translate("QPrintPreviewDialog", "Landscape");
            const QString upright = QCoreApplication::translate("QPrintPreviewDialog", "Portrait");
            auto* view = preview->findChild<QPrintPreviewWidget*>()->findChild<QGraphicsView*>();
            for (const QGraphicsItem* page : view->scene()->items()) {
                ++seen.pages;
                const QRectF box = page->boundingRect();
                seen.pagesAcross = seen.pagesAcross && box.width() > box.height();
            }
            const QList<QAction*> actions = preview->findChildren<QAction*>();
            for (QAction* a : actions)
                if (a->text() == across) seen.actionAcross = a->isChecked();
            for (QAction* a : actions)
                if (a->text() == upright && turnUpright) a->trigger();
            preview->reject();
        });
    };
    Seen first, again;
    look(first, true);
    printWeekSheet(&parent, sampleSheet());
    look(again, false);
    printWeekSheet(&parent, sampleSheet());
    for (const Seen* seen : {&first, &again}) {
        ASSERT_TRUE(seen->looked);
        EXPECT_TRUE(seen->printerAcross);
        EXPECT_TRUE(seen->actionAcross);
        EXPECT_EQ(seen->pages, 2);
        EXPECT_TRUE(seen->pagesAcross);
    }
}

// A sheet of many rows, each labelled by its place, on several pages.
WeekSheet longSheet(int rows, const std::string& file = "long.mtf") {
    WeekSheet sheet = sampleSheet();
    sheet.fileName = file;
    sheet.rows.clear();
    for (int i = 0; i < rows; ++i) {
        WeekSheetRow row;
        row.day = 1 + i * 7 / rows;
        row.label = row.entry = "row-" + std::to_string(i + 1);
        row.content = row.compactContent = "内存曲目";
        row.time = "08:00:00";
        sheet.rows.push_back(row);
    }
    return sheet;
}

// Dark pixels in the middle of the pages' view, away from the pages' edges and shadows: the
// text of a painted page, none on a blank one.
int inkInView(QPrintPreviewWidget& pages) {
    auto* view = pages.findChild<QGraphicsView*>();
    if (!view) return -1;
    const QImage image = view->viewport()->grab().toImage();
    int ink = 0;
    for (int y = image.height() / 5; y < image.height() * 4 / 5; ++y)
        for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
            ink += qGray(image.pixel(x, y)) < 100;
    return ink;
}

// Pages are painted as they come into view; the last one, far below at the start, shows its
// rows once the view is there.
TEST(WeekSheetPreview, APageComingIntoViewShowsItsRows) {
    QWidget parent;
    parent.show();
    int pageCount = 0, inkAtStart = -1, inkAtEnd = -1;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview) return;
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        if (pages) {
            pageCount = pages->pageCount();
            inkAtStart = inkInView(*pages);
            pages->setCurrentPage(pages->pageCount());
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            inkAtEnd = inkInView(*pages);
        }
        preview->reject();
    });
    printWeekSheet(&parent, longSheet(400));
    EXPECT_GT(pageCount, 5);
    EXPECT_GT(inkAtStart, 0);
    EXPECT_GT(inkAtEnd, 0);
}

// Printing from the preview prints every page, those never looked at included. The PDF is read
// back with poppler-utils' pdftotext through a shell, so on Linux.
#ifndef _WIN32
TEST(WeekSheetPreview, PrintingPaintsPagesNeverInView) {
    TempDir temp("sheet-print");
    const std::string pdf = temp.file("printed.pdf");
    QWidget parent;
    parent.show();
    int pageCount = 0;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview) return;
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(QString::fromStdString(pdf));
        if (auto* pages = preview->findChild<QPrintPreviewWidget*>()) {
            pageCount = pages->pageCount();
            pages->print();
        }
        preview->reject();
    });
    printWeekSheet(&parent, longSheet(400));
    ASSERT_GT(pageCount, 5);
    const std::string text = temp.file("printed.txt");
    const std::string command = "pdftotext -f " + std::to_string(pageCount) + " -l " +
                                std::to_string(pageCount) + " '" + pdf + "' '" + text + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream printed(text);
    const std::string last{std::istreambuf_iterator<char>(printed), {}};
    EXPECT_NE(last.find("row-400"), std::string::npos) << last;
}
#endif

// The preview shown again for another print is the new sheet, from its first page, one page at
// a time at the page's width, whatever the user left it at.
TEST(WeekSheetPreview, ShownAgainItStartsAfreshWithTheNewSheet) {
    QWidget parent;
    parent.show();
    QPointer<QPrintPreviewDialog> first;
    QTimer::singleShot(0, [&] {
        first = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!first) return;
        auto* pages = first->findChild<QPrintPreviewWidget*>();
        pages->setFacingPagesViewMode();
        pages->setZoomFactor(0.2);
        pages->setCurrentPage(2);
        first->reject();
    });
    printWeekSheet(&parent, sampleSheet());
    ASSERT_TRUE(first);
    struct {
        int pages = 0, current = 0;
        QPrintPreviewWidget::ViewMode view = QPrintPreviewWidget::AllPagesView;
        QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
        QString docName;
    } seen;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview) return;
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        seen = {pages->pageCount(), pages->currentPage(), pages->viewMode(), pages->zoomMode(),
                preview->printer()->docName()};
        preview->reject();
    });
    printWeekSheet(&parent, longSheet(400, "again.mtf"));
    EXPECT_GT(seen.pages, 5);
    EXPECT_EQ(seen.current, 1);
    EXPECT_EQ(seen.view, QPrintPreviewWidget::SinglePageView);
    EXPECT_EQ(seen.zoom, QPrintPreviewWidget::FitToWidth);
    EXPECT_NE(seen.docName.indexOf("again.mtf"), -1) << seen.docName.toStdString();
}

class WeekSheetExport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        dialogs.onUnexpected = [](const std::string& box) { ADD_FAILURE() << box; };
    }
    TempDir temp{"sheet-export"};
    ScriptedDialogs dialogs;
    Schedule schedule;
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
        {"d", 2, "d.json", "{\n  \"format\": \"timer-file\""},
        {"e.json", 0, "e.json", "{\n  \"format\": \"timer-file\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.answerFile(temp.file(c.typed), c.filterIndex);
        exportWeekSheet(dialogs, sampleSheet(), schedule, "tltiming-程序1.csv");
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
    exportWeekSheet(dialogs, sampleSheet(), schedule, "tltiming-程序1.csv");
    ASSERT_EQ(dialogs.boxes().size(), 3u);
    EXPECT_EQ(dialogs.boxes()[1].text, "week.pdf 已存在。\n您想要替换它吗？");
    EXPECT_EQ(head(temp.file("week.pdf"), 10), "kept");
}

// The text is the file the editor would save of the schedule, which timer-file build makes
// back from it byte for byte.
TEST_F(WeekSheetExport, TheTextFormBuildsTheScheduleBack) {
    schedule.clear();
    schedule.setRunProgram(3);
    Timer bell;
    bell.number = 7;
    bell.type = TimerType::Tracks;
    bell.tracks[0] = 12;
    bell.weekDays = 0x1F;
    bell.devices = AllDevices;
    bell.zones[0] = 0x05;
    bell.startHour = 0x08;
    bell.startMinute = 0x45;
    std::uint8_t program = 2;
    storeTimer(bell, schedule, program, 7);
    dialogs.answerFile(temp.file("week"), 2);
    exportWeekSheet(dialogs, sampleSheet(), schedule, "tltiming-程序1.csv");
    std::ifstream file(temp.file("week.json"), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    const BuiltFile built = buildFromText(text);
    ASSERT_TRUE(built.ok()) << built.error.reason;
    const std::vector<std::uint8_t> saved = newTimerFileBytes(schedule);
    EXPECT_EQ(built.bytes, std::string(saved.begin(), saved.end()));
    EXPECT_NE(text.find("\"runProgram\": 3"), std::string::npos) << text;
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
