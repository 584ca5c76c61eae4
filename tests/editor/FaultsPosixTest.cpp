// The document commands when the disk or the file system fails under them: the user is told,
// and neither the image nor the unsaved changes nor the document are lost.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "EditorFixture.h"

namespace {

const char* const SaveFailed = "保存定时文件失败！";
const char* const CreateFailed = "创建定时文件失败！";
const char* const OpenFailed = "打开文件失败！";
const char* const BadContent = "定时文件内容有错误，请检查！";
const std::string NewTitle = "VA3zavez定时编辑---新文件 ";
const char* const DiskFullCause = "磁盘已满。";
const char* const DeviceCause = "设备读写出错：U盘或磁盘可能已拔出或已损坏。";

// State of the injected faults; the fixture resets the system calls after each test.
long writeBudget = 0;  // bytes the disk still takes
int refusedErrno = 0;
std::string refusedPath;
off_t unreadableFrom = 0;  // no byte from here on can be read

// Writes at the position or at an offset: the disk takes what fits, then reports it full.
long diskFull(unsigned long count, const std::function<long(unsigned long)>& write) {
    if (writeBudget <= 0) {
        errno = ENOSPC;
        return -1;
    }
    long n = write(std::min<unsigned long>(count, static_cast<unsigned long>(writeBudget)));
    if (n > 0) writeBudget -= n;
    return n;
}
long diskFullPwrite(int fd, const void* buf, unsigned long count, std::int64_t offset) {
    return diskFull(count, [&](unsigned long n) { return ::pwrite(fd, buf, n, offset); });
}
void fillDiskAfter(SystemCalls& calls, long bytes) {
    writeBudget = bytes;
    calls.pwrite = diskFullPwrite;
}
long ioErrorPwrite(int, const void*, unsigned long, std::int64_t) {
    errno = EIO;
    return -1;
}
int ioErrorFsync(int) {
    errno = EIO;
    return -1;
}
// A read from an unreadable byte fails; one that starts before it stops short of it.
long ioErrorPread(int fd, void* buf, unsigned long count, std::int64_t offset) {
    if (offset >= unreadableFrom) {
        errno = EIO;
        return -1;
    }
    return ::pread(fd, buf, std::min<unsigned long>(count, unreadableFrom - offset), offset);
}
// Refuses the one path, as a read-only mount or a denied directory would.
int refusingOpen(const char* path, int flags, unsigned mode) {
    if (path == refusedPath) {
        errno = refusedErrno;
        return -1;
    }
    return ::open(path, flags, mode);
}

bool exists(const std::string& name) {
    return access(name.c_str(), F_OK) == 0;
}

int openDescriptors() {
    int count = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++count;
        closedir(d);
    }
    return count;
}

class EditorFaults : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        baseFds = openDescriptors();
    }

    // A new document with one unsaved change.
    void editedNewDocument() {
        newDocument();
        click(checkBox("tuesdayBox"));
        ASSERT_TRUE(form->document().isModified());
    }
    // A file document held from `file`, with one unsaved change.
    void editedFileDocument(const std::string& file) {
        newDocument();
        dialogs.answerFile(file);
        click(button("saveFileButton"));
        dialogs.clearBoxes();
        ASSERT_TRUE((form->document().state() == DocumentState::File));
        click(checkBox("tuesdayBox"));
        ASSERT_TRUE(form->document().isModified());
    }

    // The image as the next commit step leaves it, to compare after a failure.
    // The file holds the image in the sector layout and the run program.
    void expectFileHoldsImage(const std::string& file, const ScheduleImage& image, int runProg) {
        Bytes bytes = readFile(file);
        ASSERT_EQ(bytes.size(), 81921u) << file;
        for (int k = 0; k < SectorCount; ++k)
            ASSERT_TRUE(std::equal(image.begin() + k * SectorDataSize,
                                   image.begin() + (k + 1) * SectorDataSize,
                                   bytes.begin() + k * SectorSize))
                << "sector " << k;
        EXPECT_EQ(bytes[RunProgramOffset], runProg);
    }

    // The boxes shown since the last check, the error the last of them.
    void expectLastError(const char* text, std::size_t boxes) {
        ASSERT_EQ(dialogs.boxes().size(), boxes);
        EXPECT_EQ(dialogs.lastBox().text, text);
        EXPECT_EQ(dialogs.lastBox().messageKind, MessageKind::Error);
        EXPECT_EQ(dialogs.lastBox().buttons, Button::Ok);
        dialogs.clearBoxes();
    }

    int baseFds = 0;
};

