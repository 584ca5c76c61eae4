#pragma once
// A fresh editor window with the commands beyond its form, made and tied as the program makes
// them, on the offscreen platform, driven with real mouse and key events, with every message
// box and file dialog answered from a script.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "WindowParts.h"
#include "app/EditorCommands.h"
#include "editor/EditorWindow.h"
#include "platform/LockedFile.h"
#include "schedule/Schedule.h"
#include "schedule/TimerFile.h"

using Bytes = std::vector<std::uint8_t>;

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
        ASSERT_FALSE(temp.path().empty());
        startEditor(document);
    }

    void TearDown() override {
        closeEditor();
        EXPECT_EQ(dialogs.pending(), 0u) << "scripted answers left unused";
    }

    // An editor for doc as at a program start, in place of the one before.
    void startEditor(Document& doc) {
        closeEditor();
        form = std::make_unique<EditorWindow>(dialogs, doc);
        commands = std::make_unique<EditorCommands>(*form, doc, dialogs, stickMedia, *stickCalls,
                                                    planClock);
        form->show();
        activate();
    }
    // The commands go first: their windows are the editor's children or follow it.
    void closeEditor() {
        commands.reset();
        form.reset();
    }

    void activate() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

public:
    // Check boxes and radios are clicked on their indicator, everything else in its middle.
    static void click(QWidget* w) {
        bool indicator = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        QPoint at = indicator ? QPoint(8, w->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }

    // Clicks into the box, replaces its text by typing and leaves it with Tab.
    static void enter(QLineEdit* edit, const QString& text) {
        click(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }

protected:
    // The editor's widgets by object name.
    QPushButton* button(const char* name) const { return ::button(*form, name); }
    QLineEdit* lineEdit(const char* name) const { return ::lineEdit(*form, name); }
    QCheckBox* checkBox(const char* name) const { return ::checkBox(*form, name); }
    QRadioButton* radio(const char* name) const { return ::radio(*form, name); }
    QLabel* label(const char* name) const { return ::label(*form, name); }
    QComboBox* combo(const char* name) const { return ::combo(*form, name); }
    QGroupBox* group(const char* name) const { return ::group(*form, name); }
    QStatusBar* statusBar() const { return findWidget<QStatusBar>(*form, "statusBar"); }
    // The number boxes in the order of the form: ten tracks (1..10), then the start and the
    // end time (11..16).
    QLineEdit* numberBox(int n) const {
        static const char* const names[] = {
            "trackEdit1",      "trackEdit2",  "trackEdit3",    "trackEdit4",
            "trackEdit5",      "trackEdit6",  "trackEdit7",    "trackEdit8",
            "trackEdit9",      "trackEdit10", "startHourEdit", "startMinuteEdit",
            "startSecondEdit", "endHourEdit", "endMinuteEdit", "endSecondEdit"};
        return lineEdit(names[n - 1]);
    }

    void newDocument() {
        click(button("newFileButton"));
        ASSERT_EQ(form->document().state(), DocumentState::New);
    }

    // The image once the shown timer is committed, as every command that leaves it does first.
    ScheduleImage committedImage() {
        form->commitShownTimer();
        return document.schedule().image();
    }
    // Puts bytes into the schedule behind the editor's back, as a file opened with them would
    // have them: no edit of the user's.
    void prepare(const std::function<void(Schedule&)>& edit) {
        document.change("prepare", edit, Document::StepKind::Quiet);
    }

    // The box shown last, which must be the only one since the previous call.
    void expectBox(ScriptedDialogs::Kind kind, const std::string& text, MessageKind type,
                   Buttons buttons) {
        ASSERT_EQ(dialogs.boxes().size(), 1u);
        const auto& box = dialogs.lastBox();
        EXPECT_EQ(box.kind, kind);
        EXPECT_EQ(box.text, text);
        if (kind == ScriptedDialogs::Kind::Message) {
            EXPECT_EQ(box.messageKind, type);
            EXPECT_EQ(box.buttons, buttons);
        }
        dialogs.clearBoxes();
    }
    void expectMessage(const std::string& text, MessageKind type, Buttons buttons) {
        expectBox(ScriptedDialogs::Kind::Message, text, type, buttons);
    }
    void expectNoBox() {
        EXPECT_TRUE(dialogs.boxes().empty()) << dialogs.lastBox().text;
        dialogs.clearBoxes();
    }

    // A failed save's error box, and the save dialog offered after it, which the user cancels.
    void answerFailedSave() {
        dialogs.answerMessage(Answer::Ok);
        dialogs.answerFile(std::nullopt);
    }
    // Of the boxes shown since the last check, as many as given: the failed save's error with
    // its cause under it, the save dialog the last one.
    void expectFailedSave(const std::string& text, const std::string& cause, std::size_t boxes) {
        ASSERT_EQ(dialogs.boxes().size(), boxes);
        ASSERT_GE(boxes, 2u);
        const auto& error = dialogs.boxes()[boxes - 2];
        EXPECT_EQ(error.kind, ScriptedDialogs::Kind::Message);
        EXPECT_EQ(error.text, text);
        EXPECT_EQ(error.messageKind, MessageKind::Error);
        EXPECT_EQ(error.buttons, Button::Ok);
        EXPECT_EQ(error.extras.detail, cause);
        EXPECT_EQ(dialogs.lastBox().kind, ScriptedDialogs::Kind::FileDialog);
        EXPECT_TRUE(dialogs.lastBox().file.saving);
        dialogs.clearBoxes();
    }

    std::string path(const char* name) const { return temp.file(name); }

    static Bytes readFile(const std::string& name) { return fileBytes(name); }
    static void writeFile(const std::string& name, const Bytes& bytes) {
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // True while another handle holds the file.
    static bool isHeld(const std::string& name) { return !LockedFile().open(name); }

    Bytes slot(int p, int n) const {
        const std::uint8_t* s = document.schedule().record(p, n);
        return Bytes(s, s + RecordSize);
    }

    // The title's text as the form gives it; the desktop shows the mark of unsaved changes at
    // its end (shownTitle).
    std::string title() const {
        const QString raw = form->windowTitle();
        EXPECT_TRUE(raw.endsWith(QStringLiteral("[*]"))) << raw.toStdString();
        return raw.chopped(3)
            .replace(QStringLiteral("[*][*]"), QStringLiteral("[*]"))
            .toStdString();
    }
    std::string panel(int i) const { return form->statusText(i).toStdString(); }
    static std::string text(const QLineEdit* e) { return e->text().toStdString(); }

    // What the document's file is handed; a test changes them to make a fault.
    SystemCalls calls = realSystemCalls();
    Document document{calls};
    ScriptedDialogs dialogs;
    // What "写入U盘…" is handed; the system's own unless a test sets them before SetUp.
    MediaSource* stickMedia = nullptr;
    const SystemCalls* stickCalls = &realSystemCalls();
    // Today for the stick's proposal and the year plan: a date of the tests', never the clock's.
    PlanClock planClock{[] { return *Date::fromParts(2027, 6, 9); },
                        [] {
                            return UtcTime{*Date::fromParts(2027, 6, 9), 8 * 3600};
                        }};
    std::unique_ptr<EditorWindow> form;
    std::unique_ptr<EditorCommands> commands;
    TempDir temp{"editor"};
};
