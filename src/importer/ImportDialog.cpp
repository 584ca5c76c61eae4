/*
 * Reads text from the clipboard or a file and previews what importing it would do. takeText sends
 * the text down one of two paths: a schedule text fills m_replacement, other text becomes m_table
 * with a guessed layout. From then on m_replacement decides the mode, for the enabled groups, the
 * preview and the questions before the import. Changes in the controls lead to updatePreview,
 * which makes m_plan anew and sets whether the import button works. Confirming uses that stored
 * plan, so what is imported is what was last shown.
 */
#include "importer/ImportDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QShortcut>
#include <algorithm>

#include "editdialogs/DialogParts.h"
#include "import/CellText.h"
#include "import/ContentCell.h"
#include "import/ImportPreview.h"
#include "import/WeekdayCell.h"
#include "import/ZoneCell.h"
#include "platform/FileNames.h"
#include "ui_ImportDialog.h"
#include "widgets/WindowKeys.h"

namespace {

// The header combo offers the first rows: a title and a header stand at the top.
constexpr int HeaderRowChoices = 20;
// A combo's item shows a few characters of the cell it names.
constexpr int CellCharactersShown = 12;

QString fromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string utf8(const QString& s) {
    return s.toStdString();
}

// Line breaks and runs of blanks inside the cell become single spaces, so the combo's item stays
// on one line. A text of 15 characters shows its first 12 and "…".
QString shortened(const std::string& cell) {
    QString text = fromUtf8(normalizedCell(cell)).simplified();
    if (text.size() > CellCharactersShown) text = text.left(CellCharactersShown) + "…";
    return text;
}

QString separatorName(char separator) {
    switch (separator) {
        case ',':
            return QStringLiteral("逗号分隔");
        case ';':
            return QStringLiteral("分号分隔");
        default:
            return QStringLiteral("Tab 分隔");
    }
}

// Rows may differ in length; the longest one counts, and a table without rows has 0 columns.
int columnCountOf(const Table& table) {
    std::size_t columns = 0;
    for (const TableRow& row : table.rows) columns = std::max(columns, row.cells.size());
    return static_cast<int>(columns);
}

// What names a column in its combo: its header's word, or the first cell below that says
// something.
QString columnWord(const Table& table, int headerRow, int column) {
    // A row shorter than the table's width has no cell here; it reads as empty instead of running
    // past the row's end.
    const auto cellAt = [&](std::size_t r) -> std::string {
        const auto& cells = table.rows[r].cells;
        return static_cast<std::size_t>(column) < cells.size()
                   ? cells[static_cast<std::size_t>(column)]
                   : std::string();
    };
    if (headerRow >= 0 && static_cast<std::size_t>(headerRow) < table.rows.size()) {
        const std::string word = cellAt(static_cast<std::size_t>(headerRow));
        // A blank header cell does not end the search; the column is then named by its data, as if
        // it had no header.
        if (!isBlankCell(word)) return shortened(word);
    }
    // Starts below the header: with headerRow 2 at row 3, with no header (-1) at row 0.
    for (std::size_t r = static_cast<std::size_t>(std::max(headerRow + 1, 0));
         r < table.rows.size(); ++r) {
        const std::string cell = cellAt(r);
        if (!isBlankCell(cell)) return QStringLiteral("如 ") + shortened(cell);
    }
    return {};
}

void addShortcut(QWidget* window, QAbstractButton* button, const QKeySequence& keys) {
    auto* shortcut = new QShortcut(keys, window);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled()) button->click();
    });
    // The keys are added to the tooltip the button already has, so setupUi must have run before.
    button->setToolTip(button->toolTip() + QStringLiteral("\n快捷键：") +
                       keys.toString(QKeySequence::NativeText));
}

}  // namespace

