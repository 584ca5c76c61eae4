#pragma once
// A school's track list pasted as text, read as it is typed: how many tracks it names, and
// each line that names nothing with the reason.

#include <QDialog>
#include <memory>

#include "names/NameList.h"

namespace Ui {
class PasteListDialog;
}

class PasteListDialog final : public QDialog {
    Q_OBJECT

public:
    explicit PasteListDialog(const QString& text, QWidget* parent = nullptr);
    ~PasteListDialog() override;

    const NameListRead& list() const { return m_list; }
    // The tracks the list does not name lose their names.
    bool replaces() const;

private:
    void readList();

    std::unique_ptr<Ui::PasteListDialog> m_ui;
    NameListRead m_list;
};
