// "写入U盘…" through a scripted face of the editor: the stick window opens over the editor only
// for a document and once the shown timer is committed, and what it reports reaches the status
// line. Writing itself is the window's, tested with it.
#include "stick/StickCommand.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>

#include "ScriptedDialogs.h"
#include "ScriptedFace.h"
#include "stick/StickDialog.h"

namespace {

class StickCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
    }

    using Requests = std::vector<std::string>;

    ScriptedDialogs dialogs;
    ScriptedFace editor;
    Document document;
    // No stick at all: the command's part ends where the window's begins.
    DesktopMedia noMedia{[] { return std::vector<MountedVolume>(); },
                         QDBusConnection(QStringLiteral("no bus"))};
    StickCommand command{document, dialogs, editor, &noMedia};
};

TEST_F(StickCommandTest, NothingWithoutADocument) {
    command.run();
    EXPECT_EQ(command.dialog(), nullptr);
    EXPECT_TRUE(editor.requests().empty());
}

TEST_F(StickCommandTest, ARefusedBoxStopsIt) {
    document.startNew();
    editor.refuseNextCommit();
    command.run();
    EXPECT_EQ(command.dialog(), nullptr);
    EXPECT_EQ(editor.requests(), Requests{"commit refused"});
}

TEST_F(StickCommandTest, TheWindowOpensOverTheEditorWithTheHelpKey) {
    document.startNew();
    command.run();
    StickDialog* dialog = command.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(editor.requests(), (Requests{"commit", "help"}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->parentWidget(), &editor.window());
    EXPECT_EQ(editor.helpWindows(), std::vector<QWidget*>{dialog});
    dialog->close();
}

// The last verified copy is named; a failure after it takes it away again.
TEST_F(StickCommandTest, TheStatusLineFollowsWhatTheWindowReports) {
    document.startNew();
    command.run();
    ASSERT_NE(command.dialog(), nullptr);
    editor.clearRequests();
    emit command.dialog()->verifiedCopy(QStringLiteral("/media/week/tltiming.mtf"));
    EXPECT_EQ(editor.note(), "已写入并核对：/media/week/tltiming.mtf");
    emit command.dialog()->copyFailed();
    EXPECT_EQ(editor.note(), "");
    EXPECT_EQ(editor.requests(), (Requests{"say 已写入并核对：/media/week/tltiming.mtf", "say "}));
    command.dialog()->close();
}

// Each opening makes a new window; the one before goes and reports nothing more.
TEST_F(StickCommandTest, AnotherOpeningReplacesTheWindow) {
    document.startNew();
    command.run();
    const QPointer<StickDialog> first = command.dialog();
    first->close();
    command.run();
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(command.dialog(), nullptr);
    EXPECT_TRUE(command.dialog()->isVisible());
    EXPECT_EQ(editor.helpWindows().back(), command.dialog());
    command.dialog()->close();
}

}  // namespace
