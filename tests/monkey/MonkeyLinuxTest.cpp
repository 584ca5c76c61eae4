// Thousands of random user actions on the editor window, its lists and its help, with every
// box and file dialog answered at random, and the editor's state checked after each action.
//
// MONKEY_SEED (default 20261215) fixes the run; MONKEY_ACTIONS (default 20000) sets its length;
// MONKEY_TRACE names a file for the whole log. Each run ends by printing how long the editor
// took to handle each kind of action, with the slowest action of each kind, so that a slow
// handler shows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "WindowParts.h"
#include "app/EditorCommands.h"
#include "editor/EditorWindow.h"
#include "info/AboutWindow.h"
#include "info/HelpWindow.h"
#include "lists/ListWindow.h"
#include "media/Media.h"
#include "platform/LockedFile.h"
#include "schedule/Schedule.h"
#include "schedule/TimerFile.h"
#include "stick/StickDialog.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

Bytes readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// -1 when the file does not exist.
long long fileSize(const std::string& name) {
    struct stat st {};
    return stat(name.c_str(), &st) == 0 ? st.st_size : -1;
}

// The files the process has open, one line per descriptor; Qt's pipes and event descriptors
// come and go on their own.
std::string openDescriptors() {
    std::string out;
    for (int fd = 0; fd < 4096; ++fd) {
        if (fcntl(fd, F_GETFD) == -1) continue;
        char target[512] = {};
        std::string link = "/proc/self/fd/" + std::to_string(fd);
        if (readlink(link.c_str(), target, sizeof target - 1) < 0 || target[0] != '/') continue;
        out += std::to_string(fd) + " " + target + "\n";
    }
    return out;
}

// The file holds the image in the sector layout, and the run program.
std::string compareWithImage(const Bytes& file, const ScheduleImage& image, int runProg) {
    if (file.size() < static_cast<std::size_t>(TimerFileSize))
        return "file has " + std::to_string(file.size()) + " bytes";
    for (int k = 0; k < SectorCount; ++k)
        if (!std::equal(image.begin() + k * SectorDataSize,
                        image.begin() + (k + 1) * SectorDataSize, file.begin() + k * SectorSize))
            return "sector " + std::to_string(k) + " differs from the image";
    if (file[RunProgramOffset] != runProg)
        return "run program " + std::to_string(file[RunProgramOffset]) + " instead of " +
               std::to_string(runProg);
    return {};
}

template <typename W>
std::vector<W*> visibleChildren(QWidget* parent) {
    std::vector<W*> found;
    for (W* w : parent->findChildren<W*>())
        if (w->isVisible() && w->isEnabled()) found.push_back(w);
    return found;
}

class Monkey : public ::testing::Test {
protected:
    QPushButton* button(const char* name) const { return ::button(*form, name); }
    QGroupBox* group(const char* name) const { return ::group(*form, name); }

