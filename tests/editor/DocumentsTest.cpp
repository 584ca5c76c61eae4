// Start-up, New, Open, Save, the save question and closing.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "EditorFixture.h"
#include "FileFaults.h"
#include "platform/FileNames.h"

namespace {

using EditorDocuments = EditorFixture;

// The whole text has to match, down to the full-width question mark.
const char* const Question = "是否保存对当前定时数据的修改？";
const std::string TitleBase = "VA3zavez定时编辑";

// The title shows a file's path as the system writes paths.
std::string fileTitle(const std::string& file) {
    // Tests build paths with forward slashes; on Windows the title is expected with backslashes,
    // elsewhere the path stays as it is.
    std::string shown = file;
#ifdef _WIN32
    std::replace(shown.begin(), shown.end(), '/', '\\');
#endif
    return TitleBase + "---" + shown;
}

TEST_F(EditorDocuments, StartUpShowsNoDocument) {
    EXPECT_EQ(title(), TitleBase);
    // The designed 688 x 610, its status bar in place, and a strip of added commands beside it.
    EXPECT_EQ(form->size(), QSize(816, 610));
    EXPECT_EQ(statusBar()->geometry(), QRect(0, 585, 688, 25));
    // The strip starts where the designed width ends, 688 + 128 = 816, and stops at 585, where the
    // status bar begins, 585 + 25 = 610. The bar itself stays 688 wide and does not run under the
    // strip.
    EXPECT_EQ(findWidget<QWidget>(*form, "commandStrip")->geometry(), QRect(688, 0, 128, 585));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    for (auto* radio : {radio("programRadio1"), radio("programRadio4"), radio("programRadio8")})
        EXPECT_FALSE(radio->isEnabled());
    for (auto* group : {group("timerGroup"), group("copyGroup"), group("runProgramGroup")})
        EXPECT_FALSE(group->isVisible());
    for (auto* button :
         {button("checkListButton"), button("runOrderButton"), button("clearProgramButton")})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button("newFileButton")->isEnabled() && button("openFileButton")->isEnabled() &&
                button("saveFileButton")->isEnabled() && button("helpButton")->isVisible());
    EXPECT_FALSE(button("aboutButton")->isVisible());
    EXPECT_EQ(panel(0), "");
    EXPECT_EQ(panel(1), "提示：新建一个定时文件，或打开现有的定时文件，进行编辑");
    // With neither New nor File as its state the editor holds no document, and there is nothing
    // that could need saving.
    EXPECT_FALSE(form->document().isModified() ||
                 (form->document().state() == DocumentState::New) ||
                 (form->document().state() == DocumentState::File));
}

TEST_F(EditorDocuments, NewErasesTheImageAndShowsTimerOne) {
    // Fills the image with a byte that is neither 0xFF nor 0, so that anything New failed to erase
    // would show.
    prepare([](Schedule& s) { s.image().fill(0x33); });
    newDocument();
    expectNoBox();
    // Erased, but for the type byte of timer 1, which showing it corrects to "no timer".
    EXPECT_EQ(form->document().schedule().image()[Field::Type], 0);
    // Works on a copy: the type byte is set back to 0xFF there, so one test covers the whole image
    // while the document stays untouched.
    ScheduleImage image = form->document().schedule().image();
    image[Field::Type] = 0xFF;
    EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](auto b) { return b == 0xFF; }));
    // The trailing space belongs to the title of a new document.
    EXPECT_EQ(title(), "VA3zavez定时编辑---新文件 ");
    EXPECT_TRUE(radio("programRadio1")->isChecked() && radio("programRadio1")->isEnabled());
    EXPECT_TRUE(group("timerGroup")->isVisible() && button("clearProgramButton")->isEnabled());
    EXPECT_EQ(label("timerNumberLabel")->text(), "01");
    EXPECT_EQ(combo("runProgramCombo")->currentText(), "1");
    EXPECT_EQ(panel(0), "此定时无效");
    EXPECT_EQ(panel(1), "正在编辑：程序（1）  定时序号：01  <内存曲目>");
    // The correction of the type byte does not count as a change, so closing right after New asks
    // nothing.
    EXPECT_FALSE(form->document().isModified());
}

// The save question of a new document with changes, for each command that closes it.
enum class Trigger { New, Open, Close };
// The last reply agrees to save but then cancels the file dialog, which must count as a cancel of
// the whole command.
enum class Reply { Yes, No, Cancel, YesThenCancelDialog };
struct QuestionCase {
    Trigger trigger;
    Reply reply;
};

