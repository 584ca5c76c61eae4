#pragma once
// The document being edited: its schedule, whether it is new or held in a file, whether it has
// changes that are not saved, and the history of its changes. Every change to the schedule goes
// through it as one step, and it tells its observers which slots changed, so that every window
// can follow. Plain C++, no Qt: it returns what happened and the windows decide what to show.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/History.h"
#include "platform/LockedFile.h"
#include "schedule/Schedule.h"
#include "schedule/Timer.h"
#include "schedule/TimerFile.h"

// Nothing, a new document never saved, or a file the document holds.
enum class DocumentState { None, New, File };

// What one change touched.
struct ScheduleChange {
    bool everything = false;  // a new or opened schedule
    bool runProgram = false;
    std::array<std::bitset<SlotsPerProgram>, ProgramCount> changedSlots;  // [program - 1][slot - 1]

    void add(const ScheduleChange& other);
    bool touches(int program, int slot) const;
    bool touches(int program) const;
    // The first touched program and slot, in the order of the image; nullopt when none.
    std::optional<std::pair<int, int>> firstSlot() const;
};

class Document final {
public:
    enum class OpenResult { Opened, Damaged, Failed };
    // Moved: the document's path no longer leads to the file it holds (moved, removed or
    // replaced behind its back), so nothing was written.
    enum class SaveResult { Saved, CreateFailed, WriteFailed, Moved };
    using Observer = std::function<void(const ScheduleChange&)>;

    // Ends an observer's subscription when it goes.
    class Subscription final {
    public:
        Subscription() = default;
        Subscription(const Document* document, int id) : m_document(document), m_id(id) {}
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription() { reset(); }
        void reset();

    private:
        const Document* m_document = nullptr;
        int m_id = 0;
    };

    explicit Document(const SystemCalls& calls = realSystemCalls()) : m_file(calls) {}
    // Observers hold on to it.
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    DocumentState state() const { return m_state; }
    const Schedule& schedule() const { return m_schedule; }
    // The file of a file document.
    const std::string& path() const { return m_file.path(); }
    bool holdsFile() const { return m_file.isOpen(); }
    // A file on a read-only medium, held for looking at it: it can only be saved elsewhere.
    bool isReadOnly() const { return m_file.isReadOnly(); }
    // Why the last open or save failed, where the system said.
    FileFault lastFault() const { return m_lastFault; }
    bool isModified() const { return m_modified; }
    // Every edit of the user counts, even one that leaves the bytes as they were.
    void markModified() { m_modified = true; }

    // An erased schedule with run program 1, not modified, with an empty history.
    void startNew();
    // Opens and holds the file and reads it; on failure, a read that failed included, the
    // document stays closed and the schedule as it was. A file on a read-only medium is held
    // for reading alone.
    OpenResult open(const std::string& path);
    // A file document into its file, replacing it whole, and only while its path still leads to
    // it; a new one as saveAs does.
    SaveResult save(const std::string& pathForNew = {});
    // Into the file at path as a new file (the file there, if any, replaced whole), which the
    // document then holds instead of its own. The document's own file, where path leads to it,
    // is saved as save saves it. CreateFailed: the file at path could not be taken or created.
    SaveResult saveAs(const std::string& path);
    // Lets the file go; no document is open then.
    void close();

    // Loads a timer as the editor shows it. An unknown type byte becomes "no timer" in the slot
    // itself: not an edit of the user's and no step.
    void loadTimer(Timer& timer, std::uint8_t& program, int number);
    // What a step is to the user: an edit that marks the document modified even when it changes
    // no byte; the store of edits the user made and that were counted as made; or a store with
    // no edit at all (a timer only paged past), which undo takes with the step before it.
    enum class StepKind { Edit, Store, Quiet };
    // Runs edit on the schedule as one step named `name`; one that changes no byte is no step.
    // True when bytes changed.
    bool change(std::string name, const std::function<void(Schedule&)>& edit,
                StepKind kind = StepKind::Edit);

    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    // The step that undo or redo would take back or do again: the last one the user would see.
    const std::string& undoName() const;
    const std::string& redoName() const { return m_history.nextRedo().name; }
    // Restore the bytes before (undo) or after (redo) the step, quiet steps beside it included,
    // and say what the step the user sees touched (observers hear of all of it); nullopt when
    // there is nothing to undo or redo. Back at the saved state the document is not modified,
    // anywhere else it is.
    std::optional<ScheduleChange> undo();
    std::optional<ScheduleChange> redo();
    const History& history() const { return m_history; }

    // Observing changes nothing of the document, so a window that only reads it may observe.
    Subscription observe(Observer observer) const;

private:
    void replaced();
    SaveResult saved(const ReplacedFile& replaced, SaveResult failure);
    void notify(const ScheduleChange& change);
    void forget(int id) const;
    std::optional<ScheduleChange> move(bool forward);

    DocumentState m_state = DocumentState::None;
    Schedule m_schedule;
    LockedFile m_file;
    FileFault m_lastFault = FileFault::None;
    bool m_modified = false;
    History m_history;
    mutable std::vector<std::pair<int, Observer>> m_observers;
    mutable int m_lastObserver = 0;
};

// The slots and run program that a step changes.
ScheduleChange changeOf(const HistoryStep& step);
