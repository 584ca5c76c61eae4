#pragma once
// The weekly run order in a list window: the week of one program as the machine runs it, with
// its marks, following the document; its week sheet to print and export. A double-clicked row
// asks for its timer.

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "analysis/WeekSheet.h"
#include "document/Document.h"
#include "lists/ListWindow.h"
#include "platform/Dialogs.h"

class WeeklyList final : public QObject {
    Q_OBJECT

public:
    // sheetFile names the week sheet's timer file ("" for a new document). A child of the
    // window: it goes with it.
    WeeklyList(ListWindow& window, const Document& document, Dialogs& dialogs, int program,
               std::string sheetFile);

signals:
    // The timer of a double-clicked row, by its slot.
    void timerActivated(int slot);

private:
    void refresh();
    void activate(int row);
    void print();
    void exportSheet();
    const WeekSheet& sheet();

    ListWindow& m_window;
    const Document& m_document;
    Dialogs& m_dialogs;
    int m_program;
    std::string m_sheetFile;
    std::vector<int> m_rowSlots;
    WeekSheet m_sheet;
    bool m_sheetCurrent = false;  // m_sheet shows the program as it is
    Document::Subscription m_subscription;
};

// A shown list window titled "定时排序－程序（p）" with the weekly list in it, which it finds
// as its child; nullptr, after telling the user, when the program has no valid timer.
std::unique_ptr<ListWindow> openWeeklyListWindow(const Document& document, Dialogs& dialogs,
                                                 int program, const std::string& sheetFile);
