#pragma once
// "名称": the names of the tracks, recorded segments, radio stations, zones, devices and
// amplifiers and programs, one table each, edited on a copy of the document's names; the
// track list also takes a school's list pasted whole. Nothing changes before the user confirms,
// and then the command takes what changed as one step.

#include <QDialog>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "names/NameList.h"
#include "names/Names.h"
#include "platform/Dialogs.h"

namespace Ui {
class NamesDialog;
}

class QTableWidget;
class QTableWidgetItem;

struct NameChange {
    NameKey key;
    std::string name;  // both empty: the thing has no name any more
    std::string note;
    bool operator==(const NameChange&) const = default;
};

class NamesDialog final : public QDialog {
    Q_OBJECT

public:
    NamesDialog(const Names& names, Dialogs& dialogs, QWidget* parent = nullptr);
    ~NamesDialog() override;

    // What the user changed, in the order of the things; meaningful once accepted.
    std::vector<NameChange> changes() const;
    // The names of a pasted track list; with replace, the tracks it does not name lose theirs.
    void takeTrackList(const std::vector<ListedName>& names, bool replace);

private:
    enum Column { NumberColumn, NameColumn, NoteColumn };
    struct KindTable {
        QTableWidget* table = nullptr;
        std::vector<NameKey> keys;  // one a row
    };

    void setUpTable(KindTable& kind, std::vector<NameKey> keys);
    void fillTable(const KindTable& kind);
    void takeCell(QTableWidgetItem* item);
    void showZonesOfUnit();
    void pasteList();
    void updateSummary();
    void confirm();
    const KindTable* kindOf(const QTableWidget* table) const;

    std::unique_ptr<Ui::NamesDialog> m_ui;
    Dialogs& m_dialogs;
    Names m_original;
    Names m_working;
    std::array<KindTable, 6> m_kinds{};  // tracks, segments, stations, zones, devices, programs
    bool m_filling = false;
};
