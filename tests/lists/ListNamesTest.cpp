// The timers' names in both lists: a column after the specified five, there only where the
// program has named timers, following every change of a name or a timer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include "ListFixture.h"
#include "WindowParts.h"

namespace {

constexpr int NameColumn = 5;

class ListNamesTest : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        // Hours in BCD: 08-09, 09-10, 10-11.
        const std::uint8_t hours[] = {0x08, 0x09, 0x10, 0x11};
        for (std::uint8_t slot : {1, 2, 3}) store(slot, hours[slot - 1], hours[slot]);
    }
    void store(std::uint8_t slot, std::uint8_t hour, std::uint8_t endHour) {
        Timer t;
        t.number = slot;
        t.type = TimerType::Radio;
        t.modes = ModeFlag::Period;
        t.startHour = hour;
        t.endHour = endHour;
        t.weekDays = 0x03;
        t.devices = AllDevices;
        t.zones[0] = 0x01;
        std::uint8_t p = program;
        prepare([&](Schedule& s) { storeTimer(t, s, p, slot); });
    }
    void name(int slot, const std::string& text, const std::string& note = {}) {
        document.change("命名", [&](Schedule&, NameEdits& names) {
            names.set(timerKey(program, slot), text, note);
        });
    }
    static bool nameColumnShown(ListWindow& form) {
        return !grid(form)->isColumnHidden(NameColumn) &&
               !header(form)->isSectionHidden(NameColumn);
    }
};

// Without names the lists are as they always were: five columns, nothing to scroll across.
TEST_F(ListNamesTest, NoNamesNoColumn) {
    const auto check = openCheck();
    const auto week = openWeek();
    for (ListWindow* form : {check.get(), week.get()}) {
        ASSERT_TRUE(form);
        EXPECT_FALSE(nameColumnShown(*form));
        EXPECT_EQ(grid(*form)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

TEST_F(ListNamesTest, BothListsNameTheirTimers) {
    name(1, "早读", "周一至周二");
    name(3, "第一节 上课");
    prepare([](Schedule& s) { s.record(2, 3)[Field::StartMinute] = 0x05; });

    auto check = openCheck();
    EXPECT_TRUE(nameColumnShown(*check));
    EXPECT_EQ(header(*check)->model()->headerData(NameColumn, Qt::Horizontal).toString(), "名称");
    EXPECT_EQ(check->cell(NameColumn, 0), "早读");
    EXPECT_EQ(check->cell(NameColumn, 1), "");
    EXPECT_EQ(check->cell(NameColumn, 2), "第一节 上课（名称可能已过时）");
    EXPECT_EQ(grid(*check)->item(0, NameColumn)->toolTip(), "周一至周二");
    EXPECT_EQ(grid(*check)->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    auto week = openWeek();
    ASSERT_TRUE(week);
    ASSERT_EQ(grid(*week)->rowCount(), 6);
    const std::vector<std::string> names = {week->cell(NameColumn, 0), week->cell(NameColumn, 1),
                                            week->cell(NameColumn, 2), week->cell(NameColumn, 3)};
    EXPECT_EQ(names,
              (std::vector<std::string>{"早读", "", "第一节 上课（名称可能已过时）", "早读"}));
}

// Every row's tool tip starts with its timer in a sentence, named where it has a name; the cell's
// own tip (the name's note, why the row is marked) follows it.
TEST_F(ListNamesTest, ToolTipsSayEachTimerInASentence) {
    name(1, "早读", "周一至周二");
    const std::string first = "星期一、二 08:00-09:00 早读：收音机 电台 00 → 分区 1";
    const std::string silent = "提示\n收音机电台号为0，不播放";
    auto check = openCheck();
    auto week = openWeek();
    struct Case {
        ListWindow* list;
        int row, column;
        std::string tip;
    };
    const Case cases[] = {
        {check.get(), 0, 1, first + "\n" + silent},
        {check.get(), 0, NameColumn, first + "\n周一至周二"},
        {check.get(), 2, 0, "星期一、二 10:00-11:00：收音机 电台 00 → 分区 1\n" + silent},
        {check.get(), 5, 0, ""},
        {week.get(), 3, 2, first + "\n" + silent},  // Tuesday's first entry
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.list->toolTipAt(c.row, c.column).toStdString(), c.tip)
            << c.row << "," << c.column;

    // Made when asked: a new name is in the next tip.
    name(1, "晨读");
    EXPECT_EQ(check->toolTipAt(0, 0).toStdString().rfind("星期一、二 08:00-09:00 晨读：", 0), 0u);
}

// A name given, changed, or undone shows in the open list at once; the header follows the grid
// across.
TEST_F(ListNamesTest, TheListsFollowTheNames) {
    name(2, "课间操");
    auto check = openCheck();
    auto week = openWeek();
    name(1, "早读");
    EXPECT_EQ(check->cell(NameColumn, 0), "早读");
    EXPECT_EQ(week->cell(NameColumn, 0), "早读");
    document.undo();
    EXPECT_EQ(check->cell(NameColumn, 0), "");
    EXPECT_EQ(week->cell(NameColumn, 0), "");
    // The last name undone takes the column away from both lists again.
    document.undo();
    EXPECT_FALSE(check->isNameColumnShown());
    EXPECT_FALSE(week->isNameColumnShown());
    document.redo();
    EXPECT_TRUE(check->isNameColumnShown());

    QTableWidget* table = grid(*check);
    check->show();
    QApplication::processEvents();
    table->horizontalScrollBar()->setValue(120);
    EXPECT_EQ(header(*check)->offset(), table->horizontalScrollBar()->value());
}

}  // namespace