class SaveQuestion : public EditorFixture, public ::testing::WithParamInterface<QuestionCase> {};

// Runs one command against one reply. Saving and discarding let the command go on; a cancel, in
// the question or in the file dialog after it, has to leave the changed document and the window as
// they were.
TEST_P(SaveQuestion, GoesOnOnlyWhenTheDocumentIsSavedOrDiscarded) {
    auto [trigger, reply] = GetParam();
    newDocument();
    click(checkBox("mondayBox"));
    ASSERT_TRUE(form->document().isModified());

    const std::string saved = path("saved.mtf");
    // The answers are set in the order in which the boxes will appear: the question, then the
    // dialog of the save, then the dialog of the command itself.
    dialogs.answerMessage(reply == Reply::No       ? Answer::No
                          : reply == Reply::Cancel ? Answer::Cancel
                                                   : Answer::Yes);
    if (reply == Reply::Yes) dialogs.answerFile(saved);
    if (reply == Reply::YesThenCancelDialog) dialogs.answerFile(std::nullopt);
    bool goesOn = reply == Reply::Yes || reply == Reply::No;
    // Open reaches its own file dialog only after the question is settled. That dialog is
    // cancelled here, so the test sees what is left of the old document.
    if (trigger == Trigger::Open && goesOn) dialogs.answerFile(std::nullopt);

    if (trigger == Trigger::New) click(button("newFileButton"));
    if (trigger == Trigger::Open) click(button("openFileButton"));
    if (trigger == Trigger::Close) form->close();

    ASSERT_FALSE(dialogs.boxes().empty());
    EXPECT_EQ(dialogs.boxes()[0].text, Question);
    EXPECT_EQ(dialogs.boxes()[0].messageKind, MessageKind::Confirmation);
    EXPECT_EQ(dialogs.boxes()[0].buttons, Button::Yes | Button::No | Button::Cancel);

    // The file is read for every reply: where nothing was saved it does not exist, and the result
    // is expected to be empty.
    Bytes file = readFile(saved);
    if (reply == Reply::Yes) {
        ASSERT_EQ(file.size(), 81921u);
        // Monday is the lowest bit of the weekday byte.
        EXPECT_EQ(file[Field::WeekDays], 0x01);  // the commit step stored the tick first
        EXPECT_FALSE(isHeld(saved));             // a saved new document is not bound to its file
    } else {
        EXPECT_TRUE(file.empty());
    }
    if (!goesOn) {
        EXPECT_TRUE((form->document().state() == DocumentState::New) &&
                    form->document().isModified());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(title(), "VA3zavez定时编辑---新文件 ");
        return;
    }
    // Reached when the command went on, after a save or after discarding the changes.
    EXPECT_FALSE(form->document().isModified());
    switch (trigger) {
        case Trigger::New:
            EXPECT_TRUE((form->document().state() == DocumentState::New));
            EXPECT_FALSE(checkBox("mondayBox")->isChecked());
            break;
        case Trigger::Open:
            // The old document was closed before the dialog came up, so cancelling the dialog does
            // not bring it back: the editor returns to its start-up state without a document.
            EXPECT_FALSE((form->document().state() == DocumentState::New) ||
                         (form->document().state() == DocumentState::File));
            EXPECT_EQ(title(), TitleBase);
            EXPECT_FALSE(group("timerGroup")->isVisible());
            break;
        case Trigger::Close:
            EXPECT_FALSE(form->isVisible());
            break;
    }
}

// All twelve pairs of the three commands and the four replies.
INSTANTIATE_TEST_SUITE_P(
    EditorDocuments, SaveQuestion,
    ::testing::Values(QuestionCase{Trigger::New, Reply::Yes}, QuestionCase{Trigger::New, Reply::No},
                      QuestionCase{Trigger::New, Reply::Cancel},
                      QuestionCase{Trigger::New, Reply::YesThenCancelDialog},
                      QuestionCase{Trigger::Open, Reply::Yes},
                      QuestionCase{Trigger::Open, Reply::No},
                      QuestionCase{Trigger::Open, Reply::Cancel},
                      QuestionCase{Trigger::Open, Reply::YesThenCancelDialog},
                      QuestionCase{Trigger::Close, Reply::Yes},
                      QuestionCase{Trigger::Close, Reply::No},
                      QuestionCase{Trigger::Close, Reply::Cancel},
                      QuestionCase{Trigger::Close, Reply::YesThenCancelDialog}));