ImportDialog::ImportDialog(const Schedule& schedule, const ImportSettings& settings,
                           Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::ImportDialog>()),
      m_schedule(schedule),
      m_dialogs(dialogs),
      m_model(this) {
    m_ui->setupUi(this);
    const Ui::ImportDialog& ui = *m_ui;
    // The order is that of ColumnRole: a combo's place in this list is cast to its role, in
    // connectControls and in fillColumnCombos. Moving one here without the enum would read the
    // wrong column.
    m_columnCombos = {ui.startColumnCombo,   ui.endColumnCombo,   ui.daysColumnCombo,
                      ui.contentColumnCombo, ui.zonesColumnCombo, ui.nameColumnCombo,
                      ui.slotColumnCombo};
    // Programs count from 1 and combo items from 0. The clamp keeps a program out of range from
    // leaving the combo without a choice: 0 becomes program 1, item 0.
    ui.programCombo->setCurrentIndex(std::clamp(settings.program, 1, ProgramCount) - 1);
    (settings.placement == Placement::ReplaceProgram ? ui.replaceProgramRadio : ui.freeSlotsRadio)
        ->setChecked(true);
    ui.fillDownBox->setChecked(settings.fillDown);
    ui.mergeDaysBox->setChecked(settings.mergeDays);
    ui.defaultContentEdit->setText(fromUtf8(settings.content));
    ui.defaultDaysEdit->setText(fromUtf8(settings.days));
    ui.defaultZonesEdit->setText(fromUtf8(settings.zones));
    // The combo's items must stand in the order of TextEncoding, as the index is cast both ways.
    ui.encodingCombo->setCurrentIndex(static_cast<int>(settings.encoding));

    // Each column's combo as wide as the header words it offers.
    for (QComboBox* combo : m_columnCombos) combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ui.headerRowCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The model comes before the column widths and before connectControls: without it the view has
    // no columns to size and no selection model to connect to.
    ui.previewTable->setModel(&m_model);
    // Rows of one line, fixed, so that a table of thousands lays out at once.
    ui.previewTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui.previewTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    for (int c = 0; c < ImportPreviewModel::ColumnCount; ++c)
        ui.previewTable->setColumnWidth(c, previewColumnWidth(c));
    // Connected only after the settings are in the controls: setText emits textChanged, which
    // would otherwise plan an import from half-filled boxes.
    connectControls();
    addShortcut(this, ui.pasteButton, QKeySequence(Qt::CTRL | Qt::Key_V));
    addShortcut(this, ui.openFileButton, QKeySequence(Qt::CTRL | Qt::Key_O));
    installWindowKeys(this, ui.cancelButton);
    // Starts with no source and an empty table, so the import button is disabled until some text
    // has been taken.
    showSource({});
    updatePreview();
}

// Stands here because the unique_ptr needs the complete Ui::ImportDialog to delete it, and
// ui_ImportDialog.h is included in this file.
ImportDialog::~ImportDialog() = default;

