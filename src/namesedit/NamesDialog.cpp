/*
 * Edits names in six tables on a working copy, beside a second copy that stays as it was given.
 * Each table has a list of keys, one a row, which fills its cells and later tells which entry an
 * edited cell belongs to. Text that passes the checks enters the working copy at once; refused
 * text stays in its cell with the reason and blocks confirming. A flag shared by filling and
 * editing keeps the dialog's own cell changes from being taken for the user's. The result is the
 * difference between the two copies, worked out afresh at each call.
 */
#include "namesedit/NamesDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>

#include "namesedit/PasteListDialog.h"
#include "platform/TextFormat.h"
#include "ui_NamesDialog.h"
#include "widgets/WindowKeys.h"

namespace {

constexpr int NumberWidth = 90;
constexpr int NameWidth = 240;
constexpr int NoteLines = 4;
constexpr int RowMargin = 8;
// No alpha is given: a QColor made from a QRgb ignores that byte and is opaque.
constexpr QRgb RefusedCell = 0xFFD6D6;
// A cell whose text the companion cannot hold keeps its reason here.
constexpr int RefusalRole = Qt::UserRole + 1;

// The thing's caption within its table: "012", "02", "分区A", "外设1", "功放1/2", "程序1".
QString numberText(const NameKey& key) {
    switch (key.kind) {
        case NameKind::Track:
            return QString::fromStdString(threeDigits(key.number));
        case NameKind::Segment:
        case NameKind::Station:
            return QString::fromStdString(twoDigits(key.number));
        // The unit is left out because the combo picks one for the whole table; the cell's
        // tooltip, from keyText, has it.
        case NameKind::Zone:
            return QString::fromStdString(zoneLabel(key.sub));
        case NameKind::Program:
            return QStringLiteral("程序") + QString::number(key.number);
        default:
            return QString::fromStdString(keyText(key));
    }
}

// Leaves sub at 0, as trackKey and its siblings do. It takes part in the comparison of keys, so
// any other value would miss the entry.
std::vector<NameKey> keysOf(NameKind kind, int highest) {
    std::vector<NameKey> keys;
    for (int n = 1; n <= highest; ++n) keys.push_back({kind, n, 0});
    return keys;
}

std::vector<NameKey> zoneKeys(int unit) {
    std::vector<NameKey> keys;
    for (int zone = 1; zone <= ZonesPerUnit; ++zone) keys.push_back(zoneKey(unit, zone));
    return keys;
}

// A name is one line of the companion's length; a note may take several lines, so it is edited
// in a box of a few lines over its cell.
class NameCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // 1 and 2 are NameColumn and NoteColumn, which are private to the dialog; a change in the
        // order of columns must be made here too.
        if (index.column() == 1) {
            auto* box = new QLineEdit(parent);
            // Qt counts UTF-16 units here, and a character takes one or two of them, so what the
            // box lets through is never more than MaxNameLength characters.
            box->setMaxLength(static_cast<int>(MaxNameLength));
            box->setFrame(false);
            return box;
        }
        if (index.column() == 2) return new QPlainTextEdit(parent);
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QPlainTextEdit*>(editor)) {
            box->setPlainText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QPlainTextEdit*>(editor)) {
            // toPlainText parts the lines with "\n", the line break that a note may hold.
            model->setData(index, box->toPlainText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        if (qobject_cast<QPlainTextEdit*>(editor)) {
            // The base class has fitted the box to its cell, which is about one line high. With a
            // line spacing of 16 pixels it grows to 16 * 4 + 8 = 72 and covers the rows below
            // while it is open.
            const int lines = option.fontMetrics.lineSpacing() * NoteLines + 8;
            editor->resize(editor->width(), std::max(editor->height(), lines));
        }
    }
};

}  // namespace

