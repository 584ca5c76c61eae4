#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "DarkPalette.h"
#include "InfoTestSupport.h"
#include "info/AboutWindow.h"

namespace {

// The editor's side: its "关于" button and a status bar with two label panels.
class AboutWindowTest : public ::testing::Test {
protected:
    AboutWindowTest() {
        auto* layout = new QVBoxLayout(&Editor);
        layout->addWidget(AboutButton);
        layout->addWidget(StatusBar);
        StatusBar->addWidget(Indicator);
        StatusBar->addWidget(StatusLine, 1);
        // A child of a hidden window never counts as visible, so without this the checks of the
        // panels' visibility would mean nothing.
        Editor.show();
    }
    // Runs before the fixture's members are destroyed, so a leftover window goes while the button
    // and the bar it was given are still there. The list of top-level widgets is a copy, which
    // allows deleting during the loop.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<AboutWindow*>(w)) delete w;
    }

    // The widgets below are created without a parent; the layout and the status bar then make them
    // descendants of this window, which deletes them with itself.
    QWidget Editor;
    QPushButton* AboutButton = new QPushButton(QStringLiteral("关于"));
    QStatusBar* StatusBar = new QStatusBar;
    QLabel* Indicator = new QLabel(QStringLiteral("此定时有效"));
    QLabel* StatusLine = new QLabel(QStringLiteral("正在编辑：程序（1）  定时序号：07  内存曲目"));
};

// A message in a QStatusBar hides the widgets added with addWidget and leaves their texts alone,
// and clearing it shows them again. All four ways of closing run against the same editor, so each
// pass also starts from what the one before restored.
TEST_F(AboutWindowTest, StatusBarShowsTheSimpleTextWhileOpenAndItsPanelsAfter) {
    struct Case {
        const char* way;
        std::function<void(AboutWindow*)> close;
    } cases[] = {
        {"确定 button",
         [](AboutWindow* f) {
             QTest::mouseClick(f->findChild<QPushButton*>("okButton"), Qt::LeftButton);
         }},
        {"close request", [](AboutWindow* f) { clickCloseBox(f); }},
        {"Esc",
         [](AboutWindow* f) {
             QTest::keyClick(f->findChild<QPushButton*>("okButton"), Qt::Key_Escape);
         }},
        {"Enter on 确定",
         [](AboutWindow* f) { pressEnterOn(f->findChild<QPushButton*>("okButton")); }},
    };
    int step = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // The guarded pointer turns null once the window is deleted, which the last check of the
        // pass relies on.
        QPointer<AboutWindow> form = AboutWindow::open(AboutButton, StatusBar);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(AboutButton->isEnabled());
        EXPECT_EQ(StatusBar->currentMessage(), QStringLiteral("TALMO STUDIO"));
        EXPECT_FALSE(Indicator->isVisible());
        EXPECT_FALSE(StatusLine->isVisible());

        // The editor keeps writing its status line meanwhile.
        const QString update = QStringLiteral("正在编辑：程序（2）  定时序号：%1").arg(++step);
        // The number goes from 1 to 4 over the passes, so a text left from an earlier pass cannot
        // match.
        StatusLine->setText(update);

        c.close(form);
        // Checked before the pending deletion is carried out: closing alone has to restore the
        // editor, not the window's destructor.
        EXPECT_TRUE(AboutButton->isEnabled());
        EXPECT_TRUE(StatusBar->currentMessage().isEmpty());
        EXPECT_TRUE(Indicator->isVisible());
        EXPECT_TRUE(StatusLine->isVisible());
        EXPECT_EQ(Indicator->text(), QStringLiteral("此定时有效"));
        EXPECT_EQ(StatusLine->text(), update);
        deleteLaterNow();
        EXPECT_FALSE(form) << "a closed About window is never shown again";
    }
}