TEST_F(EditorDocuments, FirstSaveBindsTheDocumentToItsHeldFile) {
    const std::string file = path("week.mtf");
    newDocument();
    click(checkBox("wednesdayBox"));
    dialogs.answerFile(file);
    click(button("saveFileButton"));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    // The options of the dialog are checked before clearBoxes(), which empties the record.
    const FileDialogOptions& d = dialogs.lastBox().file;
    EXPECT_TRUE(d.saving);
    EXPECT_EQ(d.title, "创建新定时文件");
    EXPECT_EQ(d.defaultSuffix, "mtf");
    EXPECT_EQ(d.fileName, "TLPLAYT8");
    EXPECT_EQ(d.filter, "MP3播放机定时文件(mtf)|*.mtf");
    EXPECT_TRUE(d.confirmOverwrite && d.hideReadOnly && d.resizable);
    dialogs.clearBoxes();

    // Unlike a save made from the save question, the Save button turns the new document into a
    // file document, which keeps its file held.
    EXPECT_TRUE((form->document().state() == DocumentState::File));
    EXPECT_FALSE((form->document().state() == DocumentState::New) || form->document().isModified());
    EXPECT_EQ(title(), fileTitle(file));
    EXPECT_TRUE(isHeld(file));
    Bytes bytes = readFile(file);
    ASSERT_EQ(bytes.size(), 81921u);
    // Wednesday is bit 2 of the weekday byte, so the value is 0x04.
    EXPECT_EQ(bytes[Field::WeekDays], 0x04);
    // The file is laid out in sectors of 2048 bytes, of which the first 1280 hold timers. The
    // remaining 768 are written as 0, although the timers of a new document are erased to 0xFF.
    EXPECT_TRUE(
        std::all_of(bytes.begin() + 1280, bytes.begin() + 2048, [](auto b) { return b == 0; }));
    // The last byte is the number of the program to run, 1 in a new document.
    EXPECT_EQ(bytes.back(), 1);

    // Later saves write through the held handle, without a dialog.
    click(checkBox("thursdayBox"));
    click(button("saveFileButton"));
    expectNoBox();
    EXPECT_FALSE(form->document().isModified());
    // Thursday adds bit 3 to the Wednesday already stored: 0x04 + 0x08 = 0x0C.
    EXPECT_EQ(readFile(file)[Field::WeekDays], 0x0C);
    EXPECT_TRUE(isHeld(file));

    // New without changes asks nothing and lets the file go.
    click(button("newFileButton"));
    expectNoBox();
    // New has to release the file, or it would stay held with no document using it.
    EXPECT_FALSE(isHeld(file));
    EXPECT_TRUE((form->document().state() == DocumentState::New));
    EXPECT_FALSE((form->document().state() == DocumentState::File));
}

TEST_F(EditorDocuments, OpenShowsTimerOneOfTheFileAndHoldsIt) {
    // The file is all zeros but for the first timer of program 1, at the start of the file, and
    // the number of the program to run.
    Bytes bytes(81921, 0);
    std::uint8_t* rec = bytes.data();
    rec[Field::Number] = 1;
    // Times are packed decimal, so 0x09 and 0x15 must be shown as "09" and "15", not as 9 and 21.
    rec[Field::StartHour] = 0x09;
    rec[Field::StartMinute] = 0x15;
    // For a segment this byte is the segment number; it appears in the first track box as "02".
    rec[Field::TypeArea] = 2;
    // Seven bits, one for each weekday, so all seven boxes must be ticked.
    rec[Field::WeekDays] = 0x7F;
    rec[Field::Type] = toByte(TimerType::Segment);
    // Bits 0 and 1 are zones 1 and 2; zone 3 must stay unticked.
    rec[Field::Zones] = 0x03;
    bytes[RunProgramOffset] = 3;
    const std::string file = path("school.mtf");
    writeFile(file, bytes);

    dialogs.answerFile(file);
    click(button("openFileButton"));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    const FileDialogOptions& d = dialogs.lastBox().file;
    EXPECT_FALSE(d.saving);
    EXPECT_EQ(d.title, "打开现有定时文件");
    EXPECT_EQ(d.defaultSuffix, "mtf");
    EXPECT_EQ(d.fileName, "TLPLAYT8");
    EXPECT_EQ(d.filter, "MP3播放机定时文件(mtf)|*.mtf|所有文件|*.*");
    dialogs.clearBoxes();

    EXPECT_TRUE((form->document().state() == DocumentState::File));
    EXPECT_FALSE(form->document().isModified());
    EXPECT_EQ(title(), fileTitle(file));
    EXPECT_EQ(form->document().schedule().runProgram(), 3);
    EXPECT_EQ(combo("runProgramCombo")->currentText(), "3");
    EXPECT_TRUE(radio("segmentRadio")->isChecked());
    EXPECT_EQ(label("trackLabel1")->text(), "录音段落号");
    EXPECT_EQ(text(lineEdit("trackEdit1")), "02");
    EXPECT_EQ(text(lineEdit("startHourEdit")), "09");
    EXPECT_EQ(text(lineEdit("startMinuteEdit")), "15");
    for (const char* day : {"mondayBox", "tuesdayBox", "wednesdayBox", "thursdayBox", "fridayBox",
                            "saturdayBox", "sundayBox"})
        EXPECT_TRUE(checkBox(day)->isChecked()) << day;
    EXPECT_TRUE(checkBox("zoneBox1")->isChecked() && checkBox("zoneBox2")->isChecked());
    EXPECT_FALSE(checkBox("zoneBox3")->isChecked());
    // Valid because the timer has weekdays and its segment number is not 0.
    EXPECT_EQ(panel(0), "此定时有效");
    EXPECT_EQ(panel(1), "正在编辑：程序（1）  定时序号：01  <录音段落>");
    EXPECT_TRUE(isHeld(file));
}

