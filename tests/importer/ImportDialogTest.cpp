// The import dialog on its own, driven as a user drives it: the clipboard's cells or a file as
// the source, the mapping of the columns guessed and changed with the keyboard, the rows beside
// the timers they make, the refusals and questions before anything is accepted, and the whole
// schedule from its text form.
#include "importer/ImportDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "TempDir.h"
#include "platform/FileNames.h"
#include "schedule/TimerFile.h"
#include "textform/ScheduleText.h"

namespace {

const char* const SchoolDay =
    "节次\t上课\t下课\n"
    "第一节\t8:00\t8:45\n"
    "第二节\t8:55\t9:40\n"
    "课间操\t\t\n"
    "第三节\t10:10\t10:55\n";

class ImportDialogTest : public DialogFixture<ImportDialog> {
protected:
    void open(const ImportSettings& settings = {}) {
        show(std::make_unique<ImportDialog>(schedule, settings, dialogs));
    }
    void paste(const char* text) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        click(push("pasteButton"));
    }
    QComboBox* comboBox(const char* name) const { return combo(*dialog, name); }
    // As the keyboard picks an item: from the first, down to the index.
    static void choose(QComboBox* box, int index) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
        QApplication::processEvents();
    }
    // As an input method commits its text into the box, over what it held.
    static void enter(QLineEdit* box, const char* text) {
        click(box);
        box->selectAll();
        box->insert(QString::fromUtf8(text));
        QApplication::processEvents();
    }
    const std::vector<ImportPreviewLine>& lines() const { return dialog->preview().lines(); }
    std::vector<std::string> column(std::string ImportPreviewLine::*field) const {
        std::vector<std::string> cells;
        for (const ImportPreviewLine& l : lines())
            if (l.kind == LineKind::Made) cells.push_back(l.*field);
        return cells;
    }
    std::string sourceText() const { return label(*dialog, "sourceLabel")->text().toStdString(); }
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = temp.file(name);
        std::ofstream(fileSystemPath(path), std::ios::binary) << bytes;
        return path;
    }

    TempDir temp{"import-dialog"};
};

TEST_F(ImportDialogTest, TheColumnsAreGuessedAndNamedByTheirHeader) {
    open();
    paste(SchoolDay);
    EXPECT_EQ(sourceText(), "剪贴板：5 行，3 列（Tab 分隔）");
    EXPECT_EQ(comboBox("startColumnCombo")->currentText(), "第 2 列：上课");
    EXPECT_EQ(comboBox("endColumnCombo")->currentText(), "第 3 列：下课");
    EXPECT_EQ(comboBox("nameColumnCombo")->currentText(), "第 1 列：节次");
    EXPECT_EQ(comboBox("daysColumnCombo")->currentText(), "（不导入）");
    EXPECT_EQ(comboBox("headerRowCombo")->currentText(), "第 1 行：节次 | 上课 | 下课");
    EXPECT_EQ(column(&ImportPreviewLine::time),
              (std::vector<std::string>{"08:00:00", "08:45:00", "08:55:00", "09:40:00", "10:10:00",
                                        "10:55:00"}));
    EXPECT_EQ(column(&ImportPreviewLine::name)[1], "第一节 下课");
    EXPECT_EQ(summary(),
              "读取 3 行，生成 6 个定时；1 行无法读取。导入后程序（1）还有 93 个空闲序号");
    EXPECT_TRUE(push("importButton")->isEnabled());
    expectNamedByCaptions(*dialog);
}

// Each change of the mapping or the options shows at once what the import would then make.
TEST_F(ImportDialogTest, ChangesOfTheMappingShowAtOnce) {
    open();
    paste(SchoolDay);
    choose(comboBox("twoTimesCombo"), 1);  // 只在开始时响铃
    EXPECT_EQ(column(&ImportPreviewLine::time),
              (std::vector<std::string>{"08:00:00", "08:55:00", "10:10:00"}));
    EXPECT_EQ(column(&ImportPreviewLine::name)[0], "第一节");

    choose(comboBox("twoTimesCombo"), 2);  // 一个时段
    EXPECT_EQ(column(&ImportPreviewLine::time)[0], "08:00:00-08:45:00");

    choose(comboBox("nameColumnCombo"), 0);
    EXPECT_EQ(column(&ImportPreviewLine::name), (std::vector<std::string>{"", "", ""}));

    // The lessons' ends taken for their starts, and no end.
    choose(comboBox("startColumnCombo"), 3);
    choose(comboBox("endColumnCombo"), 0);
    EXPECT_EQ(column(&ImportPreviewLine::time),
              (std::vector<std::string>{"08:45:00", "09:40:00", "10:55:00"}));

    // Without a header the first row is one more lesson row, which cannot be read.
    choose(comboBox("headerRowCombo"), 0);
    EXPECT_EQ(comboBox("startColumnCombo")->currentText(), "第 3 列：如 下课");
    ASSERT_EQ(lines().front().kind, LineKind::Unreadable);
    EXPECT_EQ(lines().front().note, "开始时间：“下课”不是时间");

    choose(comboBox("programCombo"), 2);
    EXPECT_NE(summary().find("程序（3）"), std::string::npos) << summary();
}

