// What a screen reader calls each box of the editor.
#include <QAccessible>
#include <QComboBox>

#include "EditorFixture.h"

namespace {

using EditorScreenReader = EditorFixture;

std::string spokenName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).toStdString() : std::string();
}

TEST_F(EditorScreenReader, EveryBoxIsNamedByItsCaption) {
    newDocument();
    const struct {
        const char* box;
        const char* name;
    } names[] = {
        {"Edit1", "曲目1"},
        {"Edit2", "曲目2"},
        {"Edit3", "曲目3"},
        {"Edit4", "曲目4"},
        {"Edit5", "曲目5"},
        {"Edit6", "曲目6"},
        {"Edit7", "曲目7"},
        {"Edit8", "曲目8"},
        {"Edit9", "曲目9"},
        {"Edit10", "曲目10"},
        {"Edit11", "开始时间 时"},
        {"Edit12", "开始时间 分"},
        {"Edit13", "开始时间 秒"},
        {"Edit14", "结束时间 时"},
        {"Edit15", "结束时间 分"},
        {"Edit16", "结束时间 秒"},
        {"ComboBox1", "复制源程序"},
        {"ComboBox2", "复制目标程序"},
        {"ComboBox3", "机器运行程序"},
        {"ComboBox4", "选择从机号"},
    };
    for (const auto& n : names) {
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
    const auto combos = form->findChildren<QComboBox*>();
    EXPECT_EQ(static_cast<std::size_t>(edits.size() + combos.size()), std::size(names));
}

TEST_F(EditorScreenReader, FirstBoxesAreNamedAsTheirLabelsSay) {
    newDocument();
    const struct {
        QRadioButton* Ui_TForm1::*radio;
        const char* first;
        const char* third;  // while shown
    } steps[] = {
        {&Ui_TForm1::RadioButton14, "起始曲目", "终止曲目"},
        {&Ui_TForm1::RadioButton13, "曲目1", "曲目3"},
        {&Ui_TForm1::RadioButton7, "录音段落号", nullptr},
        {&Ui_TForm1::RadioButton8, "收音机电台号", nullptr},
        {&Ui_TForm1::RadioButton6, "外部设备", nullptr},
        {&Ui_TForm1::RadioButton5, "曲目1", "曲目3"},
        {&Ui_TForm1::RadioButton14, "起始曲目", "终止曲目"},
    };
    for (const auto& s : steps) {
        QRadioButton* radio = form.get()->*s.radio;
        SCOPED_TRACE(radio->text().toStdString());
        click(radio);
        ASSERT_TRUE(radio->isChecked());
        EXPECT_EQ(form->StaticText1->text().toStdString(), s.first);
        EXPECT_EQ(spokenName(form->Edit1), s.first);
        if (s.third) {
            EXPECT_EQ(form->StaticText3->text().toStdString(), s.third);
            EXPECT_EQ(spokenName(form->Edit3), s.third);
        }
    }
}

}  // namespace