TEST_F(EditorDocuments, OpenOfAFileHeldElsewhereFails) {
    const std::string file = path("busy.mtf");
    writeFile(file, Bytes(81921, 0));
    // A second holder of the same file, which makes the editor's own attempt to lock it fail.
    LockedFile other;
    ASSERT_TRUE(other.open(file));
    newDocument();
    dialogs.answerFile(file);
    dialogs.answerMessage(Answer::Ok);
    click(button("openFileButton"));
    // Released before the assertions, so that a failed one does not leave the test with the file
    // still held.
    other.close();
    // The file dialog and the error. The new document had no changes, so no save question comes
    // first.
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.lastBox().text, "打开文件失败！");
    EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Error);
    EXPECT_EQ(dialogs.lastBox().buttons, Button::Ok);
    dialogs.clearBoxes();
    // The new document is not kept when opening fails: it was closed before the file was tried,
    // and the editor ends up without a document.
    EXPECT_FALSE((form->document().state() == DocumentState::File) ||
                 (form->document().state() == DocumentState::New));
    EXPECT_EQ(title(), TitleBase);
    EXPECT_FALSE(group("timerGroup")->isVisible());
    EXPECT_EQ(panel(1), "提示：新建一个定时文件，或打开现有的定时文件，进行编辑");
}

// A file named on the command line: the save question, lock, reading and messages of Open.
TEST_F(EditorDocuments, FileGivenByPathOpensAsIfChosenInTheDialog) {
    newDocument();
    click(checkBox("mondayBox"));
    // Every timer in the file is erased; the number of the program to run is the one byte set
    // apart, and it shows that the file was really read.
    Bytes bytes(TimerFileSize, 0xFF);
    bytes[RunProgramOffset] = 3;
    writeFile(path("given.mtf"), bytes);
    // Answers the question about the Monday tick. No file dialog is answered, because none may
    // appear.
    dialogs.answerMessage(Answer::No);
    form->openFile(path("given.mtf"));
    expectMessage(Question, MessageKind::Confirmation, Button::Yes | Button::No | Button::Cancel);
    EXPECT_EQ(form->document().state(), DocumentState::File);
    EXPECT_EQ(title(), fileTitle(path("given.mtf")));
    EXPECT_TRUE(isHeld(path("given.mtf")));
    EXPECT_EQ(combo("runProgramCombo")->currentText(), "3");

    // The document just opened has no changes, so the one box to answer is the error.
    dialogs.answerMessage(Answer::Ok);
    form->openFile(path("missing.mtf"));
    expectMessage("打开文件失败！", MessageKind::Error, Button::Ok);
    EXPECT_EQ(form->document().state(), DocumentState::None);
    // The earlier file is released even though the one meant to replace it could not be opened.
    EXPECT_FALSE(isHeld(path("given.mtf")));
    // Opening and leaving the file wrote nothing to it.
    EXPECT_EQ(readFile(path("given.mtf")), bytes);
}