TEST_F(AboutWindowTest, BorderlessCreamWindowOnTop) {
    AboutWindow* form = AboutWindow::open(AboutButton, StatusBar);
    EXPECT_EQ(form->size(), QSize(279, 177));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(255, 251, 240));
    EXPECT_TRUE(form->autoFillBackground());
    expectCentredOnScreen(form);

    auto* title = form->findChild<QLabel*>("titleLabel");
    auto* model = form->findChild<QLabel*>("modelLabel");
    EXPECT_EQ(title->text(), QStringLiteral("VA3zavez定时编辑软件"));
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(model->text(), QStringLiteral("适用机型：PL-400"));
    // Hue 0 with full saturation fixes red without its brightness: (128, 0, 0) would pass as well
    // as (255, 0, 0).
    const QColor red = model->palette().color(QPalette::WindowText);
    EXPECT_EQ(red.hue(), 0);
    EXPECT_EQ(red.saturation(), 255);
    EXPECT_FALSE(form->findChild<QLabel*>("iconLabel")->pixmap().isNull());
}

TEST_F(AboutWindowTest, EveryLabelReadsUnderALightAndADarkPalette) {
    const struct {
        const char* name;
        QPalette palette;
    } palettes[] = {{"light", QApplication::palette()}, {"dark", darkPalette()}};
    for (const auto& p : palettes) {
        SCOPED_TRACE(p.name);
        // Must be in force before the window opens and outlast it; the window is deleted at the
        // end of the pass, ahead of this object.
        ApplicationPalette scope(p.palette);
        AboutWindow* form = AboutWindow::open(AboutButton, StatusBar);
        const QImage shot = form->grab().toImage();
        for (QLabel* label : form->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;  // the icon
            SCOPED_TRACE(label->objectName().toStdString());
            const QColor text = label->palette().color(label->foregroundRole());
            const QColor back = paintedBackground(label);
            EXPECT_EQ(back, QColor(255, 251, 240));
            EXPECT_GE(contrast(text, back), 4.5) << text.name().toStdString();
            // The colours above come from palettes, this one from the painted pixels. Background
            // covers more of a label than its letters do, so the most common colour has to be the
            // background.
            EXPECT_EQ(mostCommonColour(shot.copy(label->geometry())), back);
        }
        delete form;
    }
}

TEST_F(AboutWindowTest, ControlsKeepTheirPlacesAndEveryTextFitsItsBox) {
    AboutWindow* form = AboutWindow::open(AboutButton, StatusBar);
    const struct {
        const char* name;
        QPoint at;
    } places[] = {
        {"titleLabel", {16, 16}},    {"modelLabel", {72, 40}},      {"iconLabel", {16, 40}},
        {"versionLabel", {216, 56}}, {"authorLabel", {80, 80}},     {"placeDateLabel", {176, 96}},
        {"mailLabel", {16, 96}},     {"copyrightLabel", {16, 120}}, {"rightsLabel", {16, 136}},
        {"okButton", {128, 144}},
    };
    // Filled in the order of the places, because the overlap check at the end uses one index for
    // both.
    QList<QWidget*> controls;
    for (const auto& p : places) {
        auto* w = form->findChild<QWidget*>(p.name);
        ASSERT_TRUE(w) << p.name;
        EXPECT_EQ(w->pos(), p.at) << p.name;
        // The button, for example, covers y 144 to 168 in a window 177 high.
        EXPECT_TRUE(form->rect().contains(w->geometry())) << p.name;
        controls << w;
    }
    EXPECT_EQ(form->findChild<QLabel*>("titleLabel")->size(), QSize(250, 20));
    EXPECT_EQ(form->findChild<QLabel*>("modelLabel")->size(), QSize(107, 13));
    auto* ok = form->findChild<QPushButton*>("okButton");
    EXPECT_EQ(ok->size(), QSize(41, 25));
    EXPECT_EQ(ok->text(), QStringLiteral("确定"));

    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        // Without a face for the labels' font Qt draws boxes, and what fits says nothing.
        ASSERT_FALSE(QFontInfo(label->font()).family().isEmpty())
            << "no font face for " << label->objectName().toStdString();
        QFontMetrics metrics(label->font());
        // Position and size are fixed, so a text wider than its label would be cut off rather than
        // widen it.
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString();
        EXPECT_LE(metrics.height(), label->height()) << label->objectName().toStdString();
    }
    // Starting at i + 1 compares each pair once, 45 pairs for ten controls. The tightest spot is
    // at the bottom: rightsLabel starts at (16, 136) and the button at (128, 144), so the label
    // must end before x 128 or be at most 8 high.
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << places[i].name << " overlaps " << places[j].name;
}

}  // namespace
