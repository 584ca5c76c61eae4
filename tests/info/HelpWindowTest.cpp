/*
 * Opens help windows through HelpWindow::open with a button, drives them with mouse, key and close
 * events, and checks their text, layout, colours and lifetime. The children are found by object
 * name, so "helpText", "closeButton" and "aboutButton" are part of what the tests rely on. Closing
 * a window enables the button at once but deletes the window later, so tests of its lifetime hold
 * it in a QPointer and run deleteLaterNow() before they look. Windows that a test leaves open are
 * removed in TearDown.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <functional>

#include "DarkPalette.h"
#include "InfoTestSupport.h"
#include "info/HelpText.h"
#include "info/HelpWindow.h"

namespace {

class HelpWindowTest : public ::testing::Test {
protected:
    // Runs while HelpButton still exists, since members are destroyed only after TearDown.
    void TearDown() override {
        // topLevelWidgets() returns a list of its own, so deleting windows inside the loop does
        // not disturb the iteration.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<HelpWindow*>(w)) delete w;
    }

    static QTextEdit* RichEdit(HelpWindow* form) { return form->findChild<QTextEdit*>("helpText"); }

    QPushButton HelpButton{QStringLiteral("帮助")};
};

TEST_F(HelpWindowTest, OpeningDisablesHelpAndEveryWayOfClosingEnablesIt) {
    struct Case {
        const char* way;
        std::function<void(HelpWindow*)> close;
    } cases[] = {
        {"关闭 button",
         [](HelpWindow* f) {
             QTest::mouseClick(f->findChild<QPushButton*>("closeButton"), Qt::LeftButton);
         }},
        {"close box", [](HelpWindow* f) { clickCloseBox(f); }},
        {"Esc in the text",
         [](HelpWindow* f) {
             QTest::keyClick(f->findChild<QTextEdit*>("helpText"), Qt::Key_Escape);
         }},
        {"Enter on 关闭",
         [](HelpWindow* f) { pressEnterOn(f->findChild<QPushButton*>("closeButton")); }},
    };
    // All four ways share one button, so each round also needs the round before it to have enabled
    // the button again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        QPointer<HelpWindow> form = HelpWindow::open(&HelpButton);
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(HelpButton.isEnabled());

        c.close(form);
        // Checked before the deferred deletion runs: the button comes back with the close itself,
        // not with the window's destruction.
        EXPECT_TRUE(HelpButton.isEnabled());
        // The window must outlive its own close, because the click or key that closed it is
        // handled by one of its children.
        ASSERT_TRUE(form);
        EXPECT_FALSE(form->isVisible());
        deleteLaterNow();
        EXPECT_FALSE(form) << "a closed help window is never shown again";
    }
}

TEST_F(HelpWindowTest, EachOpeningShowsANewWindowAtTheStartOfTheText) {
    QPointer<HelpWindow> first = HelpWindow::open(&HelpButton);
    QTextEdit* text = RichEdit(first);
    // Without a scroll range the bar would stand at 0 anyway, and the check on the second window
    // would prove nothing.
    ASSERT_GT(text->verticalScrollBar()->maximum(), 0) << "the text should need scrolling";
    // Scroll bar and cursor are both moved to the end, so a second opening that kept either
    // position would fail below.
    text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
    text->moveCursor(QTextCursor::End);
    first->close();
    deleteLaterNow();
    EXPECT_FALSE(first);

    HelpWindow* second = HelpWindow::open(&HelpButton);
    text = RichEdit(second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(text->verticalScrollBar()->value(), 0);
    EXPECT_EQ(text->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(text->textCursor().position(), 0);
}

TEST_F(HelpWindowTest, WindowGoesWithTheEditorButton) {
    // On the heap because the test itself deletes it, while the window is still open.
    auto* button = new QPushButton(QStringLiteral("帮助"));
    QPointer<HelpWindow> form = HelpWindow::open(button);
    delete button;
    // Lets the test accept a window that is deleted together with the button as well as one that
    // is only scheduled for deletion.
    deleteLaterNow();
    EXPECT_FALSE(form);
}

TEST_F(HelpWindowTest, UserCannotChangeTheText) {
    HelpWindow* form = HelpWindow::open(&HelpButton);
    QTextEdit* text = RichEdit(form);
    EXPECT_TRUE(text->isReadOnly());
    const QString before = text->toPlainText();
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("abc"));
    // Puts something on the clipboard to paste; with an empty one Ctrl+V would leave the text
    // alone even in an editable field.
    QApplication::clipboard()->setText(QStringLiteral("定时"));
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(text->toPlainText(), before);
    // Beyond being unchanged, the shown text equals helpText(), so the tests that read helpText()
    // directly also speak for the window.
    EXPECT_EQ(text->toPlainText(), helpText());
}

// The twenty paragraphs the help has always had come first, each numbered in order; those of the
// commands added since follow them, numbered on.
TEST_F(HelpWindowTest, TextHasTheTwentyParagraphsThenTheAddedOnesInOrder) {
    // Splitting keeps empty parts, so blank lines count as lines and a final line break yields one
    // more empty string.
    const QStringList lines = helpText().split('\n');
    const QStringList ordinals = {
        "一",     "二",     "三",     "四",     "五",     "六",     "七",     "八",     "九",
        "十",     "十一",   "十二",   "十三",   "十四",   "十五",   "十六",   "十七",   "十八",
        "十九",   "二十",   "二十一", "二十二", "二十三", "二十四", "二十五", "二十六", "二十七",
        "二十八", "二十九", "三十",   "三十一", "三十二", "三十三", "三十四", "三十五"};
    // Anchored at the line start and closed by "、", so "二十一、" is captured whole as "二十一" and a
    // number inside a sentence is not taken for a heading.
    const QRegularExpression numbered(QStringLiteral("^([一二三四五六七八九十]+)、"));
    QStringList found;
    // Line index of each heading: starts[k] belongs to paragraph k + 1, so starts[20] is where
    // paragraph twenty-one begins.
    QList<int> starts;
    for (int i = 0; i < lines.size(); ++i) {
        QRegularExpressionMatch m = numbered.match(lines[i]);
        if (!m.hasMatch()) continue;
        found << m.captured(1);
        starts << i;
    }
    EXPECT_EQ(found, ordinals);
    // Stops the test here on a wrong count, because starts[2], starts[3] and starts[20] are read
    // below.
    ASSERT_EQ(starts.size(), ordinals.size());

    EXPECT_EQ(starts.first(), 0);
    for (int k = 1; k < starts.size(); ++k)
        EXPECT_EQ(lines[starts[k] - 1], "") << "no empty line before paragraph " << k + 1;
    ASSERT_GE(lines.size(), 2);
    // A text ending in "last\n\n" splits into "last", "", "": size - 2 is the empty line and size
    // - 3 the last words.
    EXPECT_EQ(lines[lines.size() - 2], "") << "no empty line after the last paragraph";
    EXPECT_FALSE(lines[lines.size() - 3].isEmpty());

    // The note of paragraph three opens its own line, indented by four blanks.
    int note = lines.indexOf(QRegularExpression(QStringLiteral("\\s*注意：.*")));
    // indexOf with a regular expression wants the whole line to match, and gives -1 if none does.
    ASSERT_GE(note, 0);
    EXPECT_TRUE(lines[note].startsWith(QStringLiteral("    注意：")));
    // Together with the line above this means exactly four blanks, as a fifth would match here.
    EXPECT_FALSE(lines[note].startsWith(QStringLiteral("     ")));
    EXPECT_GT(note, starts[2]);
    EXPECT_LT(note, starts[3]);

    // The twenty keep their words, those that later paragraphs qualify included.
    const QString twenty = lines.mid(0, starts[20]).join('\n');
    for (const char* kept :
         {"十八、【清除程序】将当前程序中所有定时的内容全部清除，清除后无法恢复，",
          "那么定时B将\n不会执行。"})
        EXPECT_TRUE(twenty.contains(QString::fromUtf8(kept))) << kept;
    // Lines are broken as the twenty are, none wider than theirs.
    const auto width = [](const QString& line) {
        // An ASCII character counts one column and any other two, so "定时B" is 2 + 2 + 1 = 5 wide.
        int columns = 0;
        for (QChar c : line) columns += c.unicode() < 0x80 ? 1 : 2;
        return columns;
    };
    // The limit is measured from the first twenty paragraphs, not written down as a number.
    int widest = 0;
    for (int i = 0; i < starts[20]; ++i) widest = std::max(widest, width(lines[i]));
    for (int i = starts[20]; i < lines.size(); ++i) EXPECT_LE(width(lines[i]), widest) << i;
}

TEST_F(HelpWindowTest, TextCitesTheModelFileNameAndCaptionsExactly) {
    const QString text = helpText();
    for (const char* cited : {"PL-200", "\"tltiming.mtf\"", "【选择要编辑的程序】",
                              "\"当前定时序号\"", "\"收音机电台号\"", "\"5－12 [80]\""})
        EXPECT_TRUE(text.contains(QString::fromUtf8(cited))) << cited;
}

TEST_F(HelpWindowTest, TextIsBlackOnWhiteUnderALightAndADarkPalette) {
    const struct {
        const char* name;
        QPalette palette;
    } palettes[] = {{"light", QApplication::palette()}, {"dark", darkPalette()}};
    for (const auto& p : palettes) {
        SCOPED_TRACE(p.name);
        // Set before the window opens and restored at the end of the round, after the window has
        // been deleted.
        ApplicationPalette scope(p.palette);
        HelpWindow* form = HelpWindow::open(&HelpButton);
        QWidget* viewport = RichEdit(form)->viewport();
        const QColor text = viewport->palette().color(QPalette::Text);
        const QColor base = paintedBackground(viewport);
        EXPECT_EQ(text, QColor(Qt::black));
        // Black on pure white gives (1 + 0.05) / (0 + 0.05) = 21; with black text, 4.5 admits a
        // background of luminance 0.175 or more.
        EXPECT_GE(contrast(text, base), 4.5) << base.name().toStdString();
        // The palette only says what should be painted; the grabbed pixels show that the
        // background really has that colour.
        EXPECT_EQ(mostCommonColour(viewport->grab().toImage()), base);
        delete form;
    }
}

// The About window is reached from the help, beside "关闭"; without a way to it the button
// stays hidden.
TEST_F(HelpWindowTest, AboutIsReachedFromTheHelp) {
    int asked = 0;
    HelpWindow* form = HelpWindow::open(&HelpButton, [&asked] { ++asked; });
    auto* about = form->findChild<QPushButton*>("aboutButton");
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->text(), QStringLiteral("关于…"));
    EXPECT_EQ(about->accessibleName(), about->text());
    // Ends at x = 416 + 57 = 473, seven pixels before the close button at 480.
    EXPECT_EQ(about->geometry(), QRect(416, 584, 57, 25));
    EXPECT_FALSE(
        about->geometry().intersects(form->findChild<QPushButton*>("closeButton")->geometry()));
    QTest::mouseClick(about, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    pressEnterOn(about);
    EXPECT_EQ(asked, 2);
    delete form;

    HelpWindow* alone = HelpWindow::open(&HelpButton);
    // The button exists even without a callback and is merely hidden; the lookup must not return
    // null here.
    EXPECT_FALSE(alone->findChild<QPushButton*>("aboutButton")->isVisible());
}

TEST_F(HelpWindowTest, FixedSizeAndPlaces) {
    HelpWindow* form = HelpWindow::open(&HelpButton);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("定时播放软件说明"));
    EXPECT_EQ(form->size(), QSize(544, 619));
    // Minimum and maximum equal to the size are what keep the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), QSize(544, 619));
    EXPECT_EQ(form->maximumSize(), QSize(544, 619));
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);

    expectCentredOnScreen(form);

    EXPECT_EQ(RichEdit(form)->geometry(), QRect(0, 0, 545, 577));
    // Without wrapping, the line breaks in the help text are the ones the user sees, which is why
    // its line widths are tested above.
    EXPECT_EQ(RichEdit(form)->lineWrapMode(), QTextEdit::NoWrap);
    auto* close = form->findChild<QPushButton*>("closeButton");
    EXPECT_EQ(close->geometry(), QRect(480, 584, 49, 25));
    EXPECT_EQ(close->text(), QStringLiteral("关闭"));
}

}  // namespace
