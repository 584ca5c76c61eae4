#include "lists/ListWindow.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

#include "lists/ListHeader.h"
#include "print/WeekSheetPainter.h"
#include "ui_ListWindow.h"
#include "widgets/WindowKeys.h"
#include "widgets/WindowPlacement.h"

namespace {

constexpr int SpecifiedColumns = 5;
// The timers' names, after the specified columns.
constexpr int NameColumn = SpecifiedColumns;
constexpr int ColumnCount = SpecifiedColumns + 1;
// The layout's margins were laid out for the outer size of a window whose frame is 8 pixels
// wide in all and 35 high. They are applied to the client size plus that frame, whatever frame
// the platform draws and whenever it reports it, so a new window shows the designed layout.
constexpr int DesignFrameWidth = 8;
constexpr int DesignFrameHeight = 35;
constexpr int WindowWidth = 944;
constexpr int GridWidth = 904;
constexpr int ColumnWidths[ColumnCount] = {80, 405, 130, 110, 150, 220};
// Each section is two pixels wider than its column.
constexpr int SectionMargin = 2;
constexpr int HeaderDesignWidth = 150;
// The summary and the legend stand right of "返回", up to the frame's right edge; "撤销" and
// "重做" go between them, unless the places of "删除定时" and "编辑定时" are free for them.
constexpr int InfoLeft = 456;
constexpr int HistoryButtonsWidth = 82;
constexpr int UndoBesideBack = 448;
constexpr int UndoBeforePrint = 140;
constexpr int SummaryAboveButtons = 6;
constexpr int LegendBelowButtons = 11;

// Where a marked row keeps its mark, beside the texts the lists write.
constexpr int MarkRole = Qt::UserRole + 1;

QString html(const std::string& s) {
    return QString::fromStdString(s).toHtmlEscaped();
}

// The mark's symbol at the right end of the first column, so the colour is not the only sign
// and the cell keeps its own text.
class MarkDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant mark = index.data(MarkRole);
        if (index.column() != 0 || !mark.isValid()) return;
        const auto m = static_cast<Mark>(mark.toInt());
        painter->save();
        painter->setPen(markColours(m).symbol);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter,
                          QString::fromStdString(markSymbol(m)));
        painter->restore();
    }
};

}  // namespace

ListWindow::ListWindow(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::ListWindow>()), m_headerModel(0, ColumnCount) {
    m_ui->setupUi(this);

    const QStringList captions{"序号", "播放内容", "定时时间", "星期", "分区", "名称"};
    m_headerModel.setHorizontalHeaderLabels(captions);
    // The grid's own header stays hidden; it names each cell's column for a screen reader.
    m_ui->grid->setColumnCount(ColumnCount);
    m_ui->grid->setHorizontalHeaderLabels(captions);
    m_header = new ListHeader(m_ui->gridFrame);
    m_header->setObjectName("header");
    m_header->setModel(&m_headerModel);
    m_header->setGeometry(1, 1, 752, 24);
    m_header->setDefaultAlignment(Qt::AlignCenter);
    m_header->setDefaultSectionSize(HeaderDesignWidth);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setSectionsMovable(false);
    m_header->setStretchLastSection(false);
    m_header->setHighlightSections(false);

    // A CJK font with narrow Latin digits, so that ten track numbers and the play mode fit
    // column 1.
    QFont gridFont = m_ui->grid->font();
    gridFont.setFamilies({"WenQuanYi Micro Hei"});
    gridFont.setPixelSize(13);
    m_ui->grid->setFont(gridFont);
    m_ui->grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ui->grid->setItemDelegate(new MarkDelegate(m_ui->grid));

    placeHistoryButtons(UndoBesideBack);
    layOutAsDesigned();
    showNameColumn(false);
    // The header stands apart from the grid: it follows the grid across, pixel by pixel.
    m_ui->grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(m_ui->grid->horizontalScrollBar(), &QScrollBar::valueChanged, m_header,
            [this](int value) { m_header->setOffset(value); });
    // Connected afterwards: only a user's resizing copies the sections to the columns.
    connect(m_header, &QHeaderView::sectionResized, this, [this] { copySectionWidths(); });
    connect(m_ui->deleteTimerButton, &QPushButton::clicked, this, &ListWindow::requestDelete);
    connect(m_ui->bulkChangeButton, &QPushButton::clicked, this, [this] {
        forgetHistoryNote();
        emit bulkChangeRequested(rowsToChange());
    });
    connect(m_ui->editTimerButton, &QPushButton::clicked, this,
            [this] { emit editRequested(currentRow()); });
    connect(m_ui->backButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->printButton, &QPushButton::clicked, this, [this] {
        forgetHistoryNote();
        emit printRequested();
    });
    connect(m_ui->exportButton, &QPushButton::clicked, this, [this] {
        forgetHistoryNote();
        emit exportRequested();
    });
    connect(m_ui->undoButton, &QPushButton::clicked, this, &ListWindow::undoRequested);
    connect(m_ui->redoButton, &QPushButton::clicked, this, &ListWindow::redoRequested);
    connect(m_ui->grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        forgetHistoryNote();
        showSummaryLine();
    });
    connect(m_ui->grid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { emit rowActivated(row); });
    for (const auto& [keys, request] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Z), &ListWindow::undoRequested},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_Y), &ListWindow::redoRequested},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &ListWindow::redoRequested}})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, request);
    installWindowKeys(this, m_ui->backButton);
    showHistory({}, {});
    centreOnScreen(this);
}