NamesDialog::NamesDialog(const Names& names, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::NamesDialog>()),
      m_dialogs(dialogs),
      m_original(names),
      m_working(names) {
    m_ui->setupUi(this);
    const Ui::NamesDialog& ui = *m_ui;
    // The order is fixed: showZonesOfUnit refills index 3 and takeTrackList index 0.
    m_kinds = {KindTable{ui.tracksTable, {}},   KindTable{ui.segmentsTable, {}},
               KindTable{ui.stationsTable, {}}, KindTable{ui.zonesTable, {}},
               KindTable{ui.devicesTable, {}},  KindTable{ui.programsTable, {}}};
    setUpTable(m_kinds[0], keysOf(NameKind::Track, MaxTrackNumber));
    setUpTable(m_kinds[1], keysOf(NameKind::Segment, MaxSegmentNumber));
    setUpTable(m_kinds[2], keysOf(NameKind::Station, MaxStationNumber));
    // Starts with unit 0, the combo's first entry; its signal is connected only further down, so
    // the first fill has to be made here.
    setUpTable(m_kinds[3], zoneKeys(0));
    // Devices and amplifier pairs share one table: rows 0 to 2 are the devices, rows 3 and 4 the
    // pairs. The kind in each key keeps device 1 and pair 1 apart.
    std::vector<NameKey> outputs = keysOf(NameKind::Device, DeviceCount);
    for (const NameKey& pair : keysOf(NameKind::Amplifier, AmplifierPairCount))
        outputs.push_back(pair);
    setUpTable(m_kinds[4], std::move(outputs));
    setUpTable(m_kinds[5], keysOf(NameKind::Program, ProgramCount));

    connect(ui.unitCombo, &QComboBox::currentIndexChanged, this, &NamesDialog::showZonesOfUnit);
    connect(ui.pasteButton, &QPushButton::clicked, this, &NamesDialog::pasteList);
    // Owned by the tracks page, so the keys work only while that page is the one shown.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), ui.tracksTab),
            &QShortcut::activated, this, &NamesDialog::pasteList);
    connect(ui.okButton, &QPushButton::clicked, this, &NamesDialog::confirm);
    connect(ui.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    installWindowKeys(this, ui.cancelButton);
    updateSummary();
    ui.tracksTable->setFocus();
}

// Defined here, where Ui::NamesDialog is a complete type, as the unique_ptr needs to delete it.
NamesDialog::~NamesDialog() = default;

// The keys must be in place before fillTable, which takes the number of rows from them. The table
// does not own its delegate, so the delegate gets the table as its parent.
void NamesDialog::setUpTable(KindTable& kind, std::vector<NameKey> keys) {
    QTableWidget* table = kind.table;
    kind.keys = std::move(keys);
    table->setItemDelegate(new NameCellDelegate(table));
    table->setColumnWidth(NumberColumn, NumberWidth);
    table->setColumnWidth(NameColumn, NameWidth);
    // Rows keep one height however many lines a note has, and nothing need be measured for 999
    // tracks.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + RowMargin);
    fillTable(kind);
    connect(table, &QTableWidget::itemChanged, this, &NamesDialog::takeCell);
}

