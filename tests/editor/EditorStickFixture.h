#pragma once
// The editor with "写入U盘…" over a stick: a folder of the test's, mounted in a fixture tree and
// known to the disk service mocked on a private bus.

#include <QFile>
#include <QPushButton>

#include "EditorFixture.h"
#include "UDisksMock.h"
#include "media/Media.h"
#include "stick/StickDialog.h"

class EditorStick : public EditorFixture {
protected:
    static void SetUpTestSuite() {
        bus = new PrivateBus;
        mock = new UDisksMock(*bus);
    }
    static void TearDownTestSuite() {
        delete mock;
        delete bus;
    }
    void SetUp() override {
        ASSERT_TRUE(mock->error().isEmpty()) << mock->error().toStdString();
        mock->reset();
        const QString root = QFile::decodeName(stick.path().c_str());
        mock->add({.name = "sdb1", .device = "/dev/sdb1", .mountPoint = root});
        volumes = {{root, "/dev/sdb1", "WEEK", "vfat", 5000000, false}};
        media =
            std::make_unique<DesktopMedia>([this] { return volumes; }, bus->connection(), calls);
        stickMedia = media.get();
        stickCalls = &calls;
        EditorFixture::SetUp();
    }

    void press(const QKeySequence& keys) {
        const QKeyCombination combination = keys[0];
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(),
                        combination.key(), combination.keyboardModifiers());
        QApplication::processEvents();
    }
    // Opens the dialog with its key and writes onto the only stick.
    void writeToStick() {
        press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        StickDialog* dialog = commands->stick().dialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->isModal());
        click(dialog->findChild<QPushButton*>("writeButton"));
        dialog->close();
        activate();
    }
    std::string onStick() const { return stick.file("tltiming.mtf"); }

    static inline PrivateBus* bus = nullptr;
    static inline UDisksMock* mock = nullptr;
    TempDir stick{"stick"};
    std::vector<MountedVolume> volumes;
    std::unique_ptr<DesktopMedia> media;
};
