#pragma once
// A document and the list windows opened on it as the editor opens them; what the windows ask
// for is counted here, not applied: applying it is the editor's, and its tests see to that.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "WindowParts.h"
#include "analysis/ListRows.h"
#include "document/Document.h"
#include "lists/CheckList.h"
#include "lists/ListWindow.h"
#include "lists/WeeklyList.h"

class ListFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dialogs.onUnexpected = [](const std::string& box) { ADD_FAILURE() << box; };
        document.startNew();
    }

    // The check list of the program, its rows made by loading every timer into scratch.
    std::unique_ptr<ListWindow> openCheck() {
        std::uint8_t p = program;
        auto window = openCheckListWindow(
            document, program,
            checkListRows([&](Timer& t, int number) { document.loadTimer(t, p, number); },
                          scratch));
        watch(*window);
        return window;
    }
    std::unique_ptr<ListWindow> openWeek(const std::string& file = "/srv/bells/tltiming.mtf") {
        auto window = openWeeklyListWindow(document, dialogs, program, file);
        if (!window) return window;
        watch(*window);
        QObject::connect(window->findChild<WeeklyList*>(), &WeeklyList::timerActivated,
                         [this](int slot) { activated.push_back(slot); });
        return window;
    }

    // Bytes put into the schedule as a file would bring them: no edit of the user's.
    void prepare(const std::function<void(Schedule&)>& edit) {
        document.change("prepare", edit, Document::StepKind::Quiet);
    }

    ScriptedDialogs dialogs;
    Document document;
    Timer scratch;
    std::uint8_t program = 2;
    int closes = 0;
    std::vector<int> deletes, edits, activated;

private:
    void watch(ListWindow& window) {
        QObject::connect(&window, &ListWindow::closed, [this] { ++closes; });
        QObject::connect(&window, &ListWindow::deleteRequested,
                         [this](int row) { deletes.push_back(row); });
        QObject::connect(&window, &ListWindow::editRequested,
                         [this](int row) { edits.push_back(row); });
    }
};