void NamesDialog::fillTable(const KindTable& kind) {
    QTableWidget* table = kind.table;
    // Placing an item in the table emits itemChanged; without the flag each refill would run
    // takeCell for every cell.
    m_filling = true;
    table->setRowCount(static_cast<int>(kind.keys.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        const NameKey& key = kind.keys[static_cast<std::size_t>(row)];
        const NameEntry* entry = m_working.find(key);
        auto* number = new QTableWidgetItem(numberText(key));
        // Without Qt::ItemIsEditable the caption cannot be opened for editing.
        number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        number->setToolTip(QString::fromStdString(keyText(key)));
        table->setItem(row, NumberColumn, number);
        table->setItem(row, NameColumn,
                       new QTableWidgetItem(entry ? QString::fromStdString(entry->name) : ""));
        auto* note = new QTableWidgetItem(entry ? QString::fromStdString(entry->note) : "");
        // The row shows little of a note of several lines; the tooltip holds it whole.
        note->setToolTip(note->text());
        table->setItem(row, NoteColumn, note);
    }
    m_filling = false;
}

const NamesDialog::KindTable* NamesDialog::kindOf(const QTableWidget* table) const {
    for (const KindTable& kind : m_kinds)
        if (kind.table == table) return &kind;
    return nullptr;
}

// An edited cell goes into the working names at once; one the companion cannot hold is marked
// with the reason, and kept out until it is mended.
void NamesDialog::takeCell(QTableWidgetItem* item) {
    if (m_filling || item->column() == NumberColumn) return;
    const KindTable* kind = kindOf(item->tableWidget());
    if (!kind || item->row() >= static_cast<int>(kind->keys.size())) return;
    const NameKey& key = kind->keys[static_cast<std::size_t>(item->row())];
    const bool isNote = item->column() == NoteColumn;
    // Blanks around a name are dropped before it is checked and stored; a note is taken exactly as
    // typed.
    const std::string text =
        isNote ? item->text().toStdString() : item->text().trimmed().toStdString();
    const TextProblem problem = isNote ? noteProblem(text) : nameProblem(text);
    // Colour, role and tooltip are changes of the item too: each emits itemChanged and would call
    // this method again from within itself.
    m_filling = true;
    const QString refusal = problem == TextProblem::None
                                ? QString()
                                : QString::fromStdString(textProblemText(problem, text, isNote));
    item->setBackground(refusal.isEmpty() ? QBrush() : QBrush(QColor(RefusedCell)));
    // An invalid QVariant means that the cell is fine; confirm looks for a valid one.
    item->setData(RefusalRole, refusal.isEmpty() ? QVariant() : QVariant(refusal));
    item->setToolTip(refusal.isEmpty() ? (isNote ? item->text() : QString()) : refusal);
    m_filling = false;
    // Starts from the old entry, so that the other text, the fingerprint and the unknown members
    // survive. After a refusal the working copy still has the last text that passed.
    if (problem == TextProblem::None) {
        const NameEntry* old = m_working.find(key);
        NameEntry entry = old ? *old : NameEntry{};
        (isNote ? entry.note : entry.name) = text;
        m_working.set(key, std::move(entry));
    }
    updateSummary();
}

void NamesDialog::showZonesOfUnit() {
    // The combo's index is the unit number itself, so its entries must run from unit 0 upwards.
    // The keys change before the refill, since takeCell finds the entry of a row through them.
    m_kinds[3].keys = zoneKeys(m_ui->unitCombo->currentIndex());
    fillTable(m_kinds[3]);
}

void NamesDialog::pasteList() {
    PasteListDialog paste(QApplication::clipboard()->text(), this);
    if (paste.exec() != QDialog::Accepted) return;
    takeTrackList(paste.list().names, paste.replaces());
    m_ui->tabs->setCurrentWidget(m_ui->tracksTab);
}

void NamesDialog::takeTrackList(const std::vector<ListedName>& names, bool replace) {
    // Only names are cleared. A track with the note "B" keeps its entry and the note; one that had
    // nothing but a name drops out, because set removes an entry left empty.
    if (replace) {
        for (int track = 1; track <= MaxTrackNumber; ++track) {
            const NameEntry* old = m_working.find(trackKey(track));
            if (!old) continue;
            NameEntry entry = *old;
            entry.name.clear();
            m_working.set(trackKey(track), std::move(entry));
        }
    }
    // Runs after the clearing, so a listed track ends with its new name and its old note. If a
    // number comes twice, the later name stands.
    for (const ListedName& listed : names) {
        const NameEntry* old = m_working.find(trackKey(listed.number));
        NameEntry entry = old ? *old : NameEntry{};
        entry.name = listed.name;
        m_working.set(trackKey(listed.number), std::move(entry));
    }
    fillTable(m_kinds[0]);
    // Track 1 is in row 0, so track 12 is found in row 11.
    if (!names.empty())
        m_ui->tracksTable->scrollToItem(
            m_ui->tracksTable->item(names.front().number - 1, NameColumn));
    updateSummary();
}

// A thing that lost its entry is reported with both texts empty. The order is that of NameKey, by
// kind first, so programs come before tracks whatever the order of the tabs.
std::vector<NameChange> NamesDialog::changes() const {
    std::vector<NameChange> changes;
    const auto& before = m_original.entries();
    const auto& after = m_working.entries();
    auto b = before.begin(), a = after.begin();
    const auto add = [&](const NameKey& key) {
        const NameEntry* now = m_working.find(key);
        changes.push_back({key, now ? now->name : "", now ? now->note : ""});
    };
    // Both maps are in the order of their keys: walk them side by side.
    while (b != before.end() || a != after.end()) {
        // With tracks 1 and 3 before and 2 and 3 after, track 1 is reported as removed, then 2 as
        // new, and 3 only if its texts differ.
        if (a == after.end() || (b != before.end() && b->first < a->first)) {
            add((b++)->first);
        } else if (b == before.end() || a->first < b->first) {
            add((a++)->first);
        } else {
            // Only the two texts count, as a NameChange carries nothing else.
            if (a->second.name != b->second.name || a->second.note != b->second.note) add(a->first);
            ++a;
            ++b;
        }
    }
    return changes;
}

void NamesDialog::updateSummary() {
    // Counted from the comparison, not by edits, so typing the old text back brings the number
    // down again.
    const std::size_t changed = changes().size();
    m_ui->summaryLabel->setText(changed == 0 ? QStringLiteral("没有修改。")
                                             : QStringLiteral("已修改 %1 项，按“确定”保存到文档，"
                                                              "可撤销。")
                                                   .arg(changed));
}

// A cell the companion cannot hold keeps the dialog open, with the reason and the cell in
// reach.
void NamesDialog::confirm() {
    // Stops at the first refused cell, in the order of the tables, then by row, the name before
    // the note.
    for (const KindTable& kind : m_kinds) {
        for (int row = 0; row < kind.table->rowCount(); ++row) {
            for (int column : {NameColumn, NoteColumn}) {
                QTableWidgetItem* item = kind.table->item(row, column);
                if (!item || !item->data(RefusalRole).isValid()) continue;
                // The page must be shown before its table can take the focus. This needs each
                // table to be a direct child of its page, for setCurrentWidget accepts only a
                // page.
                m_ui->tabs->setCurrentWidget(kind.table->parentWidget());
                kind.table->setCurrentItem(item);
                kind.table->setFocus();
                m_dialogs.ask(numberText(kind.keys[static_cast<std::size_t>(row)]).toStdString() +
                                  "：" + item->data(RefusalRole).toString().toStdString(),
                              MessageKind::Error, Button::Ok);
                return;
            }
        }
    }
    accept();
}