ListWindow::~ListWindow() = default;

void ListWindow::allowPaste() {
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_V), this), &QShortcut::activated, this,
            &ListWindow::pasteRequested);
}

void ListWindow::showTimerActions(bool shown) {
    m_ui->deleteTimerButton->setVisible(shown);
    m_ui->editTimerButton->setVisible(shown);
    placeHistoryButtons(shown ? UndoBesideBack : UndoBeforePrint);
}

void ListWindow::placeHistoryButtons(int left) {
    QPushButton* undo = m_ui->undoButton;
    QPushButton* redo = m_ui->redoButton;
    redo->move(left + (redo->x() - undo->x()), redo->y());
    undo->move(left, undo->y());
    m_infoLeft = left == UndoBesideBack ? left + HistoryButtonsWidth + 8 : InfoLeft;
    // Tab follows the buttons from left to right.
    if (left == UndoBeforePrint) {
        setTabOrder(m_ui->grid, undo);
        setTabOrder(undo, redo);
    }
    layOutForSize();
}

// The selection stays in sight while a button or a question has the focus.
void ListWindow::allowSeveralRows() {
    QTableWidget* grid = m_ui->grid;
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    QPalette palette = grid->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    grid->setPalette(palette);
    m_severalRows = true;
    m_ui->bulkChangeButton->show();
}

QList<int> ListWindow::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : m_ui->grid->selectionModel()->selectedIndexes())
        if (!rows.contains(index.row())) rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// With one row selected the delete is the single one, of the current row.
void ListWindow::requestDelete() {
    forgetHistoryNote();
    const QList<int> rows = selectedRows();
    if (rows.size() > 1) {
        emit deleteSeveralRequested(rows);
        return;
    }
    emit deleteRequested(currentRow());
}

QList<int> ListWindow::rowsToChange() const {
    const QList<int> rows = selectedRows();
    return rows.size() > 1 ? rows : QList<int>{currentRow()};
}

void ListWindow::showSheetActions(bool shown) {
    m_ui->printButton->setVisible(shown);
    m_ui->exportButton->setVisible(shown);
}

void ListWindow::setRowMark(int row, Mark mark, const std::string& toolTip) {
    QTableWidget* grid = m_ui->grid;
    if (row < 0 || row >= grid->rowCount()) return;
    // Most rows have no mark and had none: nothing to take away.
    if (mark == Mark::None && rowMark(row) == Mark::None) return;
    const bool marked = mark != Mark::None;
    const MarkColours colours = markColours(mark);
    const QVariant background = marked ? QVariant(colours.background) : QVariant();
    const QVariant foreground = marked ? QVariant(colours.text) : QVariant();
    const QVariant tip = marked ? QVariant(QString::fromStdString(toolTip)) : QVariant();
    {
        // The row's cells change together, so the view hears of them once, not once per role
        // and cell: on a long list that costs more than the row itself.
        const QSignalBlocker quiet(grid->model());
        for (int c = 0; c < ColumnCount; ++c) {
            QTableWidgetItem* item = grid->item(row, c);
            // Unwritten cells of a marked row get an empty item, so the whole row is coloured.
            if (!item) grid->setItem(row, c, item = new QTableWidgetItem());
            item->setData(Qt::BackgroundRole, background);
            item->setData(Qt::ForegroundRole, foreground);
            // The name's cell keeps its own tip: the name and its note.
            if (c != NameColumn) item->setData(Qt::ToolTipRole, tip);
            item->setData(MarkRole,
                          marked && c == 0 ? QVariant(static_cast<int>(mark)) : QVariant());
        }
    }
    emit grid->model()->dataChanged(grid->model()->index(row, 0),
                                    grid->model()->index(row, ColumnCount - 1));
}

