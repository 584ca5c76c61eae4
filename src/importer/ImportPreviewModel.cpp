#include "importer/ImportPreviewModel.h"

#include <QColor>
#include <QStringList>

#include "print/WeekSheetPainter.h"

namespace {

constexpr int ColumnWidths[ImportPreviewModel::ColumnCount] = {36, 170, 48,  190, 120,
                                                               86, 86,  100, 96,  300};

QString fromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool showsTimer(int column) {
    return column >= ImportPreviewModel::SlotColumn && column <= ImportPreviewModel::MarkColumn;
}

}  // namespace

int previewColumnWidth(int column) {
    return column >= 0 && column < ImportPreviewModel::ColumnCount ? ColumnWidths[column] : 100;
}

void ImportPreviewModel::setLines(std::vector<ImportPreviewLine> lines, bool wholeSchedule) {
    const bool headerChanges = wholeSchedule != m_wholeSchedule;
    beginResetModel();
    m_lines = std::move(lines);
    m_wholeSchedule = wholeSchedule;
    endResetModel();
    if (headerChanges) emit headerDataChanged(Qt::Horizontal, CellsColumn, CellsColumn);
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ImportPreviewModel::text(const ImportPreviewLine& line, int column) const {
    switch (column) {
        case LineColumn:
            return line.firstOfRow ? fromUtf8(line.line) : QString();
        case CellsColumn:
            return line.firstOfRow ? fromUtf8(line.cells) : QString();
        case SlotColumn:
            return fromUtf8(line.slot);
        case ContentColumn:
            return fromUtf8(line.content);
        case TimeColumn:
            return fromUtf8(line.time);
        case DaysColumn:
            return fromUtf8(line.days);
        case ZonesColumn:
            return fromUtf8(line.zones);
        case NameColumn:
            return fromUtf8(line.name);
        case MarkColumn:
            if (line.mark == Mark::None) return QString();
            return fromUtf8(markSymbol(line.mark)) + QLatin1Char(' ') +
                   fromUtf8(markName(line.mark));
        case NoteColumn:
            return fromUtf8(line.note);
        default:
            return {};
    }
}

// A row that cannot be read says so in red; a row that is not imported is grey.
QVariant ImportPreviewModel::foreground(const ImportPreviewLine& line, int column) const {
    if (line.kind == LineKind::Unreadable) return markColours(Mark::NeverRuns).symbol;
    if (line.kind == LineKind::Skipped) return QColor(Qt::gray);
    if (line.mark != Mark::None && showsTimer(column)) return markColours(line.mark).text;
    return {};
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(m_lines.size())) return {};
    const ImportPreviewLine& line = m_lines[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return text(line, index.column());
        case Qt::ForegroundRole:
            return foreground(line, index.column());
        case Qt::BackgroundRole:
            if (line.mark != Mark::None && showsTimer(index.column()))
                return markColours(line.mark).background;
            return {};
        case Qt::ToolTipRole: {
            QStringList tip;
            if (!line.note.empty()) tip << fromUtf8(line.note);
            for (const std::string& e : line.explanations) tip << fromUtf8(e);
            return tip.isEmpty() ? QVariant() : tip.join(QLatin1Char('\n'));
        }
        default:
            return {};
    }
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const Heads[ColumnCount] = {"行",       "表格中的内容", "序号", "播放内容",
                                                   "定时时间", "星期",         "分区", "名称",
                                                   "标记",     "说明"};
    if (section == CellsColumn && m_wholeSchedule) return QStringLiteral("变化");
    if (section == LineColumn && m_wholeSchedule) return QStringLiteral("程序");
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(Heads[section]) : QVariant();
}
