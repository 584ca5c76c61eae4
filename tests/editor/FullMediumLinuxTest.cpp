// Saves onto media that really fail: a tmpfs too small for one timer file, one made read-only
// and one unmounted behind the editor's back, mounted in a private mount namespace that this
// test program enters before anything else runs, so neither the mounts nor the namespace reach
// any other program or test.
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "EditorFixture.h"
#include "PrivateMounts.h"

namespace {

const char* const SaveFailed = "保存定时文件失败！";
const char* const Question = "是否保存对当前定时数据的修改？";

// The medium's folder, or empty with the reason it could not be mounted.
std::string medium;
std::string noMedium;

// 64 KiB: a timer file of 81,921 bytes does not fit, a few smaller files do.
void mountTinyMedium() {
    noMedium = enterPrivateMountNamespace();
    if (noMedium.empty()) medium = mountTmpfs("size=64k", 0, noMedium);
}

void unmountTinyMedium() {
    unmountTmpfs(medium);
}

struct Space {
    unsigned long total, free;
};
Space space() {
    struct statvfs st {};
    statvfs(medium.c_str(), &st);
    return {st.f_blocks * st.f_frsize, st.f_bfree * st.f_frsize};
}

bool exists(const std::string& name) {
    return access(name.c_str(), F_OK) == 0;
}

// The save that meets the full medium: the first one of a new document, through Save or the
// save question, into a new name or over a file it empties; or the save of an opened file.
enum class Save { FirstSave, SaveQuestion, OpenedFile };
struct MediumCase {
    Save save;
    bool existing;  // the named file is on the medium before
};
void PrintTo(const MediumCase& c, std::ostream* os) {
    *os << "save " << static_cast<int>(c.save) << (c.existing ? ", existing file" : "");
}

class FullMedium : public EditorFixture, public ::testing::WithParamInterface<MediumCase> {
protected:
    void SetUp() override {
        if (medium.empty()) {
            GTEST_SKIP() << "no tiny medium: " << noMedium;
        }
        EditorFixture::SetUp();
    }
    void TearDown() override {
        if (medium.empty()) return;
        EditorFixture::TearDown();
        unlink((medium + "/tltiming.mtf").c_str());
    }
};

TEST_P(FullMedium, FailedSaveLeavesACompleteFileOrNoneOfItsOwn) {
    auto [save, existing] = GetParam();
    const std::string file = medium + "/tltiming.mtf";
    const Space empty = space();
    ASSERT_LT(empty.total, static_cast<unsigned long>(TimerFileSize));
    const Bytes before(10000, 0x5A);
    if (existing) writeFile(file, before);
    ASSERT_EQ(exists(file), existing);

    if (save == Save::OpenedFile) {
        dialogs.answerFile(file);
        dialogs.answerMessage(Answer::Ok);  // the short file's content error
        click(button("openFileButton"));
        dialogs.clearBoxes();
        ASSERT_TRUE((form->document().state() == DocumentState::File));
    } else {
        newDocument();
    }
    click(checkBox("tuesdayBox"));
    form->commitShownTimer();
    const ScheduleImage image = form->document().schedule().image();

    const Space withFile = space();
    std::size_t boxes = 0;
    switch (save) {
        case Save::FirstSave:
            dialogs.answerFile(file);
            answerFailedSave();
            click(button("saveFileButton"));
            boxes = 3;
            break;
        case Save::SaveQuestion:
            dialogs.answerMessage(Answer::Yes);
            dialogs.answerFile(file);
            answerFailedSave();
            click(button("newFileButton"));
            boxes = 4;
            break;
        case Save::OpenedFile:
            answerFailedSave();
            click(button("saveFileButton"));
            boxes = 2;
            break;
    }
    if (save == Save::SaveQuestion) {
        ASSERT_FALSE(dialogs.boxes().empty());
        EXPECT_EQ(dialogs.boxes()[0].text, Question);
    }
    expectFailedSave(SaveFailed, "磁盘已满。", boxes);
    EXPECT_TRUE(form->document().isModified());
    EXPECT_TRUE(form->document().schedule().image() == image);
    // The file that was there is there byte for byte; nothing of the failed save is left.
    EXPECT_EQ(exists(file), existing);
    if (existing) {
        EXPECT_EQ(readFile(file), before);
    }
    EXPECT_FALSE(exists(file + ".part"));
    EXPECT_EQ(space().free, withFile.free);

    if (save == Save::OpenedFile) {
        // The document stays bound to its file.
        EXPECT_TRUE((form->document().state() == DocumentState::File));
        EXPECT_TRUE(isHeld(file));
        return;
    }
    EXPECT_TRUE((form->document().state() == DocumentState::New));
    EXPECT_FALSE(form->document().holdsFile());
    EXPECT_EQ(space().free, existing ? withFile.free : empty.free);
}

INSTANTIATE_TEST_SUITE_P(Medium, FullMedium,
                         ::testing::Values(MediumCase{Save::FirstSave, false},
                                           MediumCase{Save::FirstSave, true},
                                           MediumCase{Save::SaveQuestion, false},
                                           MediumCase{Save::SaveQuestion, true},
                                           MediumCase{Save::OpenedFile, true}));

// A stick mounted for one test, holding the file given.
class RealMedium : public EditorFixture {
protected:
    void SetUp() override {
        if (!noMedium.empty()) GTEST_SKIP() << "no private mounts: " << noMedium;
        EditorFixture::SetUp();
        std::string error;
        stick = mountTmpfs("size=1m", 0, error);
        ASSERT_FALSE(stick.empty()) << error;
    }
    void TearDown() override {
        if (!noMedium.empty()) return;
        EditorFixture::TearDown();
        unmountTmpfs(stick);
    }
    std::string stick;
};

// A write-protected stick opens for looking at it, says so in the title, and Save goes to
// another name; the stick's file stays as it was.
TEST_F(RealMedium, AFileOnAReadOnlyMediumOpensForViewingAndSavesElsewhere) {
    const std::string file = stick + "/tltiming.mtf";
    Schedule lastWeek = scheduleBeforeReading();
    lastWeek.record(1, 1)[Field::WeekDays] = 0x1F;
    const Bytes content = newTimerFileBytes(lastWeek);
    writeFile(file, content);
    ASSERT_EQ(mount(nullptr, stick.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << strerror(errno);

    form->openFile(file);
    expectNoBox();
    EXPECT_TRUE(form->document().isReadOnly());
    EXPECT_EQ(title(), "VA3zavez定时编辑---" + file + "（只读）");
    EXPECT_EQ(form->document().schedule().record(1, 1)[Field::WeekDays], 0x1F);
    click(checkBox("saturdayBox"));
    const ScheduleImage image = committedImage();

    // The stick itself refuses, and says why; another folder takes the file.
    const std::string elsewhere = path("copy.mtf");
    dialogs.answerFile(stick + "/copy.mtf");
    dialogs.answerMessage(Answer::Ok);
    dialogs.answerFile(elsewhere);
    click(button("saveFileButton"));
    ASSERT_EQ(dialogs.boxes().size(), 3u);
    EXPECT_EQ(dialogs.boxes()[0].text, "定时文件另存为");
    EXPECT_EQ(dialogs.boxes()[1].text, "创建定时文件失败！");
    EXPECT_EQ(dialogs.boxes()[1].extras.detail, "存储介质是只读的（写保护）。");
    EXPECT_EQ(dialogs.boxes()[2].text, "定时文件另存为");
    dialogs.clearBoxes();
    EXPECT_FALSE(form->document().isModified());
    EXPECT_FALSE(form->document().isReadOnly());
    EXPECT_EQ(title(), "VA3zavez定时编辑---" + elsewhere);
    EXPECT_EQ(readFile(elsewhere).size(), static_cast<std::size_t>(TimerFileSize));
    EXPECT_TRUE(
        std::equal(image.begin(), image.begin() + SectorDataSize, readFile(elsewhere).begin()));
    EXPECT_EQ(readFile(file), content);
}

// Unmounted lazily while the editor holds its file: the file has no path any more, and the save
// says so instead of writing into a file no one will see again.
TEST_F(RealMedium, ASaveAfterALazyUnmountAsksInsteadOfLosingTheData) {
    const std::string file = stick + "/tltiming.mtf";
    newDocument();
    dialogs.answerFile(file);
    click(button("saveFileButton"));
    dialogs.clearBoxes();
    click(checkBox("sundayBox"));
    const ScheduleImage image = committedImage();
    ASSERT_EQ(umount2(stick.c_str(), MNT_DETACH), 0) << strerror(errno);

    dialogs.answerMessage(Answer::Cancel);
    click(button("saveFileButton"));
    expectMessage("定时文件已被移动、删除或替换：" + file, MessageKind::Warning,
                  Button::Yes | Button::No | Button::Cancel);
    EXPECT_TRUE(form->document().isModified());
    EXPECT_FALSE(exists(file));  // the mount point is a bare folder of the disk below

    const std::string elsewhere = path("rescued.mtf");
    dialogs.answerMessage(Answer::No);
    dialogs.answerFile(elsewhere);
    click(button("saveFileButton"));
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    dialogs.clearBoxes();
    EXPECT_FALSE(form->document().isModified());
    const Bytes saved = readFile(elsewhere);
    ASSERT_EQ(saved.size(), static_cast<std::size_t>(TimerFileSize));
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + SectorDataSize, saved.begin()));
}

}  // namespace

// The namespace is entered while the process has a single thread, before Qt starts any.
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QPA_PLATFORMTHEME", "", 1);
    ::testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests)) mountTinyMedium();
    int rc;
    {
        QApplication app(argc, argv);
        rc = RUN_ALL_TESTS();
    }
    unmountTinyMedium();
    return rc;
}