// Puts recognisable data from an earlier document into memory, then opens a file that is too
// short. What the file does not supply has to read as erased and must not show that earlier data.
TEST_F(EditorDocuments, ShortFileShowsEmptyTimersNotThePreviousDocument) {
    newDocument();
    click(checkBox("mondayBox"));
    click(button("nextTimerButton"));  // stores timer 1 of the new document
    combo("runProgramCombo")->setFocus();
    // Choosing another program to run brings up an information box, so its answer is set before
    // the key is pressed.
    dialogs.answerInform();
    QTest::keyClick(combo("runProgramCombo"), '5');
    ASSERT_EQ(form->document().schedule().runProgram(), 5);
    ASSERT_EQ(slot(1, 1)[Field::Type], toByte(TimerType::Tracks));
    prepare([](Schedule& s) {
        // Position 40000 lies beyond the 31568 bytes that the short file fills, so any 0x44 left
        // over would be found by the last check.
        std::fill(s.image().begin() + 40000, s.image().end(), 0x44);  // timers of programs 7, 8
    });
    dialogs.clearBoxes();

    const std::string file = path("short.mtf");
    writeFile(file, Bytes(50000, 0x22));
    // Three boxes in this order: the save question, the file dialog and the error about the
    // contents.
    dialogs.answerMessage(Answer::No);
    dialogs.answerFile(file);
    dialogs.answerMessage(Answer::Ok);
    click(button("openFileButton"));
    ASSERT_EQ(dialogs.boxes().size(), 3u);
    EXPECT_EQ(dialogs.lastBox().text, "定时文件内容有错误，请检查！");
    dialogs.clearBoxes();

    // The error does not stop the opening: the part that could be read becomes the document.
    EXPECT_TRUE((form->document().state() == DocumentState::File));
    EXPECT_FALSE(form->document().isModified());
    // The program to run falls back to 1 instead of keeping the 5 of the previous document.
    EXPECT_EQ(form->document().schedule().runProgram(), 1);
    EXPECT_EQ(combo("runProgramCombo")->currentText(), "1");
    // Sectors 0..23 and 848 bytes of sector 24 came from the file; the rest is erased.
    EXPECT_EQ(form->document().schedule().image()[30720 + 847], 0x22);
    EXPECT_TRUE(std::all_of(form->document().schedule().image().begin() + 30720 + 848,
                            form->document().schedule().image().end(),
                            [](auto b) { return b == 0xFF; }));
}

// A failed write must lose neither side: the file keeps its old contents and the editor keeps the
// change, still marked as unsaved, until a later save succeeds.
TEST_F(EditorDocuments, FailedSaveOfAFileDocumentKeepsChangesAndFile) {
    const std::string file = path("full.mtf");
    newDocument();
    dialogs.answerFile(file);
    // The first save succeeds and binds the document, so the failing one below goes through the
    // held file.
    click(button("saveFileButton"));
    dialogs.clearBoxes();
    click(checkBox("tuesdayBox"));

    const Bytes before = readFile(file);
    // From here on writes fail, until the real calls are put back further down.
    faults::failWrites(calls);
    answerFailedSave();
    click(button("saveFileButton"));
    // The document has its file already, so no file dialog comes before the failure. Closing,
    // below, has the save question in front and so gives one box more.
    expectFailedSave("保存定时文件失败！", "设备读写出错：U盘或磁盘可能已拔出或已损坏。", 2);
    EXPECT_TRUE(form->document().isModified() && (form->document().state() == DocumentState::File));
    EXPECT_EQ(readFile(file), before);

    dialogs.answerMessage(Answer::Yes);
    answerFailedSave();
    // A refused close has to return false and leave the window open, since the change exists
    // nowhere else.
    EXPECT_FALSE(form->close());
    expectFailedSave("保存定时文件失败！", "设备读写出错：U盘或磁盘可能已拔出或已损坏。", 3);
    EXPECT_TRUE(form->isVisible() && form->document().isModified() &&
                (form->document().state() == DocumentState::File));
    // The file stays held after both failures, so the next save still goes to the same file.
    EXPECT_TRUE(isHeld(file));

    // With working writes the same close succeeds, which shows that the failures did not damage
    // the document.
    calls = realSystemCalls();
    dialogs.answerMessage(Answer::Yes);
    EXPECT_TRUE(form->close());
    dialogs.clearBoxes();
    EXPECT_FALSE(isHeld(file));
    // Tuesday is bit 1, so the tick made before the failures has reached the file.
    EXPECT_EQ(readFile(file)[Field::WeekDays], 0x02);
}

