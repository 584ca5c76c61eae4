#pragma once
// The document being edited: its schedule, the names given to its timers, tracks, zones and
// programs and its year plan, whether it is new or held in a file, whether it has changes that
// are not saved, and the history of its changes. Every change to the schedule, the names or the
// plan goes through it as one step, and it tells its observers which slots changed, so that every
// window can follow. The names and the plan are read from the timer file's companion when it is
// opened and written there when it is saved; they never change a byte of the timer file. Plain
// C++, no Qt: it returns what happened and the windows decide what to show.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/History.h"
#include "document/NameEdits.h"
#include "names/CompanionFile.h"
#include "names/Names.h"
#include "platform/LockedFile.h"
#include "schedule/Schedule.h"
#include "schedule/Timer.h"
#include "schedule/TimerFile.h"
#include "yearplan/YearPlan.h"

// Nothing, a new document never saved, or a file the document holds.
enum class DocumentState { None, New, File };

// What one change touched.
struct ScheduleChange {
    bool everything = false;  // a new or opened schedule
    bool runProgram = false;
    // [program - 1][slot - 1]: a timer's bytes or its name
    std::array<std::bitset<SlotsPerProgram>, ProgramCount> changedSlots;
    bool names = false;  // any name: of a timer (its slot is among changedSlots) or anything else
    bool plan = false;   // the year plan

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
    // What a save did with the companion file, once the timer file was saved.
    enum class NamesSave {
        None,       // no save yet
        Unchanged,  // the companion already holds these names (or there are none and no file)
        Written,
        KeptDamaged,  // a damaged or unreadable companion stays: replacing it was not allowed
        Failed,       // the old companion stays whole; namesSaveFailure says where it failed
    };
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
    // Changes not saved, names among them: also when the last save could not write the names.
    bool isModified() const { return m_modified || m_namesPending; }
    // Every edit of the user counts, even one that leaves the bytes as they were.
    void markModified() { m_modified = true; }

    // An erased schedule with run program 1, not modified, with an empty history.
    void startNew();
    // Opens and holds the file and reads it, and its companion; on failure, a read that failed
    // included, the document stays closed and the schedule as it was. A file on a read-only
    // medium is held for reading alone. A companion that cannot be read does not keep the file
    // from opening.
    OpenResult open(const std::string& path);
    // A file document into its file, replacing it whole, and only while its path still leads to
    // it; a new one as saveAs does. Once the timer file is saved, the names go into its
    // companion, unless they are the ones it holds already.
    SaveResult save(const std::string& pathForNew = {});
    // Into the file at path as a new file (the file there, if any, replaced whole), which the
    // document then holds instead of its own. The document's own file, where path leads to it,
    // is saved as save saves it. CreateFailed: the file at path could not be taken or created.
    // The names go along into that file's companion.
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
    // Runs edit on the schedule as one step named `name`; one that changes no byte and no name is
    // no step. True when something changed. The names of the timers it changes stay in their
    // slots, out of date now (isStaleName); those of timers it empties go.
    bool change(std::string name, const std::function<void(Schedule&)>& edit,
                StepKind kind = StepKind::Edit);
    // The same, with names: the edit says which names it gives, takes, and carries along with
    // the timers it changes, copies or moves (NameEdits); one step with the bytes.
    bool change(std::string name, const std::function<void(Schedule&, NameEdits&)>& edit,
                StepKind kind = StepKind::Edit);
    // The same, with the year plan: a step that changes timers and the plan together (a program
    // made for a make-up day, and the day that names it) is undone as one. The plan is put in
    // its order afterwards. A step that leaves the plan with a problem (planProblems), or that
    // changes a plan this version cannot read, changes nothing and is no step.
    bool change(std::string name, const std::function<void(Schedule&, NameEdits&, YearPlan&)>& edit,
                StepKind kind = StepKind::Edit);

    const Names& names() const { return m_names; }
    // The names as a save writes them into the companion, the year plan among them: what a copy
    // of the file elsewhere takes along.
    Names companionNames() const;
    // The year plan, read from the companion with the names and written there with them; its
    // problems on reading are among the companion's.
    const YearPlan& yearPlan() const { return m_plan; }
    // The companion of the file: its state as the document last found it, when the file was
    // opened or a save wrote it, and the problems found when it was read (its names are names()).
    // For a new document Missing and an empty path.
    const std::string& companionPath() const { return m_companionPath; }
    const CompanionRead& companion() const { return m_companion; }
    // Saves may replace a companion that is damaged or cannot be read, which they otherwise keep.
    void allowReplacingCompanion() { m_mayReplaceCompanion = true; }
    NamesSave namesSave() const { return m_namesSave; }
    const ReplaceResult& namesSaveFailure() const { return m_namesSaveFailure; }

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
    void forgetNames();
    NamesSave saveNames();
    void moveCompanionTo(const std::string& timerPath);
    // A state of the names that no step of the history has.
    std::uint64_t newNamesState() { return ++m_lastNamesState; }
    SaveResult saved(const ReplacedFile& replaced, SaveResult failure);
    void notify(const ScheduleChange& change);
    void forget(int id) const;
    std::optional<ScheduleChange> move(bool forward);
    void applyNames(const HistoryStep& step, bool forward);
    void readYearPlan();

    DocumentState m_state = DocumentState::None;
    Schedule m_schedule;
    LockedFile m_file;
    FileFault m_lastFault = FileFault::None;
    bool m_modified = false;
    Names m_names;
    YearPlan m_plan;
    std::string m_companionPath;
    CompanionRead m_companion;
    bool m_mayReplaceCompanion = true;
    // The last save could not write the names: they are still to be saved.
    bool m_namesPending = false;
    // The state of the names and the plan: a new number for each change, the step's number back
    // on undo.
    std::uint64_t m_namesState = 0;
    std::uint64_t m_lastNamesState = 0;
    // The state the companion holds; NoNamesState when it holds names of another document.
    std::uint64_t m_namesOnDisk = 0;
    static constexpr std::uint64_t NoNamesState = 0;
    NamesSave m_namesSave = NamesSave::None;
    ReplaceResult m_namesSaveFailure;
    History m_history;
    mutable std::vector<std::pair<int, Observer>> m_observers;
    mutable int m_lastObserver = 0;
};

// The slots and run program that a step changes.
ScheduleChange changeOf(const HistoryStep& step);