// A save that breaks off midway, one whose every write fails, and one whose data may be
// written but not flushed to the disk.
enum class WriteFault { DiskFull, WriteError, FlushError };
enum class Command { SaveFileDocument, FirstSave, NewYesOnFileDocument, NewYesOnNewDocument };
struct WriteCase {
    WriteFault fault;
    Command command;
    bool existing = false;  // a first save's file exists already and is emptied for it
};
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << "fault " << static_cast<int>(c.fault) << ", command " << static_cast<int>(c.command)
        << (c.existing ? ", into an existing file" : "");
}

class FailedWrite : public EditorFaults, public ::testing::WithParamInterface<WriteCase> {
protected:
    void inject(WriteFault fault) {
        switch (fault) {
            case WriteFault::DiskFull:
                fillDiskAfter(calls, 30000);  // some sectors go in, then the disk is full
                break;
            case WriteFault::WriteError:
                calls.pwrite = ioErrorPwrite;
                break;
            case WriteFault::FlushError:
                calls.fsync = ioErrorFsync;
                break;
        }
    }
};

TEST_P(FailedWrite, IsReportedAndLosesNothing) {
    auto [fault, command, existing] = GetParam();
    const std::string held = path("held.mtf");
    const std::string fresh = path("fresh.mtf");
    bool fileDocument =
        command == Command::SaveFileDocument || command == Command::NewYesOnFileDocument;
    if (existing) writeFile(fresh, Bytes(90000, 0x5A));
    if (fileDocument)
        editedFileDocument(held);
    else
        editedNewDocument();
    int fdsWithDocument = openDescriptors();
    const ScheduleImage image = committedImage();

    const Bytes heldBefore = fileDocument ? readFile(held) : Bytes{};
    inject(fault);
    std::size_t boxes = 2;
    switch (command) {
        case Command::SaveFileDocument:
            answerFailedSave();
            click(button("saveFileButton"));
            break;
        case Command::FirstSave:
            dialogs.answerFile(fresh);
            answerFailedSave();
            click(button("saveFileButton"));
            boxes = 3;
            break;
        case Command::NewYesOnFileDocument:
            dialogs.answerMessage(Answer::Yes);
            answerFailedSave();
            click(button("newFileButton"));
            boxes = 3;
            break;
        case Command::NewYesOnNewDocument:
            dialogs.answerMessage(Answer::Yes);
            dialogs.answerFile(fresh);
            answerFailedSave();
            click(button("newFileButton"));
            boxes = 4;
            break;
    }
    expectFailedSave(SaveFailed, fault == WriteFault::DiskFull ? DiskFullCause : DeviceCause,
                     boxes);
    calls = realSystemCalls();

    // Nothing changed but what the failed write left in the file.
    EXPECT_TRUE(form->document().schedule().image() == image);
    EXPECT_TRUE(form->document().isModified());
    EXPECT_TRUE(checkBox("tuesdayBox")->isChecked());
    EXPECT_EQ((form->document().state() == DocumentState::File), fileDocument);
    EXPECT_EQ((form->document().state() == DocumentState::New), !fileDocument);
    if (fileDocument) {
        EXPECT_EQ(title(), "VA3zavez定时编辑---" + held);
        EXPECT_TRUE(isHeld(held));
        EXPECT_EQ(readFile(held), heldBefore);  // the document's file byte for byte
    } else {
        EXPECT_EQ(title(), NewTitle);
        EXPECT_FALSE(form->document().holdsFile());  // the failed file is not bound
        // A file that was there is as it was; one created for the save is gone again.
        if (existing) {
            EXPECT_EQ(readFile(fresh), Bytes(90000, 0x5A));
        } else {
            EXPECT_FALSE(exists(fresh));
        }
    }
    EXPECT_FALSE(exists(held + ".part") || exists(fresh + ".part"));
    EXPECT_EQ(openDescriptors(), fdsWithDocument);

    // Once the disk works again the same document is saved in full.
    if (fileDocument) {
        dialogs.answerMessage(Answer::Yes);
        click(button("newFileButton"));
        EXPECT_TRUE((form->document().state() == DocumentState::New));
        expectFileHoldsImage(held, image, 1);
        EXPECT_FALSE(isHeld(held));
    } else {
        const std::string other = path("other.mtf");
        dialogs.answerFile(other);
        click(button("saveFileButton"));
        EXPECT_TRUE((form->document().state() == DocumentState::File));
        expectFileHoldsImage(other, image, 1);
    }
    dialogs.clearBoxes();
    EXPECT_FALSE(form->document().isModified());
}