// A first save has no old contents to fall back on. When it fails, the document stays new and
// unbound, and no file may be left under the chosen name.
TEST_F(EditorDocuments, FailedFirstSaveLeavesTheDocumentNew) {
    const std::string file = path("first.mtf");
    newDocument();
    click(checkBox("tuesdayBox"));
    faults::failWrites(calls);
    dialogs.answerFile(file);
    answerFailedSave();
    click(button("saveFileButton"));
    // One box more than for a document that already has its file, because the file dialog comes
    // first.
    expectFailedSave("保存定时文件失败！", "设备读写出错：U盘或磁盘可能已拔出或已损坏。", 3);
    EXPECT_TRUE((form->document().state() == DocumentState::New) && form->document().isModified());
    EXPECT_FALSE((form->document().state() == DocumentState::File));
    EXPECT_FALSE(form->document().holdsFile());
    EXPECT_NE(access(file.c_str(), F_OK), 0);  // no file by that name, not even an empty one
    EXPECT_EQ(title(), "VA3zavez定时编辑---新文件 ");

    // The same in the save question: nothing is discarded.
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerFile(file);
    answerFailedSave();
    click(button("newFileButton"));
    // The save question and the file dialog both precede the failure here.
    expectFailedSave("保存定时文件失败！", "设备读写出错：U盘或磁盘可能已拔出或已损坏。", 4);
    EXPECT_TRUE((form->document().state() == DocumentState::New) && form->document().isModified() &&
                checkBox("tuesdayBox")->isChecked());

    // The same name is used once more and now succeeds, so the failed tries left nothing behind
    // that blocks it.
    calls = realSystemCalls();
    dialogs.answerFile(file);
    click(button("saveFileButton"));
    dialogs.clearBoxes();
    EXPECT_TRUE((form->document().state() == DocumentState::File));
    EXPECT_FALSE(form->document().isModified());
    EXPECT_EQ(readFile(file)[Field::WeekDays], 0x02);
}

// A file dialog confirms replacing only the name it returns; "mtf" is added afterwards, and
// when that leads to an existing file the editor asks first, in Save and in the save question.
TEST_F(EditorDocuments, SaveReplacesAnExistingFileOnlyWhenConfirmed) {
    const std::string existing = path("tltiming.mtf");
    // Filler that a save would not write by itself, so that any change to the file is noticed.
    const Bytes old(TimerFileSize, 0x5A);
    writeFile(existing, old);
    newDocument();
    click(checkBox("mondayBox"));
    // Save, and New with its save question answered "是".
    for (const char* command : {"saveFileButton", "newFileButton"}) {
        SCOPED_TRACE(command);
        // The comparison goes through std::string because comparing two char pointers would
        // compare addresses, not texts.
        if (command == std::string("newFileButton")) dialogs.answerMessage(Answer::Yes);
        // The name is given without its suffix. The dialog has no reason to ask about it, but the
        // editor makes it tltiming.mtf, which exists.
        dialogs.answerFile(path("tltiming"));
        dialogs.answerMessage(Answer::No);  // back to the dialog, which is then cancelled
        dialogs.answerFile(std::nullopt);
        click(button(command));
        ASSERT_GE(dialogs.boxes().size(), 3u);
        // Counted from the end, because New has the save question in front: Save gives three boxes
        // and New four, and in both the question about replacing is followed by the cancelled
        // dialog.
        const auto& question = dialogs.boxes()[dialogs.boxes().size() - 2];
        EXPECT_EQ(question.text, "tltiming.mtf 已存在。\n您想要替换它吗？");
        EXPECT_EQ(question.messageKind, MessageKind::Warning);
        EXPECT_EQ(question.buttons, Button::Yes | Button::No);
        dialogs.clearBoxes();
        EXPECT_EQ(readFile(existing), old);
        EXPECT_TRUE(form->document().state() == DocumentState::New &&
                    form->document().isModified());
    }

    // Now the replacement is confirmed, so the file dialog is not shown a second time.
    dialogs.answerFile(path("tltiming"));
    dialogs.answerMessage(Answer::Yes);
    click(button("saveFileButton"));
    EXPECT_EQ(dialogs.boxes().size(), 2u);
    dialogs.clearBoxes();
    EXPECT_EQ(title(), fileTitle(existing));
    EXPECT_TRUE(isHeld(existing));
    // The old file is replaced as a whole: the size is right, and the weekday byte holds Monday
    // instead of the filler.
    const Bytes saved = readFile(existing);
    ASSERT_EQ(saved.size(), 81921u);
    EXPECT_EQ(saved[Field::WeekDays], 0x01);
}