    void SetUp() override {
        seed = static_cast<unsigned>(envNumber("MONKEY_SEED", 20261215));
        actions = envNumber("MONKEY_ACTIONS", 20000);
        rng.seed(seed);
        if (const char* t = std::getenv("MONKEY_TRACE"); t && *t) trace = std::fopen(t, "w");
        ASSERT_FALSE(temp.path().empty());
        for (const char* name : {"a.mtf", "b.mtf", "c.mtf", "d.mtf", "e.mtf"})
            paths.push_back(temp.file(name));
        for (const auto& p : paths) scribble(p);
        dialogs.fallback = [this](ScriptedDialogs::Box& box, Answer& result,
                                  std::optional<std::string>& text) { answer(box, result, text); };
        // The print preview is the one modal window that is no scripted box: the user looks
        // and closes it.
        QObject::connect(&previewCloser, &QTimer::timeout, [] {
            if (auto* p = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()))
                p->reject();
        });
        previewCloser.start(50);
        startEditor();
    }

    void TearDown() override {
        printHandlingTimes();
        commands.reset();
        form.reset();
        otherEditor.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (trace) std::fclose(trace);
    }

    // A program start: a fresh window with a zero image shows no document.
    void startEditor() {
        commands.reset();
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        document = std::make_unique<Document>();
        form = std::make_unique<EditorWindow>(dialogs, *document);
        // "写入U盘…" finds no stick: a random click must never write onto a real one.
        commands = std::make_unique<EditorCommands>(*form, *document, dialogs, &noMedia);
        form->show();
        form->activateWindow();
        QApplication::processEvents();
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(int percent) { return pick(100) < percent; }

    // Another program puts a file of some length and random content at the path.
    void scribble(const std::string& p) {
        static const int sizes[] = {0, 1, 64, 1300, 50000, 81920, 81921, 81921, 90000};
        int kind = pick(10);
        if (kind == 9) {
            unlink(p.c_str());
            return;
        }
        Bytes bytes(sizes[kind]);
        int fill = pick(3);  // random bytes, erased records, or zeros
        for (auto& b : bytes)
            b = fill == 0 ? static_cast<std::uint8_t>(pick(256)) : fill == 1 ? 0xFF : 0;
        std::ofstream(p, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    QString randomText() {
        static const char* const samples[] = {
            "",     "0",    "00",  "1",    "07",  "12",  "23", "59",    "60",   "99",
            "100",  "255",  "999", "-1",   "+5",  " 3",  "4 ", "ab",    "x",    "1a",
            "0x1F", "１２", "五",  "定时", "3.5", "1e3", " ",  "65535", "65536"};
        if (chance(60)) return QString::number(pick(60)).rightJustified(pick(3), '0');
        switch (pick(4)) {
            case 0: {
                QString huge;
                int n = 10 + pick(40);
                for (int i = 0; i < n; ++i) huge += QChar('0' + pick(10));
                return huge;
            }
            case 1:
                return QString::number(pick(120));
            default:
                return QString::fromUtf8(samples[pick(std::size(samples))]);
        }
    }

    // The random user in front of every box.
    void answer(ScriptedDialogs::Box& box, Answer& result, std::optional<std::string>& text) {
        log("  box: " + box.text);
        switch (box.kind) {
            case ScriptedDialogs::Kind::Message: {
                std::vector<Answer> choices;
                if (box.buttons.has(Button::Yes)) choices.push_back(Answer::Yes);
                if (box.buttons.has(Button::No)) choices.push_back(Answer::No);
                if (box.buttons.has(Button::Ok)) choices.push_back(Answer::Ok);
                if (box.buttons.has(Button::Cancel)) choices.push_back(Answer::Cancel);
                result =
                    chance(10) || choices.empty() ? Answer::Cancel : choices[pick(choices.size())];
                if (box.messageKind == MessageKind::Error) errorShown = true;
                if (auto q = box.text.find("' is not a valid"); q != std::string::npos)
                    rejected = QString::fromStdString(box.text.substr(1, q - 1));
                else if (auto b = box.text.find(" is not a valid BCD"); b != std::string::npos)
                    rejected = QString::fromStdString(box.text.substr(0, b));
                if (box.text == "是否保存对当前定时数据的修改？" && result == Answer::Yes) {
                    // What a successful save after this answer must leave in the file.
                    pending = PendingSave{form->document().schedule().image(),
                                          form->document().schedule().runProgram(),
                                          (form->document().state() == DocumentState::File)
                                              ? form->document().path()
                                              : std::string()};
                }
                break;
            }
            case ScriptedDialogs::Kind::Information:
                break;
            case ScriptedDialogs::Kind::TextInput:
                if (chance(25))
                    text = std::nullopt;
                else
                    text = randomText().toStdString();
                break;
            case ScriptedDialogs::Kind::FileDialog:
                if (chance(20))
                    text = std::nullopt;
                else
                    text = paths[pick(paths.size())];
                if (box.file.saving && pending && text) pending->path = *text;
                break;
        }
        if (text)
            log("  answer: " + *text);
        else
            log("  answer: " + std::to_string(static_cast<int>(result)));
    }

    void log(const std::string& line) {
        if (trace) std::fprintf(trace, "%ld %s\n", step, line.c_str());
        recent.push_back(line);
        if (recent.size() > 40) recent.pop_front();
    }

    std::string context() const {
        std::ostringstream out;
        out << "seed " << seed << ", action " << step << "; last actions:\n";
        for (const auto& line : recent) out << "  " << line << "\n";
        return out.str();
    }

    // Clicks as a user does: check boxes and radios on their indicator.
    static void click(QWidget* w) {
        bool indicator = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        QPoint at = indicator ? QPoint(8, w->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Qt's key simulation knows ASCII only; other characters come as a key with their text.
    static void typeText(QWidget* w, const QString& text) {
        for (QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClick(w, c.toLatin1());
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
    }

    static void closeBox(QWidget* w) {
        QCloseEvent event;
        QApplication::sendEvent(w, &event);
        if (event.isAccepted()) w->hide();
    }

    // The stick window while it is open: it is modal, so the user acts on it alone.
    StickDialog* openStickDialog() const {
        StickDialog* stick = commands->stick().dialog();
        return stick && stick->isVisible() ? stick : nullptr;
    }

    // The secondary windows the user can see: the list, help and About windows.
    static std::vector<QWidget*> secondaryWindows() {
        std::vector<QWidget*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && (qobject_cast<ListWindow*>(w) || qobject_cast<AboutWindow*>(w) ||
                                   qobject_cast<HelpWindow*>(w)))
                found.push_back(w);
        // Qt lists them in no fixed order; a seed must replay the same run.
        std::sort(found.begin(), found.end(), [](QWidget* a, QWidget* b) {
            return std::strcmp(a->metaObject()->className(), b->metaObject()->className()) < 0;
        });
        return found;
    }

    std::string name(QObject* o) const { return o->objectName().toStdString(); }

    // Names the action under way: its kind by the class of what it acts on, and the object
    // itself, which tells the handler.
    void doing(const std::string& verb, QObject* target, QObject* window = nullptr) {
        auto named = [this](QObject* o) {
            return o->objectName().isEmpty() ? std::string(o->metaObject()->className()) : name(o);
        };
        kind = verb + " " + target->metaObject()->className();
        action = verb + " " + named(target);
        if (!window) return;
        kind += std::string(" of ") + window->metaObject()->className();
        action += " of " + named(window);
    }
    void doing(const std::string& verb) { kind = action = verb; }

    // A user's first click on a window activates it before anything else happens; keys typed
    // into a window that is not active reach a box without its focus events.
    static void activate(QWidget* w) {
        if (w->isActiveWindow()) return;
        w->activateWindow();
        settle();
    }

    void actOnEditor() {
        activate(form.get());
        if (base && chance(1)) {
            undoEverything();
            return;
        }
        int what = pick(100);
        if (what < 45) {
            // The document commands are a few among many buttons; they get a share of their own.
            auto buttons = what < 8 ? std::vector<QAbstractButton*>{button("newFileButton"),
                                                                    button("openFileButton"),
                                                                    button("saveFileButton")}
                                    : visibleChildren<QAbstractButton>(form.get());
            if (buttons.empty()) return;
            QAbstractButton* b = buttons[pick(buttons.size())];
            log("click " + name(b));
            doing("click", b);
            lastClicked = b;
            click(b);
        } else if (what < 75) {
            auto edits = visibleChildren<QLineEdit>(form.get());
            if (edits.empty()) return;
            // A user told to correct a box mostly does so.
            auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            bool correct = focused && focused->window() == form.get() && chance(60);
            QLineEdit* e = correct ? focused : edits[pick(edits.size())];
            if (!correct && !rejected.isEmpty() && chance(70)) {
                for (QLineEdit* candidate : edits)
                    if (candidate->text() == rejected) e = candidate, correct = true;
            }
            QString t = correct && chance(70) ? QString::number(pick(24)) : randomText();
            log("type into " + name(e) + ": '" + t.toStdString() + "'");
            doing("type into", e);
            click(e);
            settle();
            // Keys go where the focus is: a refused exit has given it back to another box.
            QWidget* target = QApplication::focusWidget();
            if (!target) return;
            if (chance(80)) {
                QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(target, Qt::Key_Backspace);
            }
            typeText(target, t);
            if (chance(60) && QApplication::focusWidget())
                QTest::keyClick(QApplication::focusWidget(),
                                chance(80) ? Qt::Key_Tab : Qt::Key_Backtab);
        } else if (what < 85) {
            auto combos = visibleChildren<QComboBox>(form.get());
            if (combos.empty()) return;
            QComboBox* c = combos[pick(combos.size())];
            // No typed search: it joins keys by the wall clock, and a seed would not replay.
            static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up,     Qt::Key_Home,
                                           Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown};
            Qt::Key key = keys[pick(std::size(keys))];
            log("key " + std::to_string(key) + " on " + name(c));
            doing("key on", c);
            // Focus as a click gives it, without the popup, whose handling of the release
            // depends on the wall clock.
            c->setFocus(Qt::MouseFocusReason);
            settle();
            if (QApplication::focusWidget()) QTest::keyClick(QApplication::focusWidget(), key);
        } else if (what < 95) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus) focus = form.get();
            static const QKeyCombination keys[] = {
                Qt::Key_Tab,          Qt::Key_Backtab,
                Qt::Key_Space,        Qt::Key_Return,
                Qt::Key_Escape,       Qt::CTRL | Qt::Key_Z,
                Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z};
            const QKeyCombination combination = keys[pick(std::size(keys))];
            const Qt::Key key = combination.key();
            log("key " + QKeySequence(combination).toString().toStdString() + " on " + name(focus));
            if ((key == Qt::Key_Space || key == Qt::Key_Return) &&
                qobject_cast<QPushButton*>(focus))
                lastClicked = focus;
            doing("key on", focus);
            QTest::keyClick(focus, key, combination.keyboardModifiers());
        } else if (what < 97) {
            // Another editor takes a file or lets it go.
            doing("another editor takes or frees a file");
            if (otherEditor.isOpen()) {
                log("another editor lets go of " + otherPath);
                otherEditor.close();
                return;
            }
            otherPath = paths[pick(paths.size())];
            bool held = otherEditor.open(otherPath);
            log("another editor holds " + otherPath + ": " + (held ? "yes" : "no"));
        } else if (what < 98) {
            const std::string& p = paths[pick(paths.size())];
            if ((form->document().state() == DocumentState::File) && p == form->document().path())
                return;  // the held file
            log("another program rewrites " + p);
            doing("another program rewrites a file");
            scribble(p);
            externalChange = true;
        } else {
            log("close the editor");
            doing("close the editor");
            if (form->close()) {
                log("  closed; start again");
                ++seen.restarts;
                startEditor();
            }
        }
    }

    // Undo as long as there is a step: the schedule is then what it was when the document was
    // new or opened, but for type bytes that showing a timer made "no timer" in place.
    void undoEverything() {
        log("undo everything");
        doing("undo everything");
        QAbstractButton* undo = button("undoButton");
        for (int i = 0; i <= static_cast<int>(History::MaxSteps) && undo->isEnabled(); ++i) {
            click(undo);
            if (!dialogs.boxes().empty()) return;  // a box refused its text: nothing to compare
        }
        ASSERT_FALSE(undo->isEnabled()) << context();
        const Schedule& now = form->document().schedule();
        ASSERT_EQ(now.runProgram(), base->runProgram()) << context();
        for (std::size_t i = 0; i < ImageSize; ++i) {
            const bool typeMended =
                i % RecordSize == Field::Type && base->image()[i] > 4 && now.image()[i] == 0;
            ASSERT_TRUE(now.image()[i] == base->image()[i] || typeMended)
                << "byte " << i << " after undoing everything\n"
                << context();
        }
        ++seen.undoneEverything;
    }

    // The schedule as new or opened, while the history reaches back to it.
    void followBase() {
        const DocumentState state = form->document().state();
        const History& history = form->document().history();
        if (state == DocumentState::None || history.stepCount() >= History::MaxSteps)
            base.reset();
        else if (history.stepCount() == 0)
            base = form->document().schedule();
    }

    void actOnWindow(QWidget* w) {
        activate(w);
        auto* list = qobject_cast<ListWindow*>(w);
        int what = pick(100);
        if (list && what < 40 && grid(*list)->rowCount() > 0) {
            QTableWidget* table = grid(*list);
            int row = pick(table->rowCount()), col = pick(table->columnCount());
            log("focus cell " + std::to_string(row) + "," + std::to_string(col));
            doing("click a cell of", table, w);
            QModelIndex idx = table->model()->index(row, col);
            table->scrollTo(idx);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                              table->visualRect(idx).center());
        } else if (what < 75) {
            auto buttons = visibleChildren<QAbstractButton>(w);
            if (buttons.empty()) return;
            QAbstractButton* b = buttons[pick(buttons.size())];
            log("click " + name(b) + " of " + name(w));
            doing("click", b, w);
            click(b);
        } else if (what < 85) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || focus->window() != w) focus = w;
            static const Qt::Key keys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Space,
                                           Qt::Key_Return, Qt::Key_Escape,  Qt::Key_Down};
            Qt::Key key = keys[pick(std::size(keys))];
            log("key " + std::to_string(key) + " on " + name(focus) + " of " + name(w));
            doing("key on", focus, w);
            QTest::keyClick(focus, key);
        } else if (what < 95) {
            log("close box of " + name(w));
            doing("close box", w);
            closeBox(w);
        } else {
            log("close the editor while " + name(w) + " is open");
            doing("close the editor over", w);
            if (form->close()) {
                log("  closed; start again");
                ++seen.restarts;
                startEditor();
            }
        }
    }

    // One action and its handling, timed by its kind; an action that found nothing to act on
    // counts for none.
    void act() {
        kind.clear();
        auto start = std::chrono::steady_clock::now();
        actAndSettle();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (kind.empty()) return;
        Handling& h = handling[kind];
        h.ms.push_back(took.count());
        if (took.count() >= h.slowestMs) {
            h.slowestMs = took.count();
            h.slowest = action + " (action " + std::to_string(step) + ")";
        }
    }

    void actAndSettle() {
        // "写入U盘" keeps the editor from input until it is closed.
        if (StickDialog* stick = openStickDialog()) {
            actOnWindow(stick);
            settle();
            return;
        }
        auto windows = secondaryWindows();
        bool editorTakesInput = form->isEnabled() && !windows.empty() ? chance(50) : true;
        if (!form->isEnabled() || !editorTakesInput)
            actOnWindow(windows.empty() ? form.get() : windows[pick(windows.size())]);
        else
            actOnEditor();
        settle();
        finishCommandDialog();
    }

    // A command's dialog (a series, a copy, a change of a selection) is window-modal: the user
    // ticks a few of its boxes, then makes what it shows or cancels it. The dialog deletes
    // itself once closed, so it is watched rather than held.
    void finishCommandDialog() {
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || qobject_cast<QPrintPreviewDialog*>(dialog.data())) return;
        for (int ticks = pick(4); ticks > 0; --ticks) {
            auto boxes = visibleChildren<QCheckBox>(dialog);
            if (boxes.empty()) break;
            QCheckBox* box = boxes[pick(boxes.size())];
            log("  tick " + name(box) + " of " + name(dialog));
            click(box);
        }
        if (chance(50)) {
            for (const char* accept : {"makeButton", "copyButton", "changeButton"}) {
                if (!dialog) break;
                auto* b = dialog->findChild<QPushButton*>(accept);
                if (!b) continue;
                log("  click " + name(b) + " of " + name(dialog));
                click(b);
            }
            settle();
        }
        if (dialog && dialog->isVisible()) {
            log("  cancel " + name(dialog));
            dialog->reject();
        }
        settle();
    }

    // Runs the event loop until it would wait for input, zero-delay calls and deferred
    // deletions included, so that a seed replays the same run.
    static void settle() {
        QEventLoop loop;
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &loop, &QEventLoop::quit);
        QTimer::singleShot(0, &loop, [] {});
        loop.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Median, 99th percentile and maximum of each kind's handling times, slowest first by the
    // 99th percentile, with the action that took longest. Printed only: machines differ too
    // much for a limit.
    void printHandlingTimes() {
        struct Row {
            const std::string* kind;
            Handling* h;
            double median, p99;
        };
        std::vector<Row> rows;
        for (auto& [k, h] : handling) {
            std::vector<double>& ms = h.ms;
            std::sort(ms.begin(), ms.end());
            auto rank = [&ms](double q) {
                auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(ms.size())));
                return ms[std::max<std::size_t>(i, 1) - 1];
            };
            rows.push_back({&k, &h, rank(0.5), rank(0.99)});
        }
        if (rows.empty()) return;
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return a.p99 != b.p99 ? a.p99 > b.p99 : *a.kind < *b.kind;
        });
        std::printf("handling time per action, ms\n%-40s %6s %7s %7s %7s  %s\n", "action", "count",
                    "median", "p99", "max", "slowest");
        for (const Row& r : rows)
            std::printf("%-40s %6zu %7.2f %7.2f %7.2f  %s\n", r.kind->c_str(), r.h->ms.size(),
                        r.median, r.p99, r.h->slowestMs, r.h->slowest.c_str());
    }

    // The editor's state after an action, and every file it may have written.
    void checkState(const std::vector<long long>& sizesBefore) {
        ASSERT_EQ(QApplication::activeModalWidget(), openStickDialog()) << context();
        ASSERT_FALSE((form->document().state() == DocumentState::New) &&
                     (form->document().state() == DocumentState::File))
            << context();
        ASSERT_TRUE(!form->document().isModified() ||
                    (form->document().state() == DocumentState::New) ||
                    (form->document().state() == DocumentState::File))
            << context();
        ASSERT_EQ((form->document().state() == DocumentState::File), form->document().holdsFile())
            << context();
        // The window shows the document state it is in.
        bool document = (form->document().state() == DocumentState::New) ||
                        (form->document().state() == DocumentState::File);
        ASSERT_EQ(group("timerGroup")->isVisibleTo(form.get()), document) << context();
        std::string title = "VA3zavez定时编辑";
        if ((form->document().state() == DocumentState::New)) title += "---新文件 ";
        if ((form->document().state() == DocumentState::File))
            title += "---" + form->document().path();
        // Typed text not yet stored is an unsaved change too.
        if (document && (form->document().isModified() || form->face().hasEdits())) title += "*";
        ASSERT_EQ(shownTitle(*form), title) << context();
        bool listOpen = form->listWindow() && form->listWindow()->isVisible();
        ASSERT_EQ(form->isEnabled(), !listOpen) << context();
        seen.fileDocument += (form->document().state() == DocumentState::File);
        seen.newDocument += (form->document().state() == DocumentState::New);
        seen.listOpen += listOpen;
        seen.boxes += dialogs.boxes().size();

        for (std::size_t i = 0; i < paths.size(); ++i) {
            long long after = fileSize(paths[i]);
            ASSERT_TRUE(after == sizesBefore[i] || after == TimerFileSize)
                << paths[i] << " went from " << sizesBefore[i] << " to " << after << " bytes\n"
                << context();
        }

        if (pending && !pending->path.empty() && !errorShown) {
            std::string diff =
                compareWithImage(readFile(pending->path), pending->image, pending->runProg);
            ASSERT_EQ(diff, "") << "save question: " << pending->path << "\n" << context();
            ++seen.savesChecked;
        }
        bool saved = lastClicked == button("saveFileButton") && !errorShown &&
                     (form->document().state() == DocumentState::File) &&
                     !form->document().isModified();
        if (saved) {
            std::string diff = compareWithImage(readFile(form->document().path()),
                                                form->document().schedule().image(),
                                                form->document().schedule().runProgram());
            ASSERT_EQ(diff, "") << "save: " << form->document().path() << "\n" << context();
            ++seen.savesChecked;
        }
    }

    // How much of the editor the run reached, to tell a stuck monkey from a good one.
    struct Seen {
        long fileDocument = 0, newDocument = 0, listOpen = 0, boxes = 0, savesChecked = 0,
             restarts = 0, undoneEverything = 0;
    } seen;

    struct PendingSave {
        ScheduleImage image;
        std::uint8_t runProg;
        std::string path;  // the held file, or the one the save dialog named
    };

    unsigned seed = 0;
    long actions = 0;
    long step = 0;
    std::mt19937 rng;
    TempDir temp{"monkey"};
    std::vector<std::string> paths;
    ScriptedDialogs dialogs;
    QTimer previewCloser;
    std::unique_ptr<Document> document;
    DesktopMedia noMedia{[] { return std::vector<MountedVolume>(); },
                         QDBusConnection(QStringLiteral("no bus"))};
    std::unique_ptr<EditorWindow> form;
    std::unique_ptr<EditorCommands> commands;
    std::optional<Schedule> base;
    std::deque<std::string> recent;
    std::optional<PendingSave> pending;
    bool errorShown = false;
    bool externalChange = false;
    QObject* lastClicked = nullptr;
    // The text of the last conversion error, which the user goes looking for.
    QString rejected;
    LockedFile otherEditor;  // another editor holding one of the files
    std::string otherPath;
    // MONKEY_TRACE names a file that receives every action and answer.
    std::FILE* trace = nullptr;
    // The action under way, and the handling times of each kind so far.
    std::string kind, action;
    struct Handling {
        std::vector<double> ms;
        double slowestMs = 0;
        std::string slowest;
    };
    std::map<std::string, Handling> handling;
};