TEST_F(ImportDialogTest, TheDefaultsSayWhatRowsLeaveOut) {
    open();
    paste("上课\n8:00\n");
    enter(edit("defaultContentEdit"), "录音段落 2");
    enter(edit("defaultDaysEdit"), "每天");
    enter(edit("defaultZonesEdit"), "1、3");
    ASSERT_EQ(column(&ImportPreviewLine::content).size(), 1u);
    EXPECT_EQ(column(&ImportPreviewLine::content)[0], "录音段落: 02");
    EXPECT_EQ(column(&ImportPreviewLine::days)[0], "1-2-3-4-5-6-日");
    EXPECT_EQ(column(&ImportPreviewLine::zones)[0], "1- -3- - - ");

    // A box that cannot be read keeps the import back and says why.
    enter(edit("defaultContentEdit"), "上课铃");
    EXPECT_EQ(summary(),
              "没有写明时的播放内容：“上课铃”说不清播放什么：请写曲目号、录音段落、电台或外部设备");
    EXPECT_FALSE(push("importButton")->isEnabled());
    // Empty, every row must say it.
    enter(edit("defaultContentEdit"), "");
    EXPECT_EQ(lines().back().note, "没有播放内容");
    EXPECT_FALSE(push("importButton")->isEnabled());
}

TEST_F(ImportDialogTest, NothingToImportIsSaid) {
    open();
    QGuiApplication::clipboard()->clear();
    click(push("pasteButton"));
    EXPECT_EQ(sourceText().rfind("剪贴板里没有文字。", 0), 0u) << sourceText();
    EXPECT_FALSE(push("importButton")->isEnabled());
    EXPECT_TRUE(lines().empty());

    // A program without room refuses the whole table.
    for (int slot = 1; slot <= 98; ++slot)
        put(slot, bellAt(0x06, static_cast<std::uint8_t>(slot % 60)));
    paste(SchoolDay);
    EXPECT_EQ(
        summary(),
        "读取 3 行；1 行无法读取；程序（1）只有 1 个空闲序号，导入需要 6 个，没有导入任何定时。");
    EXPECT_FALSE(push("importButton")->isEnabled());
}

// Ten thousand rows are all shown, each judged, and refused as a whole: a program holds 99.
TEST_F(ImportDialogTest, TenThousandRowsAreShownAndRefused) {
    std::string text = "开始\t名称\n";
    for (int i = 0; i < 10000; ++i)
        text += (i % 100 == 0 ? std::string("午休")
                              : std::to_string(6 + i % 12) + ":" + std::to_string(10 + i % 50)) +
                "\t第" + std::to_string(i) + "节\n";
    open();
    paste(text.c_str());
    EXPECT_EQ(dialog->preview().rowCount(), 10001);
    EXPECT_EQ(lines()[1].note, "开始时间：“午休”不是时间");
    EXPECT_NE(summary().find("只有 99 个空闲序号"), std::string::npos) << summary();
    EXPECT_FALSE(push("importButton")->isEnabled());
}

// Rows that make nothing, and the program's timers a replace removes, are never lost unasked.
TEST_F(ImportDialogTest, AsksBeforeLeavingRowsOutOrReplacingTheProgram) {
    put(4, bellAt(0x06));
    put(9, bellAt(0x07));
    open();
    paste(SchoolDay);
    dialogs.answerMessage(Answer::No);
    click(push("importButton"));
    expectMessage(
        "有 1 行无法读取，这些行不会导入（原因见预览的“说明”）。\n仍然导入其余各行生成的 6 "
        "个定时吗？",
        MessageKind::Confirmation, Button::Yes | Button::No);
    EXPECT_TRUE(dialog->isVisible());

    click(choice("replaceProgramRadio"));
    EXPECT_NE(summary().find("替换程序现有的 2 个定时"), std::string::npos) << summary();
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::No);
    click(push("importButton"));
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[1].text,
              "替换程序（1）：先清除它现有的 2 个定时（序号 04、09），再导入 6 个定时。\n确定吗？");
    dialogs.clearBoxes();
    EXPECT_TRUE(dialog->isVisible());

    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::Yes);
    click(push("importButton"));
    dialogs.clearBoxes();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->settings().placement, Placement::ReplaceProgram);
    EXPECT_EQ(dialog->plan().edit.clearedPrograms, std::vector<int>{1});
}