// The combos use activated, which fires for the user's choice and not for setCurrentIndex, so
// filling them from code starts no new preview. The line edits use textChanged, which fires for
// both.
void ImportDialog::connectControls() {
    const Ui::ImportDialog& ui = *m_ui;
    connect(ui.pasteButton, &QPushButton::clicked, this, &ImportDialog::pasteClipboard);
    connect(ui.openFileButton, &QPushButton::clicked, this, &ImportDialog::chooseFile);
    connect(ui.encodingCombo, &QComboBox::activated, this, &ImportDialog::encodingChosen);
    for (std::size_t r = 0; r < m_columnCombos.size(); ++r)
        connect(m_columnCombos[r], &QComboBox::activated, this, [this, r](int index) {
            // Item 0 is "（不导入）", so the column is the index less one: item 3 is column 2, and item
            // 0 gives -1, no column.
            m_layout.columns.set(static_cast<ColumnRole>(r), index - 1);
            updatePreview();
        });
    connect(ui.headerRowCombo, &QComboBox::activated, this, [this](int index) {
        m_layout.headerRow = index - 1;
        // The combos' words come from the header row, so they are filled again; the columns
        // already chosen stay in m_layout.
        fillColumnCombos();
        updatePreview();
    });
    for (QComboBox* combo : {ui.programCombo, ui.twoTimesCombo})
        connect(combo, &QComboBox::activated, this, &ImportDialog::updatePreview);
    for (QAbstractButton* choice : std::initializer_list<QAbstractButton*>{
             ui.freeSlotsRadio, ui.replaceProgramRadio, ui.fillDownBox, ui.mergeDaysBox})
        connect(choice, &QAbstractButton::clicked, this, &ImportDialog::updatePreview);
    for (QLineEdit* box : {ui.defaultContentEdit, ui.defaultDaysEdit, ui.defaultZonesEdit})
        connect(box, &QLineEdit::textChanged, this, &ImportDialog::updatePreview);
    connect(ui.previewTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ImportDialog::showReason);
    // The button goes to confirm and not straight to accept, so the questions there can still hold
    // the import back.
    connect(ui.importButton, &QPushButton::clicked, this, &ImportDialog::confirm);
    connect(ui.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ImportDialog::pasteClipboard() {
    m_source = Source::Clipboard;
    m_sourceName = QStringLiteral("剪贴板");
    // An empty path also tells confirm to name the clipboard as the source.
    m_path.clear();
    // Clipboard text arrives as characters already decoded; an encoding applies only to a file's
    // bytes.
    m_ui->encodingCombo->setEnabled(false);
    const std::string text = utf8(QGuiApplication::clipboard()->text());
    if (isBlankCell(text)) {
        // The last source is dropped too, so an old table cannot be imported under the clipboard's
        // name.
        showSourceProblem(
            QStringLiteral("剪贴板里没有文字。在表格软件中选中要导入的单元格，复制，再按“粘贴”；"
                           "或者按“打开文件…”选择 CSV 文件。"));
        return;
    }
    takeText(text);
}

void ImportDialog::chooseFile() {
    FileDialogOptions options;
    options.title = "导入定时表格";
    // The name goes in as the last file read and comes back as the one chosen. Cancelling returns
    // before anything is touched, so the current source stays.
    options.fileName = m_path;
    options.filter = "表格或定时文本|*.csv *.txt *.tsv *.json|所有文件|*";
    options.resizable = true;
    if (!m_dialogs.chooseFile(options)) return;
    readFile(options.fileName);
}

// Source, path and the enabled encoding combo are set before the file is read. If decoding fails,
// the user can still pick another encoding, and encodingChosen reads the same path again.
void ImportDialog::readFile(const std::string& path) {
    m_source = Source::File;
    m_path = path;
    m_sourceName = QStringLiteral("文件 ") + fromUtf8(lastComponent(path));
    m_ui->encodingCombo->setEnabled(true);
    const auto encoding = static_cast<TextEncoding>(m_ui->encodingCombo->currentIndex());
    const DecodedText decoded = readTextFile(path, encoding);
    if (!decoded.ok()) {
        showSourceProblem(m_sourceName + QStringLiteral("：") + fromUtf8(decoded.problem));
        return;
    }
    takeText(decoded.text);
    // Must follow takeText, which has just rewritten the label and settled whether the text is a
    // whole schedule.
    if (!m_replacement) {
        const QString read = fromUtf8(encodingName(decoded.encoding));
        m_ui->sourceLabel->setText(
            m_ui->sourceLabel->text() + QStringLiteral("，编码 ") + read +
            (encoding == TextEncoding::Detect ? QStringLiteral("（自动识别）") : QString()));
    }
}

void ImportDialog::encodingChosen() {
    if (m_source == Source::File) readFile(m_path);
}

void ImportDialog::takeText(const std::string& text) {
    // Text that looks like a schedule but has an error in it is reported with line and column; it
    // is not tried again as a table.
    if (looksLikeScheduleText(text)) {
        takeScheduleText(text);
        return;
    }
    takeTable(text);
}

void ImportDialog::takeTable(const std::string& text) {
    // Must come before showSource and updatePreview, which both look at m_replacement to tell a
    // table from a whole schedule.
    m_replacement.reset();
    m_table = readTable(text, guessSeparator(text));
    m_tableColumns = columnCountOf(m_table);
    const ImportOptions guessed = suggestedOptions(m_table);
    // The guess replaces the columns and header row chosen by hand, also when the same file is
    // read again in another encoding, since the cells may then read differently.
    m_layout = guessed.layout;
    m_ui->twoTimesCombo->setCurrentIndex(static_cast<int>(guessed.twoTimes));
    QString line = m_sourceName + QStringLiteral("：%1 行，%2 列（%3）")
                                      .arg(m_table.rows.size())
                                      .arg(m_tableColumns)
                                      .arg(separatorName(m_table.separator));
    for (const std::string& problem : m_table.problems)
        line += QStringLiteral("；") + fromUtf8(problem);
    showSource(line);
    // Filled after m_table, m_tableColumns and m_layout are all set, because the combos take their
    // items and their choice from them.
    fillHeaderCombo();
    fillColumnCombos();
    updatePreview();
}

void ImportDialog::takeScheduleText(const std::string& text) {
    const ScheduleFromText read = scheduleFromText(text);
    if (!read.ok()) {
        showSourceProblem(m_sourceName + QStringLiteral("：定时文本第 %1 行第 %2 列：%3")
                                             .arg(read.error.line)
                                             .arg(read.error.column)
                                             .arg(fromUtf8(read.error.reason)));
        return;
    }
    // The table goes, so that the two kinds of source are never held at once.
    m_table = {};
    m_tableColumns = 0;
    m_replacement = read.schedule;
    // Worked out once per source: no control in the dialog bears on a replacement, so
    // showReplacement can show the stored result each time.
    m_replacementPreview = previewReplacement(m_schedule, *m_replacement);
    showSource(m_sourceName + QStringLiteral("：定时文本，整个定时文件"));
    fillHeaderCombo();
    fillColumnCombos();
    updatePreview();
}

// Nothing to import: the preview and the choices of the last source go.
void ImportDialog::showSourceProblem(const QString& problem) {
    // Clearing m_replacement first makes showSource enable the table's groups again and sends
    // updatePreview down the table path, where the empty table disables the import button.
    m_replacement.reset();
    m_table = {};
    m_tableColumns = 0;
    m_layout = {};
    showSource(problem);
    // After showSource, which clears the label's style sheet and would wipe the mark of a problem.
    showProblem(*m_ui->sourceLabel, problem);
    fillHeaderCombo();
    fillColumnCombos();
    updatePreview();
}

void ImportDialog::showSource(const QString& text) {
    const Ui::ImportDialog& ui = *m_ui;
    // Takes away the look a problem may have left on the label.
    ui.sourceLabel->setStyleSheet(QString());
    ui.sourceLabel->setText(text.isEmpty() ? QStringLiteral("还没有要导入的内容") : text);
    // The choices of a table mean nothing to a whole schedule.
    const bool table = !m_replacement;
    for (QWidget* group :
         {static_cast<QWidget*>(ui.columnsGroup), static_cast<QWidget*>(ui.placeGroup),
          static_cast<QWidget*>(ui.defaultsGroup)})
        group->setEnabled(table);
}

void ImportDialog::fillColumnCombos() {
    for (std::size_t r = 0; r < m_columnCombos.size(); ++r) {
        QComboBox* combo = m_columnCombos[r];
        // Clearing and refilling moves the current index; no signal of that should reach a
        // listener.
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItem(QStringLiteral("（不导入）"));
        for (int c = 0; c < m_tableColumns; ++c) {
            const QString word = columnWord(m_table, m_layout.headerRow, c);
            combo->addItem(QStringLiteral("第 %1 列").arg(c + 1) +
                           (word.isEmpty() ? QString() : QStringLiteral("：") + word));
        }
        const int column = m_layout.columns.column(static_cast<ColumnRole>(r));
        // A role without a column, or with one past this table's width, falls back to item 0.
        // Column 2 of a table of 5 selects item 3.
        combo->setCurrentIndex(column >= 0 && column < m_tableColumns ? column + 1 : 0);
    }
}

void ImportDialog::fillHeaderCombo() {
    QComboBox* combo = m_ui->headerRowCombo;
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItem(QStringLiteral("没有表头"));
    // Twenty rows at most, unless the header was found deeper: with headerRow 24 the list runs to
    // 25 rows so that the header itself can be selected. The table's own length limits both.
    const int rows = std::min(static_cast<int>(m_table.rows.size()),
                              std::max(HeaderRowChoices, m_layout.headerRow + 1));
    for (int r = 0; r < rows; ++r)
        combo->addItem(
            QStringLiteral("第 %1 行：").arg(m_table.rows[static_cast<std::size_t>(r)].line) +
            shortened(rowCellsText(m_table.rows[static_cast<std::size_t>(r)])));
    // A headerRow of -1 selects item 0, no header.
    combo->setCurrentIndex(m_layout.headerRow + 1);
}

int ImportDialog::program() const {
    return m_ui->programCombo->currentIndex() + 1;
}

// The default boxes are handed over as typed, even when they cannot be read; readOptions does the
// parsing. The column layout and the choice for two times are left out, as they belong to one
// table and are guessed for the next.
ImportSettings ImportDialog::settings() const {
    const Ui::ImportDialog& ui = *m_ui;
    ImportSettings s;
    s.program = program();
    s.placement =
        ui.replaceProgramRadio->isChecked() ? Placement::ReplaceProgram : Placement::FreeSlots;
    s.fillDown = ui.fillDownBox->isChecked();
    s.mergeDays = ui.mergeDaysBox->isChecked();
    s.content = utf8(ui.defaultContentEdit->text());
    s.days = utf8(ui.defaultDaysEdit->text());
    s.zones = utf8(ui.defaultZonesEdit->text());
    s.encoding = static_cast<TextEncoding>(ui.encodingCombo->currentIndex());
    return s;
}

// A default box that cannot be read counts as empty, and its problem keeps the import back.
ImportOptions ImportDialog::readOptions(std::vector<std::string>& problems) const {
    const ImportSettings s = settings();
    // A box left blank or unreadable keeps what a new ImportOptions has for it.
    ImportOptions options;
    options.program = s.program;
    options.placement = s.placement;
    options.layout = m_layout;
    options.twoTimes = static_cast<TwoTimes>(m_ui->twoTimesCombo->currentIndex());
    options.fillDown = s.fillDown;
    options.mergeDays = s.mergeDays;
    Timer& d = options.defaults;
    d.devices = AllDevices;
    // Problems are collected and not returned at the first one, so the summary can list all three
    // boxes together.
    const auto problem = [&problems](const char* box, const std::string& why) {
        problems.push_back(std::string("没有写明时的") + box + "：" + why);
    };
    if (!isBlankCell(s.content)) {
        const Parsed<Content> content = parseContentCell(s.content);
        if (content)
            applyContent(*content.value, d);
        else
            problem("播放内容", content.problem);
    }
    if (!isBlankCell(s.days)) {
        // The same readers serve the boxes and the table's cells, so a default takes whatever a
        // cell may hold, such as "一至五" or "工作日".
        const Parsed<std::uint8_t> days = parseWeekdayCell(s.days);
        if (days)
            d.weekDays = *days.value;
        else
            problem("星期", days.problem);
    }
    if (!isBlankCell(s.zones)) {
        const Parsed<std::uint16_t> zones = parseZoneCell(s.zones);
        if (zones)
            d.zones[0] = *zones.value;
        else
            problem("分区", zones.problem);
    }
    return options;
}

// Runs after nearly each change in the dialog and leaves lines, summary, import button and reason
// in step with one another. The plan is made against m_schedule without changing it.
void ImportDialog::updatePreview() {
    if (m_replacement) {
        showReplacement();
        return;
    }
    std::vector<std::string> problems;
    const ImportOptions options = readOptions(problems);
    // Planned even when a default box has a problem, so the rows stay visible while the user
    // types; only the button is held back.
    m_plan = planImport(m_schedule, m_table, options);
    ImportPreview preview = previewImport(m_schedule, m_table, m_plan, options.program);
    // Only the lines are moved out; preview.freeSlots is still read below.
    m_model.setLines(std::move(preview.lines), false);
    if (m_table.rows.empty()) {
        // The source label already says why there is nothing, so the summary stays empty.
        showSummary({}, false, false);
    } else if (!problems.empty()) {
        QString text;
        for (const std::string& p : problems) text += (text.isEmpty() ? "" : "\n") + fromUtf8(p);
        showSummary(text, true, false);
    } else {
        std::string summary = importSummary(m_plan);
        if (!m_plan.edit.refused())
            summary += "。导入后程序（" + std::to_string(options.program) + "）还有 " +
                       std::to_string(preview.freeSlots) + " 个空闲序号";
        // A refused plan shows its summary as a problem and cannot be imported. One that is not
        // refused may still hold unreadable rows; confirmTable asks about those.
        showSummary(fromUtf8(summary), m_plan.edit.refused(), !m_plan.edit.refused());
    }
    // The lines under the selection are new, and currentRowChanged need not fire for that, so the
    // reason is worked out again here.
    showReason();
}

void ImportDialog::showReplacement() {
    m_model.setLines(m_replacementPreview.lines, true);
    const QString summary =
        QStringLiteral("导入后整个定时文件（8 个程序和运行程序）换成文本中的内容：") +
        fromUtf8(m_replacementPreview.summary);
    // A text equal to the current schedule would change nothing, and the button stays disabled.
    showSummary(summary, false, m_replacementPreview.changes);
    showReason();
}

// The single place that enables or disables the import button, so the text and the button cannot
// disagree.
void ImportDialog::showSummary(const QString& text, bool problem, bool importable) {
    QLabel& label = *m_ui->summaryLabel;
    if (problem) {
        showProblem(label, text);
    } else {
        label.setStyleSheet(QString());
        label.setText(text);
    }
    m_ui->importButton->setEnabled(importable);
}

void ImportDialog::showReason() {
    const int row = m_ui->previewTable->currentIndex().row();
    const auto& lines = m_model.lines();
    // Without a current row the index gives -1. The upper bound guards against an index that
    // outlived a longer list.
    if (row < 0 || row >= static_cast<int>(lines.size())) {
        m_ui->reasonLabel->clear();
        return;
    }
    const ImportPreviewLine& line = lines[static_cast<std::size_t>(row)];
    // The label is put together from what the line has: line "3" and slot "12" give "第 3 行，定时
    // 12：", followed by the note and the explanations joined with "；".
    QString text;
    if (!line.line.empty()) text = QStringLiteral("第 %1 行").arg(fromUtf8(line.line));
    if (!line.slot.empty())
        text += (text.isEmpty() ? QString() : QStringLiteral("，")) + QStringLiteral("定时 ") +
                fromUtf8(line.slot);
    QStringList said;
    if (!line.note.empty()) said << fromUtf8(line.note);
    for (const std::string& e : line.explanations) said << fromUtf8(e);
    if (said.isEmpty()) said << QStringLiteral("没有需要留意的地方");
    m_ui->reasonLabel->setText(text + QStringLiteral("：") + said.join(QStringLiteral("；")));
}

// Rows that make nothing and timers a replace removes are never lost unasked.
bool ImportDialog::confirmTable() {
    // A plan that makes no timer ends here without a question, and the dialog stays open.
    if (m_plan.edit.refused() || m_plan.timers.empty()) return false;
    const std::string made = std::to_string(m_plan.timers.size());
    // Asked before the question about erased timers; with both kinds of loss the user must say yes
    // twice, and the first other answer keeps the dialog open with nothing applied.
    if (m_plan.unreadableRows > 0 &&
        m_dialogs.ask(
            "有 " + std::to_string(m_plan.unreadableRows) +
                " 行无法读取，这些行不会导入（原因见预览的“说明”）。\n仍然导入其余各行生成的 " +
                made + " 个定时吗？",
            MessageKind::Confirmation, Button::Yes | Button::No) != Answer::Yes)
        return false;
    // Lists the slots by number, so the user sees which timers go before agreeing.
    if (!m_plan.erasedSlots.empty()) {
        std::vector<int> numbers = m_plan.erasedSlots;
        const std::string question = "替换程序（" + std::to_string(program()) +
                                     "）：先清除它现有的 " + std::to_string(numbers.size()) +
                                     " 个定时（序号 " + slotList(numbers) + "），再导入 " + made +
                                     " 个定时。\n确定吗？";
        if (m_dialogs.ask(question, MessageKind::Confirmation, Button::Yes | Button::No) !=
            Answer::Yes)
            return false;
    }
    return true;
}

// Only a yes to each question asked leads to accept, whose accepted signal lets the caller read
// the result. The document itself is not touched here.
void ImportDialog::confirm() {
    if (m_replacement) {
        // The button is disabled in this state already; the check keeps the rule for a call that
        // comes another way.
        if (!m_replacementPreview.changes) return;
        MessageExtras extras;
        extras.detail = m_replacementPreview.summary;
        // A file is named by its last path component alone, in quotes; the clipboard has no path.
        const std::string source = m_path.empty() ? "剪贴板" : "“" + lastComponent(m_path) + "”";
        if (m_dialogs.ask(
                "用" + source + "中的定时替换当前文档的全部定时（8 个程序和运行程序）吗？",
                MessageKind::Confirmation, Button::Yes | Button::No, extras) != Answer::Yes)
            return;
        accept();
        return;
    }
    if (confirmTable()) accept();
}
