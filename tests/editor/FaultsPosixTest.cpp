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

    inject(fault);
    std::size_t boxes = 1;
    switch (command) {
        case Command::SaveFileDocument:
            dialogs.answerMessage(Answer::Ok);
            click(button("saveFileButton"));
            break;
        case Command::FirstSave:
            dialogs.answerFile(fresh);
            dialogs.answerMessage(Answer::Ok);
            click(button("saveFileButton"));
            boxes = 2;
            break;
        case Command::NewYesOnFileDocument:
            dialogs.answerMessage(Answer::Yes);
            dialogs.answerMessage(Answer::Ok);
            click(button("newFileButton"));
            boxes = 2;
            break;
        case Command::NewYesOnNewDocument:
            dialogs.answerMessage(Answer::Yes);
            dialogs.answerFile(fresh);
            dialogs.answerMessage(Answer::Ok);
            click(button("newFileButton"));
            boxes = 3;
            break;
    }
    expectLastError(SaveFailed, boxes);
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
        EXPECT_TRUE(exists(held));  // a document's file keeps its name whatever the save left
    } else {
        EXPECT_EQ(title(), NewTitle);
        EXPECT_FALSE(form->document().holdsFile());  // the failed file is not bound
        // Created or emptied for this save and not complete: no timer file by that name.
        EXPECT_FALSE(exists(fresh));
    }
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

class RefusedFile : public EditorFaults, public ::testing::WithParamInterface<RefusalCase> {};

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
            expectLastError(OpenFailed, 3);
            EXPECT_FALSE((form->document().state() == DocumentState::File) ||
                         (form->document().state() == DocumentState::New) ||
                         form->document().isModified());
            EXPECT_EQ(title(), "VA3zavez定时编辑");
            EXPECT_FALSE(group("timerGroup")->isVisible());
            break;
        case Use::FirstSave:
            dialogs.answerFile(file);
            dialogs.answerMessage(Answer::Ok);
            click(button("saveFileButton"));
            expectLastError(CreateFailed, 2);
            break;
        case Use::NewYes:
            dialogs.answerMessage(Answer::Yes);
            dialogs.answerFile(file);
            dialogs.answerMessage(Answer::Ok);
            click(button("newFileButton"));
            expectLastError(CreateFailed, 3);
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

TEST_F(EditorFaults, ReadErrorOnOpenShowsTheContentErrorAndKeepsTheFile) {
    const std::string file = path("bad-sector.mtf");
    Bytes content(81921, 0x11);
    content[RunProgramOffset] = 4;
    writeFile(file, content);
    unreadableFrom = 3 * SectorSize;  // sectors 0..2 read, sector 3 fails
    calls.pread = ioErrorPread;
    dialogs.answerFile(file);
    dialogs.answerMessage(Answer::Ok);
    click(button("openFileButton"));
    expectLastError(BadContent, 2);
    calls = realSystemCalls();

    EXPECT_TRUE((form->document().state() == DocumentState::File));
    EXPECT_FALSE(form->document().isModified());
    EXPECT_EQ(form->document().schedule().runProgram(), 1);
    EXPECT_EQ(form->document().schedule().image()[3 * SectorDataSize - 1], 0x11);
    EXPECT_TRUE(std::all_of(form->document().schedule().image().begin() + 3 * SectorDataSize,
                            form->document().schedule().image().end(),
                            [](auto b) { return b == 0xFF; }));
    EXPECT_TRUE(isHeld(file));

    // Without an edit, leaving the document writes nothing into the damaged file.
    click(button("newFileButton"));
    expectNoBox();
    EXPECT_EQ(readFile(file), content);
    EXPECT_FALSE(isHeld(file));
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
    dialogs.answerMessage(Answer::Ok);
    click(button("saveFileButton"));
    expectLastError(SaveFailed, 2);
    calls = realSystemCalls();

    EXPECT_TRUE(replacement.empty());  // the other program did act during the save
    EXPECT_EQ(readFile(file), content);
    EXPECT_TRUE((form->document().state() == DocumentState::New) && form->document().isModified());
    EXPECT_TRUE(form->document().schedule().image() == image);
    EXPECT_EQ(openDescriptors(), baseFds);
}

// When the truncated file cannot be removed, the failed save is reported as always and the new
// document keeps its changes.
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
    dialogs.answerMessage(Answer::Ok);
    click(button("saveFileButton"));
    expectLastError(SaveFailed, 2);
    calls = realSystemCalls();

    EXPECT_TRUE(exists(file));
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
}

// Whatever is saved into a file that another program removed vanishes with the handle: the
// save is reported as failed and the edit stays unsaved, with the image intact.
TEST_F(EditorFaults, SaveIntoAFileRemovedWhileHeldFails) {
    const std::string file = path("removed.mtf");
    editedFileDocument(file);
    ASSERT_EQ(unlink(file.c_str()), 0);
    const ScheduleImage image = committedImage();

    dialogs.answerMessage(Answer::Ok);
    click(button("saveFileButton"));
    expectLastError(SaveFailed, 1);
    EXPECT_TRUE(form->document().isModified());
    EXPECT_TRUE((form->document().state() == DocumentState::File));
    EXPECT_TRUE(form->document().schedule().image() == image);
    EXPECT_TRUE(form->document().holdsFile());
    EXPECT_NE(access(file.c_str(), F_OK), 0);

    // Discarding on the save question closes the handle; the name opens nothing.
    dialogs.answerMessage(Answer::No);
    dialogs.answerFile(file);
    dialogs.answerMessage(Answer::Ok);
    click(button("openFileButton"));
    expectLastError(OpenFailed, 3);
    EXPECT_FALSE((form->document().state() == DocumentState::File));
    EXPECT_EQ(openDescriptors(), baseFds);
}

}  // namespace
