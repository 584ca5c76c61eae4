// Keyboard shortcuts: each runs what its button's click runs, exit check of the box included.
#include <QSet>
#include <QShortcut>
#include <fstream>
#include <sstream>

#include "EditorFixture.h"
#include "info/HelpText.h"
#include "info/HelpWindow.h"
#include "lists/ListWindow.h"
#include "weekview/WeekViewWindow.h"
#include "yearview/YearPlanWindow.h"

namespace {

using EditorShortcuts = EditorFixture;

// The key as the user presses it, to whatever has the focus.
void press(const QKeySequence& keys) {
    QWidget* target = QApplication::focusWidget();
    // A failed ASSERT leaves this helper only; the calling test goes on and fails at its own
    // checks.
    ASSERT_TRUE(target);
    // Takes the first key combination of the sequence, so a shortcut made of several strokes would
    // not be played in full.
    const QKeyCombination combination = keys[0];
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    QApplication::processEvents();
}

TEST_F(EditorShortcuts, DocumentKeysRunTheirCommands) {
    press(QKeySequence(Qt::CTRL | Qt::Key_N));
    // The boxes of the form need a document, so there is no point in going on without one.
    ASSERT_EQ(form->document().state(), DocumentState::New);
    click(checkBox("mondayBox"));

    dialogs.answerFile(path("week.mtf"));
    press(QKeySequence(Qt::CTRL | Qt::Key_S));
    // A new document has no file yet, so Ctrl+S asks for one. The title tells this dialog from the
    // one that opens files.
    EXPECT_EQ(dialogs.lastBox().text, "创建新定时文件");
    dialogs.clearBoxes();
    EXPECT_EQ(form->document().state(), DocumentState::File);
    EXPECT_EQ(readFile(path("week.mtf")).size(), static_cast<size_t>(TimerFileSize));

    dialogs.answerFile(path("week.mtf"));
    press(QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(dialogs.lastBox().text, "打开现有定时文件");
    dialogs.clearBoxes();
    EXPECT_EQ(form->document().state(), DocumentState::File);
    // The file was written with Monday ticked, so the box is ticked again once the file has been
    // read.
    EXPECT_TRUE(checkBox("mondayBox")->isChecked());
}

TEST_F(EditorShortcuts, NavigationKeysStepAndGoTo) {
    press(QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(form->document().state(), DocumentState::None)
        << "no timer is shown without a document";
    newDocument();
    // Two steps down from timer 1 give 3, and one step up gives 2.
    press(QKeySequence(Qt::Key_PageDown));
    press(QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(form->timerNumber(), 3);
    press(QKeySequence(Qt::Key_PageUp));
    EXPECT_EQ(form->timerNumber(), 2);
    EXPECT_EQ(label("timerNumberLabel")->text(), "02");

    dialogs.answerText("42");
    press(QKeySequence(Qt::CTRL | Qt::Key_G));
    expectBox(ScriptedDialogs::Kind::TextInput, "指定定时序号", MessageKind::Plain, {});
    EXPECT_EQ(form->timerNumber(), 42);
}

TEST_F(EditorShortcuts, F1OpensHelp) {
    newDocument();
    press(QKeySequence(Qt::Key_F1));
    bool shown = false;
    // Help is a window of its own, so it is looked for among the application's top-level windows.
    // Visibility is checked too, because a hidden help window would also be in that list.
    for (QWidget* w : QApplication::topLevelWidgets())
        shown = shown || (qobject_cast<HelpWindow*>(w) && w->isVisible());
    EXPECT_TRUE(shown);
    EXPECT_FALSE(button("helpButton")->isEnabled());
}

// A box whose text is refused keeps the focus, and the command does not run, as with a click.
TEST_F(EditorShortcuts, ARefusedBoxStopsTheCommand) {
    newDocument();
    click(lineEdit("startHourEdit"));
    // Selecting the text first makes the typed digits replace it instead of joining it.
    lineEdit("startHourEdit")->selectAll();
    QTest::keyClicks(lineEdit("startHourEdit"), "24");
    // The box checks its text when it is about to be left, so the message comes with the Page Down
    // below and needs its answer by then.
    dialogs.answerMessage(Answer::Ok);
    press(QKeySequence(Qt::Key_PageDown));
    expectMessage("输入的数值超出范围 (0-23),请重新输入。", MessageKind::Error, Button::Ok);
    EXPECT_EQ(form->timerNumber(), 1);
    // The focus stays in the refused box, so the correction below can be typed there at once.
    EXPECT_EQ(QApplication::focusWidget(), lineEdit("startHourEdit"));

    lineEdit("startHourEdit")->selectAll();
    // 23 is the highest hour allowed, so the same key now commits the box and moves on to timer 2.
    QTest::keyClicks(lineEdit("startHourEdit"), "23");
    press(QKeySequence(Qt::Key_PageDown));
    expectNoBox();
    EXPECT_EQ(form->timerNumber(), 2);
}

// The manual page's KEYS section as it reads: font changes and escaped hyphens undone.
QString manualKeys() {
    // The path is a macro set outside this code. If the page cannot be read the text is empty, no
    // heading is found and the result is an empty string, which the caller asserts against.
    std::ifstream page(TE_MAN_PAGE);
    std::stringstream text;
    text << page.rdbuf();
    QString source = QString::fromStdString(text.str());
    const qsizetype start = source.indexOf(QStringLiteral(".SH KEYS"));
    // The search starts one character further on, or it would find the KEYS heading itself.
    // Another section must follow KEYS, otherwise the result is empty.
    const qsizetype end = source.indexOf(QStringLiteral(".SH "), start + 1);
    if (start < 0 || end < 0) return {};
    QString keys = source.mid(start, end - start);
    // Font changes can stand inside a key's name: "\fBCtrl\fR+\fBN" has to become "Ctrl+N" before
    // it can be compared.
    for (const char* font : {"\\fB", "\\fR", "\\fI"}) keys.remove(QString::fromLatin1(font));
    return keys.replace(QStringLiteral("\\-"), QStringLiteral("-"));
}

// Every key of the editor, the week view, the year plan and the lists is in the help and in the
// manual page, and every command beyond the editor's form is in the help.
TEST_F(EditorShortcuts, TheHelpAndTheManualKnowEveryKeyAndCommand) {
    // The windows are opened first because the keys are read from the shortcuts they really hold,
    // not from a list kept here.
    newDocument();
    click(button("weekViewButton"));
    activate();
    click(button("yearPlanButton"));
    activate();
    click(button("checkListButton"));
    ListWindow* list = form->listWindow();
    ASSERT_TRUE(list);
    // A set, since several windows can share a key. Qt abbreviates the paging keys as PgUp and
    // PgDown, while the help and the manual write them out, so the names are changed to match.
    QSet<QString> keys;
    for (QWidget* window :
         {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(commands->weekView().window()),
          static_cast<QWidget*>(commands->yearPlan().window()), static_cast<QWidget*>(list)})
        for (const QShortcut* shortcut : window->findChildren<QShortcut*>())
            for (const QKeySequence& sequence : shortcut->keys())
                keys << sequence.toString(QKeySequence::NativeText)
                            .replace(QStringLiteral("PgUp"), QStringLiteral("Page Up"))
                            .replace(QStringLiteral("PgDown"), QStringLiteral("Page Down"));
    // A lower bound, so that the loop below cannot pass by having few or no keys to check.
    ASSERT_GE(keys.size(), 18);
    const QString help = helpText();
    const QString manual = manualKeys();
    ASSERT_FALSE(manual.isEmpty());
    for (const QString& key : keys) {
        EXPECT_TRUE(help.contains(key)) << key.toStdString();
        EXPECT_TRUE(manual.contains(key)) << key.toStdString();
    }

    // This local list hides the commands object used above to reach the week view and the year
    // plan, so those windows must be collected before it is declared.
    QStringList commands;
    for (const QPushButton* command :
         findWidget<QWidget>(*form, "commandStrip")->findChildren<QPushButton*>())
        commands << command->text();
    // The check list's own commands are added by name. The leading :: picks the helper that
    // searches a given window; the fixture's button looks in the editor's form.
    for (const char* name :
         {"bulkChangeButton", "printButton", "exportButton", "undoButton", "redoButton"})
        commands << ::button(*list, name)->text();
    ASSERT_GE(commands.size(), 12);
    for (const QString& command : commands)
        EXPECT_TRUE(help.contains(command)) << command.toStdString();
    backButton(*list)->click();
}

TEST_F(EditorShortcuts, ToolTipsNameTheKeys) {
    // The texts are compared whole, line break included. Tool tips use the short PgUp and PgDown,
    // unlike the help text, and the help button's tip is its key alone.
    const struct {
        const char* button;
        const char* tip;
    } cases[] = {
        {"newFileButton", "新建一个空的定时文件\n快捷键：Ctrl+N"},
        {"openFileButton", "打开一个已经存在的定时文件\n快捷键：Ctrl+O"},
        {"saveFileButton", "将已编辑好的定时信息保存为文件\n快捷键：Ctrl+S"},
        {"helpButton", "快捷键：F1"},
        {"goToTimerButton", "指定一个定时序号显示其内容\n快捷键：Ctrl+G"},
        {"previousTimerButton", "显示上一个定时的信息\n快捷键：PgUp"},
        {"nextTimerButton", "显示下一个定时的信息\n快捷键：PgDown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(button(c.button)->toolTip().toStdString(), c.tip) << c.button;
}

}  // namespace