INSTANTIATE_TEST_SUITE_P(
    EditorFaults, FailedWrite,
    ::testing::Values(WriteCase{WriteFault::DiskFull, Command::SaveFileDocument},
                      WriteCase{WriteFault::DiskFull, Command::FirstSave},
                      WriteCase{WriteFault::DiskFull, Command::NewYesOnFileDocument},
                      WriteCase{WriteFault::DiskFull, Command::NewYesOnNewDocument},
                      WriteCase{WriteFault::DiskFull, Command::FirstSave, true},
                      WriteCase{WriteFault::DiskFull, Command::NewYesOnNewDocument, true},
                      WriteCase{WriteFault::FlushError, Command::SaveFileDocument},
                      WriteCase{WriteFault::FlushError, Command::FirstSave},
                      WriteCase{WriteFault::FlushError, Command::NewYesOnFileDocument},
                      WriteCase{WriteFault::FlushError, Command::NewYesOnNewDocument},
                      WriteCase{WriteFault::WriteError, Command::NewYesOnFileDocument}));

// A file that may not be opened for writing: on a read-only mount, denied, or held by another
// editor.
enum class Refusal { ReadOnlyMount, Denied, HeldElsewhere };
enum class Use { Open, FirstSave, NewYes };
struct RefusalCase {
    Refusal refusal;
    Use use;
};

class RefusedFile : public EditorFaults, public ::testing::WithParamInterface<RefusalCase> {
protected:
    // The line under the message that says why.
    static std::string causeOf(Refusal refusal) {
        switch (refusal) {
            case Refusal::ReadOnlyMount:
                return "存储介质是只读的（写保护）。";
            case Refusal::Denied:
                return "没有访问权限。";
            case Refusal::HeldElsewhere:
                break;
        }
        return "文件正被另一个编辑器或其他程序使用。";
    }
};

TEST_P(RefusedFile, IsReportedAndLeavesTheFileAsItWas) {
    auto [refusal, use] = GetParam();
    const std::string file = path("locked.mtf");
    const Bytes content(81921, 0x5A);
    writeFile(file, content);
    LockedFile other;
    if (refusal == Refusal::HeldElsewhere) {
        ASSERT_TRUE(other.open(file));
    } else {
        refusedPath = file;
        refusedErrno = refusal == Refusal::ReadOnlyMount ? EROFS : EACCES;
        calls.open = refusingOpen;
    }
    editedNewDocument();
    const ScheduleImage image = committedImage();

    switch (use) {
        case Use::Open:
            dialogs.answerMessage(Answer::No);
            dialogs.answerFile(file);
            dialogs.answerMessage(Answer::Ok);
            click(button("openFileButton"));
            EXPECT_EQ(dialogs.lastBox().extras.detail, causeOf(refusal));
            expectLastError(OpenFailed, 3);
            EXPECT_FALSE((form->document().state() == DocumentState::File) ||
                         (form->document().state() == DocumentState::New) ||
                         form->document().isModified());
            EXPECT_EQ(title(), "VA3zavez定时编辑");
            EXPECT_FALSE(group("timerGroup")->isVisible());
            break;
        case Use::FirstSave:
            dialogs.answerFile(file);
            answerFailedSave();
            click(button("saveFileButton"));
            expectFailedSave(CreateFailed, causeOf(refusal), 3);
            break;
        case Use::NewYes:
            dialogs.answerMessage(Answer::Yes);
            dialogs.answerFile(file);
            answerFailedSave();
            click(button("newFileButton"));
            expectFailedSave(CreateFailed, causeOf(refusal), 4);
            break;
    }
    other.close();
    calls = realSystemCalls();
    EXPECT_EQ(readFile(file), content);  // neither emptied nor written
    EXPECT_EQ(openDescriptors(), baseFds);
    if (use == Use::Open) return;

    // The refused save kept the new document and its change; another file takes it.
    EXPECT_TRUE((form->document().state() == DocumentState::New) && form->document().isModified());
    EXPECT_FALSE((form->document().state() == DocumentState::File));
    EXPECT_TRUE(checkBox("tuesdayBox")->isChecked());
    EXPECT_EQ(title(), NewTitle);
    EXPECT_TRUE(form->document().schedule().image() == image);
    const std::string other2 = path("elsewhere.mtf");
    dialogs.answerFile(other2);
    click(button("saveFileButton"));
    dialogs.clearBoxes();
    EXPECT_TRUE((form->document().state() == DocumentState::File));
    EXPECT_FALSE(form->document().isModified());
    expectFileHoldsImage(other2, image, 1);
}