// A spreadsheet on a Chinese desktop saves GBK: detected, or read as the encoding chosen.
TEST_F(ImportDialogTest, AFilesEncodingIsDetectedOrChosen) {
    const std::string gbk =
        "\xBD\xDA\xB4\xCE,\xC9\xCF\xBF\xCE\r\n"  // 节次,上课
        "\xB5\xDA\xD2\xBB\xBD\xDA,8:00\r\n";     // 第一节,8:00
    const std::string path = file("作息时间表.csv", gbk);
    open();
    dialogs.answerFile(path);
    click(push("openFileButton"));
    dialogs.clearBoxes();
    EXPECT_EQ(sourceText(), "文件 作息时间表.csv：2 行，2 列（逗号分隔），编码 GBK（自动识别）");
    EXPECT_EQ(column(&ImportPreviewLine::name), std::vector<std::string>{"第一节"});

    choose(comboBox("encodingCombo"), 1);  // UTF-8
    EXPECT_NE(sourceText().find("UTF-8"), std::string::npos) << sourceText();
    EXPECT_TRUE(lines().empty());
    EXPECT_FALSE(push("importButton")->isEnabled());
    choose(comboBox("encodingCombo"), 2);  // GBK
    EXPECT_EQ(sourceText(), "文件 作息时间表.csv：2 行，2 列（逗号分隔），编码 GBK");
    EXPECT_TRUE(push("importButton")->isEnabled());

    // A workbook is no text.
    dialog->readFile(file("作息时间表.xlsx", std::string("PK\x03\x04", 4) + std::string(60, '\0')));
    EXPECT_NE(sourceText().find("CSV"), std::string::npos) << sourceText();
    EXPECT_FALSE(push("importButton")->isEnabled());
}

TEST_F(ImportDialogTest, ATextFormReplacesTheWholeSchedule) {
    put(1, bellAt(0x08));
    Schedule replacement = schedule;
    replacement.setRunProgram(2);
    Timer bell = bellAt(0x09);
    bell.number = 3;
    std::uint8_t program = 2;
    storeTimer(bell, replacement, program, 3);
    const std::vector<std::uint8_t> bytes = newTimerFileBytes(replacement);
    const std::string path = file(
        "week.json",
        scheduleText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    open();
    dialog->readFile(path);
    EXPECT_EQ(sourceText(), "文件 week.json：定时文本，整个定时文件");
    EXPECT_FALSE(group("columnsGroup")->isEnabled());
    EXPECT_FALSE(group("placeGroup")->isEnabled());
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].line, "2");
    EXPECT_EQ(lines()[0].slot, "03");
    EXPECT_EQ(dialog->preview().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "程序");
    EXPECT_EQ(
        summary(),
        "导入后整个定时文件（8 个程序和运行程序）换成文本中的内容：新增 1 条定时；运行程序 1 → 2");

    dialogs.answerMessage(Answer::Yes);
    click(push("importButton"));
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.lastBox().text,
              "用“week.json”中的定时替换当前文档的全部定时（8 个程序和运行程序）吗？");
    EXPECT_EQ(dialogs.lastBox().extras.detail, "新增 1 条定时；运行程序 1 → 2");
    dialogs.clearBoxes();
    ASSERT_TRUE(dialog->replacesSchedule());
    EXPECT_TRUE(dialog->replacement() == replacement);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(ImportDialogTest, ATextFormWithAMistakeSaysWhere) {
    open();
    dialog->readFile(file("week.json", "{\n  \"format\": \"timer-file\",\n  \"version\": 7\n}\n"));
    EXPECT_EQ(sourceText().rfind("文件 week.json：定时文本第 3 行第 ", 0), 0u) << sourceText();
    EXPECT_TRUE(lines().empty());
    EXPECT_FALSE(push("importButton")->isEnabled());
    // Cells pasted afterwards are a table again.
    paste(SchoolDay);
    EXPECT_TRUE(group("columnsGroup")->isEnabled());
    EXPECT_TRUE(push("importButton")->isEnabled());
}

// Ctrl+V takes the clipboard anew, except in a box, where it pastes into the box.
TEST_F(ImportDialogTest, CtrlVPastesTheClipboardAnew) {
    open();
    paste(SchoolDay);
    QGuiApplication::clipboard()->setText("开始\n7:00\n");
    auto* table = findWidget<QTableView>(*dialog, "previewTable");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(column(&ImportPreviewLine::time), std::vector<std::string>{"07:00:00"});

    QGuiApplication::clipboard()->setText("外部设备");
    QLineEdit* box = edit("defaultContentEdit");
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "外部设备");
    EXPECT_EQ(sourceText(), "剪贴板：2 行，1 列（Tab 分隔）") << "the table stays";
}

}  // namespace