void ListWindow::setRow(int row, const std::array<const std::string*, SpecifiedColumns>& cells,
                        Mark mark, const std::string& toolTip, const ShownName* name) {
    QTableWidget* grid = m_ui->grid;
    if (row < 0 || row >= grid->rowCount()) return;
    const bool marked = mark != Mark::None;
    const MarkColours colours = markColours(mark);
    const QString tip = QString::fromStdString(toolTip);
    for (int c = 0; c < SpecifiedColumns; ++c) {
        const QTableWidgetItem* old = grid->item(row, c);
        // Unwritten cells of a marked row get an empty item, so the whole row is coloured.
        if (!cells[c] && !old && !marked) continue;
        auto* item = new QTableWidgetItem(cells[c] ? QString::fromStdString(*cells[c])
                                          : old    ? old->text()
                                                   : QString());
        if (marked) {
            item->setBackground(colours.background);
            item->setForeground(colours.text);
            item->setToolTip(tip);
            if (c == 0) item->setData(MarkRole, static_cast<int>(mark));
        }
        grid->setItem(row, c, item);
    }
    if (name || marked || grid->item(row, NameColumn))
        grid->setItem(row, NameColumn, nameItem(name, mark, colours));
}

void ListWindow::setName(int row, const ShownName* name) {
    QTableWidget* grid = m_ui->grid;
    if (row < 0 || row >= grid->rowCount()) return;
    if (!name && !grid->item(row, NameColumn)) return;
    const Mark mark = rowMark(row);
    grid->setItem(row, NameColumn, nameItem(name, mark, markColours(mark)));
}

// The row's mark colours its name too.
QTableWidgetItem* ListWindow::nameItem(const ShownName* name, Mark mark,
                                       const MarkColours& colours) {
    auto* item = new QTableWidgetItem(name ? QString::fromStdString(name->text) : QString());
    // Most names have none; the row's sentence, which comes first, holds the name.
    if (name && !name->note.empty()) item->setToolTip(QString::fromStdString(name->note));
    if (mark != Mark::None) {
        item->setBackground(colours.background);
        item->setForeground(colours.text);
    }
    return item;
}

void ListWindow::showNameColumn(bool shown) {
    m_ui->grid->setColumnHidden(NameColumn, !shown);
    m_header->setSectionHidden(NameColumn, !shown);
    m_ui->grid->setHorizontalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded
                                                   : Qt::ScrollBarAlwaysOff);
}

bool ListWindow::isNameColumnShown() const {
    return !m_ui->grid->isColumnHidden(NameColumn);
}

void ListWindow::setRowSummaries(std::function<std::string(int row)> summary) {
    m_rowSummary = std::move(summary);
    m_ui->grid->viewport()->installEventFilter(this);
}

QString ListWindow::toolTipAt(int row, int column) const {
    const QTableWidget* grid = m_ui->grid;
    if (row < 0 || row >= grid->rowCount()) return {};
    QStringList lines;
    if (m_rowSummary)
        if (const std::string summary = m_rowSummary(row); !summary.empty())
            lines << QString::fromStdString(summary);
    if (const QTableWidgetItem* item = grid->item(row, column); item && !item->toolTip().isEmpty())
        lines << item->toolTip();
    return lines.join(QLatin1Char('\n'));
}

// The sentences are made as they are asked for: a list of many rows fills as fast as without.
bool ListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_ui->grid->viewport() || event->type() != QEvent::ToolTip)
        return QWidget::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = m_ui->grid->indexAt(help->pos());
    const QString tip = index.isValid() ? toolTipAt(index.row(), index.column()) : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, m_ui->grid->viewport(),
                           m_ui->grid->visualRect(index));
    return true;
}

Mark ListWindow::rowMark(int row) const {
    const QTableWidgetItem* item = m_ui->grid->item(row, 0);
    const QVariant mark = item ? item->data(MarkRole) : QVariant();
    return mark.isValid() ? static_cast<Mark>(mark.toInt()) : Mark::None;
}

void ListWindow::setSummary(const std::string& summary, const std::string& toolTip) {
    m_summary = summary;
    m_ui->summaryLabel->setToolTip(QString::fromStdString(toolTip));
    showSummaryLine();
}

// How many rows are selected comes first, where the line is never cut off.
void ListWindow::showSummaryLine() {
    const qsizetype selected = m_severalRows ? selectedRows().size() : 0;
    const QString count = selected > 1 ? QStringLiteral("已选 %1 行；").arg(selected) : QString();
    m_ui->summaryLabel->setText(count + QString::fromStdString(m_summary));
}

void ListWindow::setLegend(const std::vector<Mark>& marks, const std::string& note,
                           const std::string& toolTip) {
    QString text;
    for (Mark mark : marks) {
        const MarkColours colours = markColours(mark);
        text += QString(
                    "<span style=\"background-color:%1; color:%2\">&nbsp;%3&nbsp;</span>"
                    "&nbsp;%4&nbsp;&nbsp;")
                    .arg(colours.background.name(), colours.symbol.name(), html(markSymbol(mark)),
                         html(markName(mark)));
    }
    m_legendMarks = text;
    m_legendNote = html(note);
    m_ui->legendLabel->setToolTip(QString::fromStdString(toolTip));
    showLegendLine();
}