INSTANTIATE_TEST_SUITE_P(EditorFaults, RefusedFile,
                         ::testing::Values(RefusalCase{Refusal::ReadOnlyMount, Use::Open},
                                           RefusalCase{Refusal::ReadOnlyMount, Use::FirstSave},
                                           RefusalCase{Refusal::ReadOnlyMount, Use::NewYes},
                                           RefusalCase{Refusal::Denied, Use::Open},
                                           RefusalCase{Refusal::Denied, Use::FirstSave},
                                           RefusalCase{Refusal::HeldElsewhere, Use::FirstSave},
                                           RefusalCase{Refusal::HeldElsewhere, Use::NewYes}));

// A stick that fails a read partway is no short file: the open fails and says why, nothing is
// held, and no later save can write blanks over what the stick could not give.
TEST_F(EditorFaults, ReadErrorOnOpenIsAFailedOpen) {
    const std::string file = path("bad-sector.mtf");
    Bytes content(81921, 0x11);
    content[RunProgramOffset] = 4;
    writeFile(file, content);
    for (const off_t badFrom : {off_t{40960}, off_t{0}}) {
        SCOPED_TRACE(badFrom);
        editedNewDocument();
        const ScheduleImage image = committedImage();
        unreadableFrom = badFrom;
        calls.pread = ioErrorPread;
        dialogs.answerMessage(Answer::No);
        dialogs.answerFile(file);
        dialogs.answerMessage(Answer::Ok);
        click(button("openFileButton"));
        EXPECT_EQ(dialogs.lastBox().extras.detail, DeviceCause);
        expectLastError(OpenFailed, 3);
        calls = realSystemCalls();

        EXPECT_EQ(form->document().state(), DocumentState::None);
        EXPECT_FALSE(form->document().holdsFile());
        EXPECT_FALSE(isHeld(file));
        EXPECT_EQ(title(), "VA3zavez定时编辑");
        EXPECT_FALSE(group("timerGroup")->isVisible());
        EXPECT_TRUE(form->document().schedule().image() == image);
        EXPECT_EQ(readFile(file), content);
        EXPECT_EQ(openDescriptors(), baseFds);
    }
}

// Another program puts its own file under the name while the first save fills the disk: the
// failed save removes nothing that is not its own.
std::string replacement;  // moved over the saved file's name when the disk runs full
std::string replacedName;
void replaceOnceFull() {
    if (writeBudget > 0 || replacement.empty()) return;
    EXPECT_EQ(::rename(replacement.c_str(), replacedName.c_str()), 0);
    replacement.clear();
}
long replacingPwrite(int fd, const void* buf, unsigned long count, std::int64_t offset) {
    replaceOnceFull();
    return diskFullPwrite(fd, buf, count, offset);
}

TEST_F(EditorFaults, FailedFirstSaveLeavesAnotherProgramsFileUnderTheName) {
    const std::string file = path("tltiming.mtf");
    const std::string theirs = path("theirs.mtf");
    const Bytes content(4000, 0x77);
    writeFile(theirs, content);
    editedNewDocument();
    const ScheduleImage image = committedImage();

    replacement = theirs;
    replacedName = file;
    fillDiskAfter(calls, 30000);
    calls.pwrite = replacingPwrite;
    dialogs.answerFile(file);
    answerFailedSave();
    click(button("saveFileButton"));
    expectFailedSave(SaveFailed, DiskFullCause, 3);
    calls = realSystemCalls();

    EXPECT_TRUE(replacement.empty());  // the other program did act during the save
    EXPECT_EQ(readFile(file), content);
    EXPECT_TRUE((form->document().state() == DocumentState::New) && form->document().isModified());
    EXPECT_TRUE(form->document().schedule().image() == image);
    EXPECT_EQ(openDescriptors(), baseFds);
}

