// Saves onto a medium that is really full: a tmpfs too small for one timer file, mounted in a
// private mount namespace that this test program enters before anything else runs, so neither
// the mount nor the namespace reaches any other program or test.
#include <sys/statvfs.h>
#include <unistd.h>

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

    std::size_t boxes = 0;
    switch (save) {
        case Save::FirstSave:
            dialogs.answerFile(file);
            dialogs.answerMessage(Answer::Ok);
            click(button("saveFileButton"));
            boxes = 2;
            break;
        case Save::SaveQuestion:
            dialogs.answerMessage(Answer::Yes);
            dialogs.answerFile(file);
            dialogs.answerMessage(Answer::Ok);
            click(button("newFileButton"));
            boxes = 3;
            break;
        case Save::OpenedFile:
            dialogs.answerMessage(Answer::Ok);
            click(button("saveFileButton"));
            boxes = 1;
            break;
    }
    ASSERT_EQ(dialogs.boxes().size(), boxes);
    if (save == Save::SaveQuestion) {
        EXPECT_EQ(dialogs.boxes()[0].text, Question);
    }
    EXPECT_EQ(dialogs.lastBox().text, SaveFailed);
    EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Error);
    dialogs.clearBoxes();
    EXPECT_TRUE(form->document().isModified());
    EXPECT_TRUE(form->document().schedule().image() == image);

    if (save == Save::OpenedFile) {
        // The opened file stays, with what the disk took, and the document stays bound to it.
        EXPECT_TRUE((form->document().state() == DocumentState::File));
        EXPECT_TRUE(exists(file));
        EXPECT_TRUE(isHeld(file));
        return;
    }
    EXPECT_TRUE((form->document().state() == DocumentState::New));
    EXPECT_FALSE((form->document().state() == DocumentState::File));
    EXPECT_FALSE(form->document().holdsFile());
    // No truncated file under the machine's name, and its space is free again.
    EXPECT_FALSE(exists(file));
    EXPECT_EQ(space().free, empty.free);
}

INSTANTIATE_TEST_SUITE_P(Medium, FullMedium,
                         ::testing::Values(MediumCase{Save::FirstSave, false},
                                           MediumCase{Save::FirstSave, true},
                                           MediumCase{Save::SaveQuestion, false},
                                           MediumCase{Save::SaveQuestion, true},
                                           MediumCase{Save::OpenedFile, true}));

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
