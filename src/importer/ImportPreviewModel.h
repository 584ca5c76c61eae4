#pragma once
// The import's preview in a table: each line of the plain preview, its cells in the colours of
// its mark, a row that cannot be read in the colour of a timer that never runs. Cells are made
// as the view asks for them, so a table of thousands of rows shows at once.

#include <QAbstractTableModel>
#include <vector>

#include "import/ImportPreview.h"

class ImportPreviewModel final : public QAbstractTableModel {
public:
    enum Column {
        LineColumn,
        CellsColumn,
        SlotColumn,
        ContentColumn,
        TimeColumn,
        DaysColumn,
        ZonesColumn,
        NameColumn,
        MarkColumn,
        NoteColumn,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    // What the first two columns show: the table's lines and rows, or the programs and the
    // changes of a whole schedule.
    void setLines(std::vector<ImportPreviewLine> lines, bool wholeSchedule);
    const std::vector<ImportPreviewLine>& lines() const { return m_lines; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant text(const ImportPreviewLine& line, int column) const;
    QVariant foreground(const ImportPreviewLine& line, int column) const;

    std::vector<ImportPreviewLine> m_lines;
    bool m_wholeSchedule = false;
};

// The width each column starts with.
int previewColumnWidth(int column);