// When what a failed first save made cannot be removed, the failed save is reported as always
// and the new document keeps its changes; the next save takes the name whole.
TEST_F(EditorFaults, FailedRemovalOfAFailedFirstSaveChangesNothingElse) {
    const std::string file = path("tltiming.mtf");
    editedNewDocument();
    const ScheduleImage image = committedImage();

    fillDiskAfter(calls, 30000);
    calls.unlink = [](const char*) {
        errno = EBUSY;
        return -1;
    };
    dialogs.answerFile(file);
    answerFailedSave();
    click(button("saveFileButton"));
    expectFailedSave(SaveFailed, DiskFullCause, 3);
    calls = realSystemCalls();

    EXPECT_TRUE(readFile(file).empty());  // the name it took, never a part of a timer file
    EXPECT_FALSE(isHeld(file));
    EXPECT_TRUE((form->document().state() == DocumentState::New) && form->document().isModified());
    EXPECT_FALSE((form->document().state() == DocumentState::File));
    EXPECT_FALSE(form->document().holdsFile());
    EXPECT_EQ(title(), NewTitle);
    EXPECT_TRUE(checkBox("tuesdayBox")->isChecked());
    EXPECT_TRUE(form->document().schedule().image() == image);
    EXPECT_EQ(openDescriptors(), baseFds);

    // The next save asks for a file again and writes it in full.
    dialogs.answerFile(file);
    click(button("saveFileButton"));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.lastBox().kind, ScriptedDialogs::Kind::FileDialog);
    EXPECT_TRUE((form->document().state() == DocumentState::File));
    expectFileHoldsImage(file, image, 1);
    EXPECT_FALSE(exists(file + ".part"));
}

// What other programs do to the held file's name behind the editor's back. POSIX lets them; the
// editor then writes nowhere but asks, and each answer does what it says.
enum class Behind { Moved, Removed, Replaced, LinkKeptAndReplaced };
enum class Way { SaveAnew, AnotherName, Cancel };
struct BehindCase {
    Behind behind;
    Way way;
    bool onClose = false;  // through the save question when the window closes
};
void PrintTo(const BehindCase& c, std::ostream* os) {
    *os << "behind " << static_cast<int>(c.behind) << ", way " << static_cast<int>(c.way)
        << (c.onClose ? ", on close" : "");
}

class ChangedBehindTheEditor : public EditorFaults,
                               public ::testing::WithParamInterface<BehindCase> {};

TEST_P(ChangedBehindTheEditor, TheSaveAsksAndWritesOnlyWhereTheUserSays) {
    auto [behind, way, onClose] = GetParam();
    const std::string file = path("tltiming.mtf");
    const std::string renamed = path("renamed.mtf");
    const std::string theirs = path("theirs.mtf");
    const std::string link = path("link.mtf");
    const std::string other = path("other.mtf");
    const Bytes theirBytes(5000, 0x77);
    writeFile(theirs, theirBytes);
    editedFileDocument(file);
    const Bytes old = readFile(file);
    const ScheduleImage image = committedImage();
    switch (behind) {
        case Behind::Moved:
            ASSERT_EQ(::rename(file.c_str(), renamed.c_str()), 0);
            break;
        case Behind::Removed:
            ASSERT_EQ(::unlink(file.c_str()), 0);
            break;
        case Behind::LinkKeptAndReplaced:
            ASSERT_EQ(::link(file.c_str(), link.c_str()), 0);
            [[fallthrough]];
        case Behind::Replaced:
            ASSERT_EQ(::rename(theirs.c_str(), file.c_str()), 0);
            break;
    }
    const Bytes atPath = readFile(file);

    if (onClose) dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(way == Way::SaveAnew      ? Answer::Yes
                          : way == Way::AnotherName ? Answer::No
                                                    : Answer::Cancel);
    if (way == Way::AnotherName) dialogs.answerFile(other);
    const bool closed = onClose ? form->close() : (click(button("saveFileButton")), false);

    const std::size_t question = onClose ? 1 : 0;
    ASSERT_EQ(dialogs.boxes().size(), question + (way == Way::AnotherName ? 2 : 1));
    const auto& box = dialogs.boxes()[question];
    EXPECT_EQ(box.text, "定时文件已被移动、删除或替换：" + file);
    EXPECT_EQ(box.messageKind, MessageKind::Warning);
    EXPECT_EQ(box.buttons, Button::Yes | Button::No | Button::Cancel);
    ASSERT_EQ(box.extras.captions.size(), 3u);
    EXPECT_EQ(box.extras.captions[0].second, "重新保存到此路径");
    EXPECT_EQ(box.extras.captions[1].second, "另存为…");
    if (way == Way::AnotherName) {
        EXPECT_EQ(dialogs.lastBox().kind, ScriptedDialogs::Kind::FileDialog);
        EXPECT_EQ(dialogs.lastBox().text, "定时文件另存为");
    }
    dialogs.clearBoxes();

    // The file that was held keeps its bytes wherever it went.
    if (behind == Behind::Moved) {
        EXPECT_EQ(readFile(renamed), old);
    }
    if (behind == Behind::LinkKeptAndReplaced) {
        EXPECT_EQ(readFile(link), old);
    }
    if (way == Way::Cancel) {
        EXPECT_FALSE(closed);
        EXPECT_TRUE(form->document().isModified());
        EXPECT_EQ(readFile(file), atPath);
        EXPECT_EQ(title(), "VA3zavez定时编辑---" + file);
        return;
    }
    const std::string saved = way == Way::SaveAnew ? file : other;
    expectFileHoldsImage(saved, image, 1);
    if (way == Way::AnotherName) {
        EXPECT_EQ(readFile(file), atPath);
    }
    EXPECT_EQ(closed, onClose);
    if (onClose) {
        EXPECT_FALSE(isHeld(saved));
        return;
    }
    EXPECT_FALSE(form->document().isModified());
    EXPECT_TRUE(isHeld(saved));
    EXPECT_EQ(title(), "VA3zavez定时编辑---" + saved);
    // The next save goes into the file held now, without a question.
    click(checkBox("wednesdayBox"));
    click(button("saveFileButton"));
    expectNoBox();
    EXPECT_EQ(readFile(saved)[Field::WeekDays], 0x06);
}

