// "周视图" through a scripted face of the editor: one view for the editor's life, opened once
// the shown timer is committed; what it asks for goes to the document or the editor, each move
// one step of history; it draws the editor's shown timer as the boxes hold it, and goes with
// the editor's document and with the editor.
#include "weekview/WeekViewCommand.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "ScriptedFace.h"
#include "WeekViewFixture.h"
#include "weekview/WeekCanvas.h"
#include "weekview/WeekViewWindow.h"

namespace {

constexpr std::uint8_t Mon = 0x01;
using Requests = std::vector<std::string>;

class WeekViewCommandTest : public ::testing::Test {
protected:
    void SetUp() override { document.startNew(); }

    void put(int slot, int start, int end = -1) {
        document.change(
            "prepare",
            [&](Schedule& s) { putTimer(s, 1, slot, TimerType::Tracks, Mon, start, end); },
            Document::StepKind::Quiet);
    }
    WeekViewWindow& open() {
        command.run();
        EXPECT_NE(command.window(), nullptr);
        editor.clearRequests();
        return *command.window();
    }
    std::vector<int> startsOf(int slot) const {
        std::vector<int> starts;
        for (const PictureEntry& e : command.window()->canvas().picture().entries)
            if (e.slot == slot) starts.push_back(e.start);
        return starts;
    }
    std::vector<std::uint8_t> times(int slot) const {
        const std::uint8_t* r = document.schedule().record(1, slot);
        return {r + Field::StartHour, r + Field::EndSecond + 1};
    }

    ScriptedFace editor;
    Document document;
    WeekViewCommand command{document, editor};
};

TEST_F(WeekViewCommandTest, NothingWithoutADocumentOrPastARefusedBox) {
    Document none;
    WeekViewCommand withoutDocument{none, editor};
    withoutDocument.run();
    EXPECT_EQ(withoutDocument.window(), nullptr);
    EXPECT_TRUE(editor.requests().empty());

    editor.refuseNextCommit();
    command.run();
    EXPECT_EQ(command.window(), nullptr);
    EXPECT_EQ(editor.requests(), Requests{"commit refused"});
}

TEST_F(WeekViewCommandTest, OneWindowShownAgainByEachOpening) {
    command.run();
    WeekViewWindow* view = command.window();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(editor.requests(), (Requests{"commit", "help"}));
    EXPECT_EQ(editor.helpWindows(), std::vector<QWidget*>{view});
    view->close();
    command.run();
    EXPECT_EQ(command.window(), view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(editor.requests(), (Requests{"commit", "help", "commit"}));
}

// A timer the view opens: the status note goes, the shown timer is committed, then the editor
// shows the one asked for; a refused box keeps the editor where it is, and slot 100 is beyond
// its reach.
TEST_F(WeekViewCommandTest, ATimerOpenedInTheViewIsShownInTheEditor) {
    WeekViewWindow& view = open();
    emit view.timerActivated(2, 42);
    EXPECT_EQ(editor.requests(), (Requests{"say ", "commit", "show 2 42"}));
    editor.clearRequests();
    editor.refuseNextCommit();
    emit view.timerActivated(1, 7);
    EXPECT_EQ(editor.requests(), (Requests{"say ", "commit refused"}));
    editor.clearRequests();
    emit view.timerActivated(1, SlotsPerProgram);
    EXPECT_TRUE(editor.requests().empty());
}

TEST_F(WeekViewCommandTest, EachMoveIsOneStepOfHistory) {
    put(5, 8 * 60, 9 * 60);
    WeekViewWindow& view = open();
    emit view.moveRequested(1, 5, MoveEdge::Start, 30);
    EXPECT_EQ(times(5), (std::vector<std::uint8_t>{0x08, 0x30, 0x00, 0x09, 0x30, 0x00}));
    EXPECT_EQ(document.undoName(), "移动定时 05（程序 1）");
    emit view.moveRequested(1, 5, MoveEdge::End, -10);
    EXPECT_EQ(times(5), (std::vector<std::uint8_t>{0x08, 0x30, 0x00, 0x09, 0x20, 0x00}));
    EXPECT_EQ(document.undoName(), "修改结束时间 05（程序 1）");
    EXPECT_EQ(editor.requests(),
              (Requests{"say ", "commit", "changed 1 5", "say ", "commit", "changed 1 5"}));

    editor.clearRequests();
    editor.refuseNextCommit();
    emit view.moveRequested(1, 5, MoveEdge::Start, 30);
    EXPECT_EQ(times(5), (std::vector<std::uint8_t>{0x08, 0x30, 0x00, 0x09, 0x20, 0x00}));
    EXPECT_EQ(document.undoName(), "修改结束时间 05（程序 1）");
    EXPECT_EQ(editor.requests(), (Requests{"say ", "commit refused"}));
}

TEST_F(WeekViewCommandTest, UndoAndRedoAreTheEditors) {
    WeekViewWindow& view = open();
    emit view.undoRequested();
    emit view.redoRequested();
    EXPECT_EQ(editor.requests(), (Requests{"undo", "redo"}));
}

// Edits the boxes hold are drawn; while a box's text is refused the drawing stays; without
// edits the slot's own bytes are drawn again.
TEST_F(WeekViewCommandTest, DrawsTheShownTimerAsTheBoxesHoldIt) {
    put(3, 8 * 60);
    open();
    editor.number = 3;
    editor.edits = true;
    Schedule edited;
    putTimer(edited, 1, 3, TimerType::Tracks, Mon, 9 * 60);
    editor.asStored = decodeTimer(edited.record(1, 3));
    command.drawShownTimer();
    EXPECT_EQ(startsOf(3), std::vector<int>{9 * 3600});

    editor.asStored.reset();
    command.drawShownTimer();
    EXPECT_EQ(startsOf(3), std::vector<int>{9 * 3600});

    editor.edits = false;
    command.drawShownTimer();
    EXPECT_EQ(startsOf(3), std::vector<int>{8 * 3600});
}

TEST_F(WeekViewCommandTest, GoesWithTheDocumentAndWithTheEditor) {
    WeekViewWindow& view = open();
    command.closeWindow();
    EXPECT_FALSE(view.isVisible());
    command.run();
    EXPECT_TRUE(view.isVisible());
    command.hideWindow();
    EXPECT_FALSE(view.isVisible());
}

}  // namespace
