#pragma once
// "导入定时": cells copied from a spreadsheet, a CSV file, or the whole schedule as text, shown
// before anything is applied. For a table: which column holds what (guessed, changeable), where
// the timers go and what a row with two times makes, and beside each row the timers it makes
// with the week's marks, or why it makes none. For the text form: every timer it would add,
// remove or change. The command applies what the dialog shows once the user confirms.

#include <QDialog>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "import/ImportPlan.h"
#include "import/ScheduleReplacement.h"
#include "import/Table.h"
#include "importer/ImportPreviewModel.h"
#include "platform/Dialogs.h"
#include "schedule/Schedule.h"

namespace Ui {
class ImportDialog;
}

class QComboBox;

// What the form starts with, and what the next import starts with after this one.
struct ImportSettings {
    int program = 1;
    Placement placement = Placement::FreeSlots;
    bool fillDown = true;
    bool mergeDays = true;
    // What a row that does not say plays, on which days and to which zones, as a cell says it.
    std::string content = "曲目 1";
    std::string days = "一至五";
    std::string zones = "全部";
    TextEncoding encoding = TextEncoding::Detect;
};

class ImportDialog final : public QDialog {
    Q_OBJECT

public:
    // The schedule the timers go into, which must not change while the dialog is open.
    ImportDialog(const Schedule& schedule, const ImportSettings& settings, Dialogs& dialogs,
                 QWidget* parent = nullptr);
    ~ImportDialog() override;

    // The clipboard's text as the source: cells copied from a spreadsheet, or a text form.
    void pasteClipboard();
    // The file as the source, read in the encoding chosen in the form.
    void readFile(const std::string& path);

    // Once accepted: the whole schedule of a text form, or the plan of a table.
    bool replacesSchedule() const { return m_replacement.has_value(); }
    const Schedule& replacement() const { return *m_replacement; }
    const ImportPlan& plan() const { return m_plan; }
    int program() const;
    // Where the timers came from, for the status line: "剪贴板", "文件 school.csv".
    const QString& sourceName() const { return m_sourceName; }
    ImportSettings settings() const;
    const ImportPreviewModel& preview() const { return m_model; }

private:
    enum class Source { None, Clipboard, File };

    void connectControls();
    void takeText(const std::string& text);
    void takeTable(const std::string& text);
    void takeScheduleText(const std::string& text);
    void showSourceProblem(const QString& problem);
    void showSource(const QString& text);
    void fillColumnCombos();
    void fillHeaderCombo();
    void chooseFile();
    void encodingChosen();
    ImportOptions readOptions(std::vector<std::string>& problems) const;
    void updatePreview();
    void showReplacement();
    void showSummary(const QString& text, bool problem, bool importable);
    void showReason();
    void confirm();
    bool confirmTable();

    std::unique_ptr<Ui::ImportDialog> m_ui;
    const Schedule& m_schedule;
    Dialogs& m_dialogs;
    std::array<QComboBox*, ColumnRoleCount> m_columnCombos{};
    ImportPreviewModel m_model;

    Source m_source = Source::None;
    QString m_sourceName;
    std::string m_path;
    Table m_table;
    int m_tableColumns = 0;
    TableLayout m_layout;
    ImportPlan m_plan;
    std::optional<Schedule> m_replacement;
    Replacement m_replacementPreview;
};