// Only a regular file is a timer file: a device, a pipe or a folder gives the open or create
// failure, through the dialogs and from the command line, and stays as it was.
TEST_F(EditorDocuments, OnlyRegularFilesAreOpenedOrCreated) {
    // Those a save takes as they are, without adding the suffix.
    std::vector<std::string> names;
    // Keeps names that are longer than the suffix and end in it. With any other name the save
    // would add ".mtf" and so try a different path, which could well be created.
    for (const std::string& name : faults::namesOfOtherThanFiles(temp.path()))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mtf") == 0) names.push_back(name);
    const std::string folder = path("folder.mtf");
    ASSERT_TRUE(std::filesystem::create_directory(fileSystemPath(folder)));
    names.push_back(folder);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        newDocument();
        click(checkBox("mondayBox"));
        dialogs.answerFile(name);
        answerFailedSave();
        click(button("saveFileButton"));
        // Creating the file fails before anything is written, so the message differs from that of
        // a failed write and has no text about the device.
        expectFailedSave("创建定时文件失败！", "", 3);
        EXPECT_TRUE(form->document().state() == DocumentState::New &&
                    form->document().isModified());
        EXPECT_FALSE(form->document().holdsFile());

        // The document is still new and changed after the failed save, so Open asks first; the
        // answer discards it.
        dialogs.answerMessage(Answer::No);
        dialogs.answerFile(name);
        dialogs.answerMessage(Answer::Ok);
        click(button("openFileButton"));
        ASSERT_EQ(dialogs.boxes().size(), 3u);
        EXPECT_EQ(dialogs.lastBox().text, "打开文件失败！");
        dialogs.clearBoxes();
        EXPECT_EQ(form->document().state(), DocumentState::None);

        // No document is left at this point, so opening by path leads straight to the error. The
        // next round can start with New for the same reason: there is nothing to ask about.
        dialogs.answerMessage(Answer::Ok);
        form->openFile(name);
        expectMessage("打开文件失败！", MessageKind::Error, Button::Ok);
        EXPECT_EQ(form->document().state(), DocumentState::None);
        EXPECT_FALSE(form->document().holdsFile());
    }
    // Nothing became a timer file, and the folder is still one.
    for (const std::string& name : names) {
        // The overload with an error code returns false instead of throwing when a name cannot be
        // examined.
        std::error_code ignored;
        EXPECT_FALSE(std::filesystem::is_regular_file(fileSystemPath(name), ignored)) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(fileSystemPath(folder)));
}

TEST_F(EditorDocuments, ClosingAfterAnEditWithYesWritesTheEditIntoTheFile) {
    const std::string file = path("close.mtf");
    newDocument();
    dialogs.answerFile(file);
    click(button("saveFileButton"));
    dialogs.clearBoxes();
    // The change is made by typing, and it is the close that has to get it from the box into the
    // file.
    enter(lineEdit("startHourEdit"), "7");
    dialogs.answerMessage(Answer::Yes);
    EXPECT_TRUE(form->close());
    expectMessage(Question, MessageKind::Confirmation, Button::Yes | Button::No | Button::Cancel);
    // A single digit is stored as packed decimal too: "7" becomes 0x07.
    EXPECT_EQ(readFile(file)[Field::StartHour], 0x07);
    EXPECT_FALSE(isHeld(file));
}

// Storing a timer converts the texts of its boxes. When that fails, the command has to stop with
// the message and leave the editor on the same timer.
TEST_F(EditorDocuments, ConversionErrorEndsTheActionWithItsMessage) {
    newDocument();
    // Setting the text from code passes by the exit check, so the conversion is the first to meet
    // a number larger than 2147483647.
    lineEdit("trackEdit2")
        ->setText("99999999999");  // beyond the integer range, never checked on exit
    dialogs.answerMessage(Answer::Ok);
    click(button("nextTimerButton"));
    expectMessage("'99999999999' is not a valid integer value", MessageKind::Error, Button::Ok);
    EXPECT_EQ(form->timerNumber(), 1);
    EXPECT_EQ(label("timerNumberLabel")->text(), "01");

    dialogs.answerMessage(Answer::Ok);
    // Closing stores the timer first as well, so the conversion error comes before any save
    // question and keeps the window open.
    EXPECT_FALSE(form->close());
    expectMessage("'99999999999' is not a valid integer value", MessageKind::Error, Button::Ok);
    EXPECT_TRUE(form->isVisible());
    // Puts back a number that converts, since otherwise any later close of the editor would be
    // refused again.
    lineEdit("trackEdit2")->setText("000");
}

