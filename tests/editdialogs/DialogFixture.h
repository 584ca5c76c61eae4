#pragma once
// One dialog of many timers on a schedule, shown and driven with real clicks and keys, its boxes
// answered from a script.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "WindowParts.h"
#include "schedule/Schedule.h"
#include "schedule/Timer.h"

// A bell: track 1 at 08:00, Monday to Friday, zones 1 to 4, as the editor commits it.
inline Timer bellAt(std::uint8_t hour, std::uint8_t minute = 0) {
    Timer t;
    t.type = TimerType::Tracks;
    t.tracks[0] = 1;
    t.weekDays = 0x1F;
    t.devices = AllDevices;
    t.zones[0] = 0x0F;
    t.startHour = hour;
    t.startMinute = minute;
    return t;
}

template <typename D>
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
        schedule.clear();
    }
    void TearDown() override {
        dialog.reset();
        EXPECT_EQ(dialogs.pending(), 0u) << "scripted answers left unused";
    }

    void show(std::unique_ptr<D> made) {
        dialog = std::move(made);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    void put(int slot, Timer t, int program = 1) {
        t.number = static_cast<std::uint8_t>(slot);
        auto p = static_cast<std::uint8_t>(program);
        storeTimer(t, schedule, p, slot);
    }

    // Check boxes and radios are clicked on their indicator, everything else in its middle.
    static void click(QWidget* w) {
        const bool indicator = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier,
                          indicator ? QPoint(8, w->height() / 2) : w->rect().center());
        QApplication::processEvents();
    }
    // Clicks the check box in a checkable group's title.
    static void clickTitle(QGroupBox* group) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel;
        option.textAlignment = group->alignment();
        const QRect box = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxCheckBox, group);
        QTest::mouseClick(group, Qt::LeftButton, Qt::NoModifier, box.center());
        QApplication::processEvents();
    }
    // Clicks into the box and types over its text.
    static void type(QLineEdit* box, const QString& text) {
        click(box);
        box->selectAll();
        QTest::keyClicks(box, text);
        QApplication::processEvents();
    }

    QLineEdit* edit(const char* name) const { return lineEdit(*dialog, name); }
    QPushButton* push(const char* name) const { return button(*dialog, name); }
    QCheckBox* box(const char* name) const { return checkBox(*dialog, name); }
    QRadioButton* choice(const char* name) const { return radio(*dialog, name); }
    QGroupBox* group(const char* name) const { return findWidget<QGroupBox>(*dialog, name); }
    QTableWidget* table() const { return findWidget<QTableWidget>(*dialog, "previewTable"); }
    std::string summary() const { return label(*dialog, "summaryLabel")->text().toStdString(); }
    std::string cell(int row, int column) const {
        const QTableWidgetItem* item = table()->item(row, column);
        return item ? item->text().toStdString() : std::string();
    }
    std::vector<std::string> column(int c) const {
        std::vector<std::string> cells;
        for (int r = 0; r < table()->rowCount(); ++r) cells.push_back(cell(r, c));
        return cells;
    }
    // The box shown last, which must be the only one since the previous call.
    void expectMessage(const std::string& text, MessageKind kind, Buttons buttons) {
        ASSERT_EQ(dialogs.boxes().size(), 1u);
        EXPECT_EQ(dialogs.lastBox().text, text);
        EXPECT_EQ(dialogs.lastBox().messageKind, kind);
        EXPECT_EQ(dialogs.lastBox().buttons, buttons);
        dialogs.clearBoxes();
    }

    ScriptedDialogs dialogs;
    Schedule schedule;
    std::unique_ptr<D> dialog;
};

// Every box, button and choice of a dialog is named for a screen reader by its caption.
inline void expectNamedByCaptions(const QWidget& dialog) {
    for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        EXPECT_EQ(b->accessibleName(), b->text()) << b->objectName().toStdString();
    for (const QWidget* w : dialog.findChildren<QWidget*>())
        if (qobject_cast<const QLineEdit*>(w) || w->inherits("QComboBox")) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
}