INSTANTIATE_TEST_SUITE_P(EditorFaults, ChangedBehindTheEditor,
                         ::testing::Values(BehindCase{Behind::Moved, Way::SaveAnew},
                                           BehindCase{Behind::Moved, Way::AnotherName},
                                           BehindCase{Behind::Moved, Way::Cancel},
                                           BehindCase{Behind::Removed, Way::SaveAnew},
                                           BehindCase{Behind::Removed, Way::Cancel, true},
                                           BehindCase{Behind::Replaced, Way::SaveAnew},
                                           BehindCase{Behind::Replaced, Way::AnotherName, true},
                                           BehindCase{Behind::LinkKeptAndReplaced, Way::SaveAnew},
                                           BehindCase{Behind::LinkKeptAndReplaced, Way::Cancel},
                                           BehindCase{Behind::Moved, Way::SaveAnew, true}));

// After a failed save, another name is always a way out: the save dialog follows the message.
TEST_F(EditorFaults, AfterAFailedSaveAnotherNameSavesTheDocument) {
    const std::string file = path("held.mtf");
    const std::string other = path("other.mtf");
    editedFileDocument(file);
    const Bytes old = readFile(file);
    const ScheduleImage image = committedImage();
    // Nothing may be created in the held file's place: the replacement beside it is refused.
    refusedPath = file + ".part";
    refusedErrno = EACCES;
    calls.open = refusingOpen;
    dialogs.answerMessage(Answer::Ok);
    dialogs.answerFile(other);
    click(button("saveFileButton"));
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[0].text, SaveFailed);
    EXPECT_EQ(dialogs.boxes()[0].extras.detail, "没有访问权限。");
    EXPECT_EQ(dialogs.boxes()[1].text, "定时文件另存为");
    dialogs.clearBoxes();
    calls = realSystemCalls();

    EXPECT_FALSE(form->document().isModified());
    EXPECT_EQ(title(), "VA3zavez定时编辑---" + other);
    expectFileHoldsImage(other, image, 1);
    EXPECT_TRUE(isHeld(other));
    EXPECT_EQ(readFile(file), old);
    EXPECT_FALSE(isHeld(file));
}

// A name longer than the folder takes is refused before anything is written, and said so.
TEST_F(EditorFaults, ANameTooLongIsSaidToBeSo) {
    editedNewDocument();
    const std::string file = temp.file(std::string(300, 'n') + ".mtf");
    dialogs.answerFile(file);
    answerFailedSave();
    click(button("saveFileButton"));
    expectFailedSave(CreateFailed, "文件名太长。", 3);
    EXPECT_TRUE((form->document().state() == DocumentState::New) && form->document().isModified());
    EXPECT_EQ(openDescriptors(), baseFds);
}

}  // namespace
