// What a screen reader calls each box of the editor.
#include <QAccessible>
#include <QComboBox>

#include "EditorFixture.h"

namespace {

using EditorScreenReader = EditorFixture;

// Asks Qt's accessibility layer, the source a screen reader draws on, so the result can differ
// from the accessibleName property. A widget without an interface gives an empty string, which
// fails the comparison instead of crashing.
std::string spokenName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).toStdString() : std::string();
}

TEST_F(EditorScreenReader, EveryBoxIsNamedByItsCaption) {
    newDocument();
    // One row for each box of the form, 17 line edits and 4 drop-down lists. The count at the end
    // ties the table to the form, so a new box needs a row here.
    const struct {
        const char* box;
        const char* name;
    } names[] = {
        {"trackEdit1", "曲目1"},
        {"trackEdit2", "曲目2"},
        {"trackEdit3", "曲目3"},
        {"trackEdit4", "曲目4"},
        {"trackEdit5", "曲目5"},
        {"trackEdit6", "曲目6"},
        {"trackEdit7", "曲目7"},
        {"trackEdit8", "曲目8"},
        {"trackEdit9", "曲目9"},
        {"trackEdit10", "曲目10"},
        {"startHourEdit", "开始时间 时"},
        {"startMinuteEdit", "开始时间 分"},
        {"startSecondEdit", "开始时间 秒"},
        {"endHourEdit", "结束时间 时"},
        {"endMinuteEdit", "结束时间 分"},
        {"endSecondEdit", "结束时间 秒"},
        {"copySourceCombo", "复制源程序"},
        {"copyTargetCombo", "复制目标程序"},
        {"runProgramCombo", "机器运行程序"},
        {"zoneUnitCombo", "选择从机号"},
        {"timerNameEdit", "定时名称"},
    };
    for (const auto& n : names) {
        // Looked up as a plain QWidget because the table mixes line edits and drop-down lists.
        auto* w = form->findChild<QWidget*>(n.box);
        ASSERT_TRUE(w) << n.box;
        EXPECT_EQ(w->accessibleName().toStdString(), n.name) << n.box;
        // Qt on Linux speaks a drop-down list by its current item and names it through its
        // label relations; a box it names by the property.
        if (qobject_cast<QLineEdit*>(w)) {
            EXPECT_EQ(spokenName(w), n.name) << n.box;
        }
    }
    // A box added to the form later needs its name too.
    const auto edits = form->findChildren<QLineEdit*>();
    // The search goes through all levels and includes hidden boxes. It would also find the line
    // edit inside an editable drop-down list or a spin box, which would then raise the count.
    const auto combos = form->findChildren<QComboBox*>();
    EXPECT_EQ(static_cast<std::size_t>(edits.size() + combos.size()), std::size(names));
}

TEST_F(EditorScreenReader, FirstBoxesAreNamedAsTheirLabelsSay) {
    newDocument();
    // The first and third boxes are the same widgets for each type, only their captions change. A
    // null third means that no third caption is checked for that type.
    const struct {
        const char* radio;
        const char* first;
        const char* third;  // while shown
    } steps[] = {
        {"trackRangeRadio", "起始曲目", "终止曲目"}, {"tenTracksRadio", "曲目1", "曲目3"},
        {"segmentRadio", "录音段落号", nullptr},     {"radioRadio", "收音机电台号", nullptr},
        {"deviceRadio", "外部设备", nullptr},        {"tracksRadio", "曲目1", "曲目3"},
        {"trackRangeRadio", "起始曲目", "终止曲目"},
    };
    // The order matters, since each step must replace the names left by the one before. The track
    // range comes first and again last, so its names are checked both from the new document's
    // state and after the plain tracks have put 曲目1 and 曲目3 back.
    for (const auto& s : steps) {
        QRadioButton* choice = radio(s.radio);
        SCOPED_TRACE(choice->text().toStdString());
        click(choice);
        ASSERT_TRUE(choice->isChecked());
        // The visible caption and the spoken name are both compared with the table, so a change to
        // one without the other fails.
        EXPECT_EQ(label("trackLabel1")->text().toStdString(), s.first);
        EXPECT_EQ(spokenName(lineEdit("trackEdit1")), s.first);
        if (s.third) {
            EXPECT_EQ(label("trackLabel3")->text().toStdString(), s.third);
            EXPECT_EQ(spokenName(lineEdit("trackEdit3")), s.third);
        }
    }
}

}  // namespace