// What undo or redo did stands in place of the marks while it is news.
void ListWindow::showLegendLine() {
    if (m_historyNote.isEmpty()) {
        m_ui->legendLabel->setText(m_legendMarks + m_legendNote);
        return;
    }
    m_ui->legendLabel->setText(m_historyNote.toHtmlEscaped() +
                               QStringLiteral("&nbsp;&nbsp;&nbsp;") + m_legendNote);
}

void ListWindow::showHistory(const std::string& undoStep, const std::string& redoStep) {
    const auto show = [](QPushButton* button, const char* verb, const std::string& step,
                         const char* keys) {
        button->setEnabled(!step.empty());
        const QString what =
            QString::fromUtf8(verb) +
            (step.empty() ? QString() : QStringLiteral("：") + QString::fromStdString(step));
        button->setToolTip(what + QStringLiteral("\n快捷键：") + QString::fromUtf8(keys));
    };
    show(m_ui->undoButton, "撤销", undoStep, "Ctrl+Z");
    show(m_ui->redoButton, "重做", redoStep, "Ctrl+Y, Ctrl+Shift+Z");
}

void ListWindow::sayHistoryNote(const std::string& note) {
    m_historyNote = QString::fromStdString(note);
    showLegendLine();
}

void ListWindow::forgetHistoryNote() {
    if (m_historyNote.isEmpty()) return;
    m_historyNote.clear();
    showLegendLine();
}

// The width of a new window, its grid and the columns, whatever an earlier window was left at.
void ListWindow::layOutAsDesigned() {
    move(0, y());
    resize(WindowWidth - DesignFrameWidth, height());
    m_ui->gridFrame->resize(GridWidth, m_ui->gridFrame->height());
    m_ui->grid->resize(GridWidth, m_ui->grid->height());
    for (int i = 0; i < ColumnCount; ++i) m_ui->grid->setColumnWidth(i, ColumnWidths[i]);
    for (int i = 0; i < ColumnCount; ++i)
        m_header->resizeSection(i, ColumnWidths[i] + SectionMargin);
}

// The frame, header and grid follow the window; the columns keep their widths.
void ListWindow::layOutForSize() {
    const int W = width() + DesignFrameWidth;
    const int H = height() + DesignFrameHeight;
    QWidget* frame = m_ui->gridFrame;
    frame->resize(W - 40, frame->height());
    m_ui->grid->resize(frame->width(), m_ui->grid->height());
    m_header->resize(frame->width(), m_header->height());
    frame->resize(frame->width(), H - 85);
    m_ui->grid->resize(m_ui->grid->width(), frame->height() - 24);
    for (QPushButton* button :
         {m_ui->deleteTimerButton, m_ui->editTimerButton, m_ui->backButton, m_ui->printButton,
          m_ui->exportButton, m_ui->bulkChangeButton, m_ui->undoButton, m_ui->redoButton})
        button->move(button->x(), H - 70);
    const int infoWidth = frame->x() + frame->width() - m_infoLeft;
    m_ui->summaryLabel->setGeometry(m_infoLeft, H - 70 - SummaryAboveButtons, infoWidth,
                                    m_ui->summaryLabel->height());
    m_ui->legendLabel->setGeometry(m_infoLeft, H - 70 + LegendBelowButtons, infoWidth,
                                   m_ui->legendLabel->height());
}

void ListWindow::copySectionWidths() {
    for (int i = 0; i < ColumnCount; ++i)
        if (!m_header->isSectionHidden(i))
            m_ui->grid->setColumnWidth(i, m_header->sectionSize(i) - SectionMargin);
}

void ListWindow::setRowCount(int rows) {
    m_ui->grid->setRowCount(rows);
}

int ListWindow::rowCount() const {
    return m_ui->grid->rowCount();
}

void ListWindow::setCell(int column, int row, const std::string& text) {
    QTableWidget* grid = m_ui->grid;
    if (column < 0 || column >= grid->columnCount() || row < 0 || row >= grid->rowCount()) return;
    const QString value = QString::fromStdString(text);
    if (QTableWidgetItem* item = grid->item(row, column)) {
        item->setText(value);
        return;
    }
    grid->setItem(row, column, new QTableWidgetItem(value));
}

std::string ListWindow::cell(int column, int row) const {
    const QTableWidgetItem* item = m_ui->grid->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

int ListWindow::currentRow() const {
    return std::max(0, m_ui->grid->currentRow());
}

void ListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOutForSize();
}

// Every close, by "返回", Esc, the close box or the system menu, hides the window and says so.
void ListWindow::closeEvent(QCloseEvent* event) {
    emit closed();
    event->accept();
}
