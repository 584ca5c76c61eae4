// The program's message boxes: the line under the text and the buttons' own captions reach the
// box the user sees, and the button pressed is the answer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "widgets/QtDialogs.h"

namespace {

struct Seen {
    QString text, detail;
    QStringList captions;
};

// Once the box is up: what it shows, then a click on the button with the caption, or on its only
// button.
void pressWhenShown(Seen& seen, const QString& caption = {}) {
    QTimer::singleShot(0, [&seen, caption] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.text = box->text();
        seen.detail = box->informativeText();
        for (QAbstractButton* button : box->buttons()) seen.captions << button->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == caption || box->buttons().size() == 1) button->click();
    });
}

TEST(QtDialogsTest, TheDetailAndTheCaptionsReachTheBox) {
    QtDialogs dialogs;
    Seen seen;
    pressWhenShown(seen, QStringLiteral("另存为…"));
    const MessageExtras extras{"磁盘已满。",
                               {{Button::Yes, "重新保存到此路径"}, {Button::No, "另存为…"}}};
    const Answer answer = dialogs.ask("定时文件已被移动、删除或替换：/a.mtf", MessageKind::Warning,
                                      Button::Yes | Button::No | Button::Cancel, extras);
    EXPECT_EQ(answer, Answer::No);
    EXPECT_EQ(seen.text, QStringLiteral("定时文件已被移动、删除或替换：/a.mtf"));
    EXPECT_EQ(seen.detail, QStringLiteral("磁盘已满。"));
    EXPECT_TRUE(seen.captions.contains(QStringLiteral("重新保存到此路径")));
    EXPECT_TRUE(seen.captions.contains(QStringLiteral("另存为…")));
    EXPECT_EQ(seen.captions.size(), 3);

    // Without extras, a box has no second line.
    Seen plain;
    pressWhenShown(plain);
    EXPECT_EQ(dialogs.ask("保存定时文件失败！", MessageKind::Error, Button::Ok), Answer::Ok);
    EXPECT_EQ(plain.detail, QString());
}

}  // namespace
