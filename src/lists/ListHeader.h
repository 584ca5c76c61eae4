#pragma once
// The list window's header control: a horizontal header over the grid, standing alone as the
// form has it. A screen reader finds each section as a column header named by its caption,
// which Qt offers only for a header that belongs to a table.

#include <QHeaderView>

class ListHeader final : public QHeaderView {
    Q_OBJECT

public:
    explicit ListHeader(QWidget* parent = nullptr);
};