// Timer 1 is a segment at a moment whose hidden end hour is no time (0xFF); a commit of the
// timer as loaded would change no other byte. Everything else is filler that must survive.
Bytes damagedFile() {
    Bytes bytes(TimerFileSize, 0x5A);
    // The fifth byte is the end hour, 0xFF, and the eighth is segment number 2. The bytes not
    // listed are 0, so the whole record is replaced and no filler is left in it.
    const std::uint8_t timer[32] = {1, 0x08, 0x00, 0x00, 0xFF, 0x00, 0x00, 2};
    // The record goes to the start of the file, which is timer 1 of program 1, the one shown after
    // opening.
    std::copy(std::begin(timer), std::end(timer), bytes.begin());
    // Monday to Friday, the five low bits.
    bytes[Field::WeekDays] = 0x1F;
    bytes[Field::Devices] = 0x07;
    bytes[Field::Amps] = 0x01;
    bytes[Field::Modes] = 0;
    bytes[Field::Type] = toByte(TimerType::Segment);
    bytes[RunProgramOffset] = 2;
    return bytes;
}

// At a moment the end time is hidden, so a bad value there could block each command without the
// user seeing why. The editor has to show the box and put the focus in it.
TEST_F(EditorDocuments, RefusedHiddenBoxIsShownForCorrection) {
    const std::string file = path("damaged.mtf");
    writeFile(file, damagedFile());
    // Six ways to leave or store the timer. Each of them has to read the boxes first and so meets
    // the bad end hour.
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"next timer", [this] { click(button("nextTimerButton")); }},
        {"previous timer", [this] { click(button("previousTimerButton")); }},
        {"another type", [this] { click(radio("deviceRadio")); }},
        {"save", [this] { click(button("saveFileButton")); }},
        {"new", [this] { click(button("newFileButton")); }},
        {"close", [this] { EXPECT_FALSE(form->close()); }},
    };
    // Each try in a fresh editor with a fresh document, as after a program start.
    std::optional<Document> fresh;
    for (const auto& [name, act] : actions) {
        SCOPED_TRACE(name);
        // The editor is closed before the document it works on is destroyed.
        closeEditor();
        fresh.reset();
        fresh.emplace(calls);
        startEditor(*fresh);
        dialogs.answerFile(file);
        click(button("openFileButton"));
        dialogs.clearBoxes();
        ASSERT_EQ(text(lineEdit("endHourEdit")), "??");
        ASSERT_FALSE(lineEdit("endHourEdit")->isVisible());

        dialogs.answerMessage(Answer::Ok);
        act();
        expectMessage("?? is not a valid BCD value", MessageKind::Error, Button::Ok);
        // The label appears together with the box, so the user can tell what is to be corrected.
        EXPECT_TRUE(lineEdit("endHourEdit")->isVisible() && label("fromLabel")->isVisible());
        EXPECT_TRUE(lineEdit("endHourEdit")->hasFocus());
        EXPECT_EQ(form->timerNumber(), 1);
        EXPECT_TRUE((form->document().state() == DocumentState::File));
        // The refused change of type must not leave the other radio button ticked.
        EXPECT_TRUE(radio("segmentRadio")->isChecked());
    }

    // Continues with the editor of the last round, whose end hour box is now visible and can be
    // typed into.
    enter(lineEdit("endHourEdit"), "00");
    click(button("saveFileButton"));
    expectNoBox();
    // Just the corrected byte may differ. The 0x5A filler has to survive, including the part of
    // each sector that holds no timers and that a new document would write as 0.
    Bytes expected = damagedFile();
    expected[Field::EndHour] = 0x00;
    EXPECT_EQ(readFile(file), expected);
    // Closed here, because the document is a local variable and is destroyed before the fixture is
    // taken down.
    closeEditor();
}

// While a list is open the window is disabled and the boxes may not belong to a timer that can be
// stored, so closing must pass them by.
TEST_F(EditorDocuments, ClosingWhileAListDisablesTheEditorStoresNothingFromTheBoxes) {
    newDocument();
    click(button("nextTimerButton"));
    // The text serves as a trap: if the close tried to store timer 2, the conversion would fail
    // and bring up a message.
    lineEdit("startHourEdit")->setText("x");  // a commit would fail on it
    form->setEnabled(false);
    EXPECT_TRUE(form->close());
    expectNoBox();
    // The type of timer 2 is still 0, "no timer". Storing it would have written the type for
    // tracks, as it does when another timer is chosen.
    EXPECT_EQ(slot(1, 2)[Field::Type], 0);
}

}  // namespace
