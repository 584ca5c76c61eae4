#pragma once
// The check list in a list window: every timer of one program with its marks, kept up to date
// with the document. The window asks for deletes and edits by its signals; its owner applies
// them to the document, and the list follows.

#include <QObject>
#include <memory>
#include <vector>

#include "analysis/ListRows.h"
#include "document/Document.h"
#include "lists/ListWindow.h"

class CheckList final : public QObject {
    Q_OBJECT

public:
    // Shows the rows, which the opener made as it loaded each timer in turn, and their marks.
    // A child of the window: it goes with it.
    CheckList(ListWindow& window, const Document& document, int program,
              const std::vector<ListRow>& rows);

private:
    void follow(const ScheduleChange& change);

    ListWindow& m_window;
    const Document& m_document;
    int m_program;
    Document::Subscription m_subscription;
};

// A shown list window titled "定时查看－程序（p）" with the check list in it.
std::unique_ptr<ListWindow> openCheckListWindow(const Document& document, int program,
                                                const std::vector<ListRow>& rows);