TEST_F(Monkey, RandomUserKeepsTheEditorConsistent) {
    SCOPED_TRACE("MONKEY_SEED=" + std::to_string(seed));
    std::string baseFds = openDescriptors();
    for (step = 1; step <= actions; ++step) {
        std::vector<long long> sizes;
        for (const auto& p : paths) sizes.push_back(fileSize(p));
        pending.reset();
        errorShown = false;
        externalChange = false;
        lastClicked = nullptr;
        dialogs.clearBoxes();
        act();
        followBase();
        if (externalChange) continue;
        checkState(sizes);
        if (HasFatalFailure()) return;
    }
    std::printf(
        "seed %u, %ld actions: with a file document %ld, with a new document %ld, with a list "
        "%ld; %ld boxes, %ld saves checked, %ld restarts, everything undone %ld times\n",
        seed, actions, seen.fileDocument, seen.newDocument, seen.listOpen, seen.boxes,
        seen.savesChecked, seen.restarts, seen.undoneEverything);
    // The user corrects what no commit can take, then quits.
    for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
        static const QRegularExpression twoDigits("^[0-9]{1,2}$");
        if (!twoDigits.match(e->text()).hasMatch()) e->setText("0");
    }
    // Nothing leaks descriptors over the run.
    otherEditor.close();
    bool closed = false;
    for (int i = 0; i < 50 && !closed; ++i) closed = form->close();
    ASSERT_TRUE(closed) << context();
    EXPECT_EQ(openDescriptors(), baseFds) << context();
}

}  // namespace
