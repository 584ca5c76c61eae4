// The save dialog's name: the chosen type's suffix, and the question before a name that the
// dialog did not confirm replaces a file.
#include "platform/Dialogs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace {

FileDialogOptions sheetDialog(const std::string& chosen, int filterIndex) {
    FileDialogOptions options;
    options.saving = true;
    options.defaultSuffix = "csv";
    options.filter = "CSV 表格|*.csv|PDF 文件|*.pdf|所有文件|*.*";
    options.fileName = chosen;
    options.filterIndex = filterIndex;
    options.confirmOverwrite = true;
    return options;
}

TEST(SaveDialogName, TheChosenTypesSuffixGoesOnlyToANameWithoutOne) {
    const struct {
        std::string chosen;
        int filterIndex;
        std::string path;
    } cases[] = {
        {"/srv/week", 0, "/srv/week.csv"},
        {"/srv/week", 1, "/srv/week.pdf"},
        {"/srv/week", 2, "/srv/week.csv"},   // all files: the default suffix
        {"/srv/week", -1, "/srv/week.csv"},  // no filter known
        {"/srv/week.txt", 1, "/srv/week.txt"},
        {"/srv/old.d/week", 1, "/srv/old.d/week.pdf"},  // a dot in a folder is no suffix
        {"week", 1, "week.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen + " " + std::to_string(c.filterIndex));
        EXPECT_EQ(withChosenSuffix(sheetDialog(c.chosen, c.filterIndex)), c.path);
    }
}

class SaveDialogQuestion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        dialogs.onUnexpected = [](const std::string& box) { ADD_FAILURE() << box; };
        std::ofstream(temp.file("week.csv")) << "kept";
    }
    TempDir temp{"save-dialog"};
    ScriptedDialogs dialogs;
};

// The dialog asked about "week" at most; "week.csv" is for the user to confirm here, and "否"
// goes back to the dialog with the name as typed.
TEST_F(SaveDialogQuestion, AsksBeforeTheAddedSuffixReplacesAFile) {
    FileDialogOptions options = sheetDialog("proposed", 0);
    dialogs.answerFile(temp.file("week"));
    dialogs.answerMessage(Answer::No);
    dialogs.answerFile(std::nullopt);
    EXPECT_FALSE(chooseFileToSave(dialogs, options));
    ASSERT_EQ(dialogs.boxes().size(), 3u);
    const ScriptedDialogs::Box& question = dialogs.boxes()[1];
    EXPECT_EQ(question.text, "week.csv 已存在。\n您想要替换它吗？");
    EXPECT_EQ(question.messageKind, MessageKind::Warning);
    EXPECT_EQ(question.buttons, Button::Yes | Button::No);
    EXPECT_EQ(dialogs.boxes()[2].file.fileName, temp.file("week"));
    dialogs.clearBoxes();

    dialogs.answerFile(temp.file("week"));
    dialogs.answerMessage(Answer::Yes);
    EXPECT_TRUE(chooseFileToSave(dialogs, options));
    EXPECT_EQ(options.fileName, temp.file("week.csv"));
}

TEST_F(SaveDialogQuestion, NoQuestionForANameTheDialogConfirmedOrAFreeOne) {
    const struct {
        const char* chosen;
        int filterIndex;
        const char* path;
    } cases[] = {
        {"week.csv", 0, "week.csv"},  // the dialog asked about this very name
        {"week", 1, "week.pdf"},      // nothing by that name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        FileDialogOptions options = sheetDialog("proposed", 0);
        dialogs.answerFile(temp.file(c.chosen), c.filterIndex);
        EXPECT_TRUE(chooseFileToSave(dialogs, options));
        EXPECT_EQ(options.fileName, temp.file(c.path));
        EXPECT_EQ(dialogs.boxes().size(), 1u);
        dialogs.clearBoxes();
    }
}

}  // namespace
