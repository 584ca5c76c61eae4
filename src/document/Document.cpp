#include "document/Document.h"

#include <algorithm>
#include <utility>

#include "schedule/TimerFile.h"
#include "yearplan/YearPlanJson.h"

void ScheduleChange::add(const ScheduleChange& other) {
    everything = everything || other.everything;
    runProgram = runProgram || other.runProgram;
    names = names || other.names;
    plan = plan || other.plan;
    for (std::size_t p = 0; p < changedSlots.size(); ++p) changedSlots[p] |= other.changedSlots[p];
}

bool ScheduleChange::touches(int program, int slot) const {
    if (everything) return true;
    if (program < 1 || program > ProgramCount || slot < 1 || slot > SlotsPerProgram) return false;
    return changedSlots[static_cast<std::size_t>(program - 1)].test(
        static_cast<std::size_t>(slot - 1));
}

bool ScheduleChange::touches(int program) const {
    if (everything) return true;
    if (program < 1 || program > ProgramCount) return false;
    return changedSlots[static_cast<std::size_t>(program - 1)].any();
}

std::optional<std::pair<int, int>> ScheduleChange::firstSlot() const {
    for (int p = 1; p <= ProgramCount; ++p)
        for (int s = 1; s <= SlotsPerProgram; ++s)
            if (changedSlots[static_cast<std::size_t>(p - 1)].test(static_cast<std::size_t>(s - 1)))
                return std::pair(p, s);
    return std::nullopt;
}

ScheduleChange changeOf(const HistoryStep& step) {
    ScheduleChange change;
    change.runProgram = step.runProgramBefore != step.runProgramAfter;
    change.plan = step.planBefore.has_value();
    for (const BytePatch& p : step.patches) {
        const std::size_t first = p.offset / RecordSize;
        const std::size_t last = (p.offset + p.before.size() - 1) / RecordSize;
        for (std::size_t r = first; r <= last; ++r)
            change.changedSlots[r / SlotsPerProgram].set(r % SlotsPerProgram);
    }
    for (const NamePatch& p : step.names) {
        change.names = true;
        if (p.key.kind == NameKind::Timer)
            change.changedSlots[static_cast<std::size_t>(p.key.number - 1)].set(
                static_cast<std::size_t>(p.key.sub - 1));
    }
    return change;
}

Document::Subscription& Document::Subscription::operator=(Subscription&& other) noexcept {
    if (this == &other) return *this;
    reset();
    m_document = std::exchange(other.m_document, nullptr);
    m_id = other.m_id;
    return *this;
}

void Document::Subscription::reset() {
    if (m_document) m_document->forget(m_id);
    m_document = nullptr;
}

void Document::startNew() {
    m_file.close();
    forgetNames();
    m_state = DocumentState::New;
    m_schedule.clear();
    m_schedule.setRunProgram(1);
    replaced();
}

Document::OpenResult Document::open(const std::string& path) {
    close();
    if (!m_file.open(path) &&
        (m_file.fault() != FileFault::ReadOnlyMedium || !m_file.openReadOnly(path))) {
        m_lastFault = m_file.fault();
        return OpenResult::Failed;
    }
    // Whatever a short file lacks must read as empty, not as the previous document.
    Schedule read = scheduleBeforeReading();
    const ReadResult result = readTimerFile(m_file, read);
    if (result == ReadResult::Failed) {
        m_lastFault = m_file.fault();
        m_file.close();
        return OpenResult::Failed;
    }
    m_lastFault = FileFault::None;
    m_schedule = read;
    m_state = DocumentState::File;
    m_companionPath = ::companionPath(path);
    m_companion = readCompanion(m_companionPath, m_file.calls());
    m_names = std::move(m_companion.read.names);
    m_companion.read.names = Names();
    readYearPlan();
    m_mayReplaceCompanion = m_companion.mayBeReplaced();
    m_namesOnDisk = m_namesState;
    replaced();
    return result == ReadResult::Damaged ? OpenResult::Damaged : OpenResult::Opened;
}

// The file is replaced whole, so a failure halfway leaves it as it was; a file that was removed
// or replaced meanwhile is not written at all, nor one of a read-only medium.
Document::SaveResult Document::save(const std::string& pathForNew) {
    if (m_state == DocumentState::New) return saveAs(pathForNew);
    if (m_state == DocumentState::None) return SaveResult::WriteFailed;
    if (!m_file.pathLeadsHere()) {
        m_lastFault = FileFault::Missing;
        return SaveResult::Moved;
    }
    if (m_file.isReadOnly()) {
        m_lastFault = FileFault::ReadOnlyMedium;
        return SaveResult::WriteFailed;
    }
    return saved(replaceTimerFile(m_file, m_schedule, true), SaveResult::WriteFailed);
}

// The file at path is taken first, held as the document's file is, so that no other editor's
// file is replaced and none can take the name meanwhile; one created for the save goes again
// when the save fails.
Document::SaveResult Document::saveAs(const std::string& path) {
    if (m_state == DocumentState::None) return SaveResult::WriteFailed;
    if (m_state == DocumentState::File && !m_file.isReadOnly() && m_file.pathLeadsHere() &&
        m_file.isAt(path))
        return save();
    LockedFile target(m_file.calls());
    bool created = false;
    if (!target.open(path)) {
        created = target.fault() == FileFault::Missing && target.create(path);
        if (!created) {
            m_lastFault = target.fault();
            return SaveResult::CreateFailed;
        }
    }
    const ReplacedFile replaced = replaceTimerFile(target, m_schedule, false);
    if (!replaced.done() && replaced.stop != SaveStop::FolderUnflushed) {
        if (created) target.removeName();
        m_lastFault = replaced.fault;
        return replaced.stop == SaveStop::NoReplacement ? SaveResult::CreateFailed
                                                        : SaveResult::WriteFailed;
    }
    m_file = std::move(target);
    m_state = DocumentState::File;
    moveCompanionTo(m_file.path());
    return saved(replaced, SaveResult::WriteFailed);
}

// A new file whose folder did not reach the disk is held all the same, but not saved.
Document::SaveResult Document::saved(const ReplacedFile& replaced, SaveResult failure) {
    m_lastFault = replaced.fault;
    if (!replaced.done()) return failure;
    m_modified = false;
    m_history.markSaved();
    m_namesSave = saveNames();
    return SaveResult::Saved;
}

// The names go along to the companion of the file saved into. One there belonged to the file
// just replaced, and is replaced in turn (kept, when it is damaged, until that is allowed);
// without one and without names none is made.
void Document::moveCompanionTo(const std::string& timerPath) {
    m_companionPath = ::companionPath(timerPath);
    m_companion = readCompanion(m_companionPath, m_file.calls());
    m_companion.read.names = Names();
    m_mayReplaceCompanion = m_companion.mayBeReplaced();
    const bool nothingThere =
        m_companion.state == CompanionState::Missing && m_names.empty() && m_plan.empty();
    m_namesOnDisk = nothingThere ? m_namesState : NoNamesState;
}

// Only what changes is written: a companion that holds these names already is left as it is,
// so that saving a schedule whose names did not change costs no second file.
Names Document::companionNames() const {
    Names names = m_names;
    storeYearPlan(names.unknown(), m_plan);
    return names;
}

Document::NamesSave Document::saveNames() {
    m_namesPending = false;
    if (m_namesState == m_namesOnDisk) return NamesSave::Unchanged;
    m_namesPending = true;
    if (!m_mayReplaceCompanion) return NamesSave::KeptDamaged;
    storeYearPlan(m_names.unknown(), m_plan);
    m_namesSaveFailure = writeCompanion(m_companionPath, m_names, m_file.calls());
    if (!m_namesSaveFailure.replaced()) return NamesSave::Failed;
    // The name leads to the new companion even when the folder's flush failed.
    m_companion = CompanionRead{CompanionState::Read, {}};
    m_namesOnDisk = m_namesState;
    m_mayReplaceCompanion = true;
    if (!m_namesSaveFailure.done()) return NamesSave::Failed;
    m_namesPending = false;
    return NamesSave::Written;
}

// A new state, which the companion holds as long as no step changes it: none, when there is no
// companion yet.
void Document::forgetNames() {
    m_names = Names();
    m_plan = YearPlan();
    m_namesState = newNamesState();
    m_namesOnDisk = m_namesState;
    m_companionPath.clear();
    m_companion = CompanionRead();
    m_mayReplaceCompanion = true;
    m_namesPending = false;
    m_namesSave = NamesSave::None;
    m_namesSaveFailure = ReplaceResult();
}

void Document::close() {
    m_file.close();
    forgetNames();
    m_state = DocumentState::None;
    m_modified = false;
    m_history.clear();
}

void Document::loadTimer(Timer& timer, std::uint8_t& program, int number) {
    ::loadTimer(timer, m_schedule, program, number);
}

bool Document::change(std::string name, const std::function<void(Schedule&)>& edit, StepKind kind) {
    return change(
        std::move(name), [&](Schedule& schedule, NameEdits&) { edit(schedule); }, kind);
}

bool Document::change(std::string name, const std::function<void(Schedule&, NameEdits&)>& edit,
                      StepKind kind) {
    return change(
        std::move(name), [&](Schedule& s, NameEdits& names, YearPlan&) { edit(s, names); }, kind);
}

bool Document::change(std::string name,
                      const std::function<void(Schedule&, NameEdits&, YearPlan&)>& edit,
                      StepKind kind) {
    const Schedule before = m_schedule;
    NameEdits names(m_names, before);
    YearPlan plan = m_plan;
    edit(m_schedule, names, plan);
    HistoryStep step = stepBetween(before, m_schedule, std::move(name));
    step.quiet = kind == StepKind::Quiet;
    step.names = names.finish(m_schedule, changeOf(step).changedSlots);
    sortPlan(plan);
    if (plan != m_plan) {
        // The whole step goes: its timers and names belong with the plan it would have made.
        if (!m_plan.editable() || !planProblems(plan).empty()) {
            m_schedule = before;
            ::applyNames(step, m_names, false);
            return false;
        }
        step.planBefore = std::move(m_plan);
        step.planAfter = plan;
        m_plan = std::move(plan);
    }
    // A changed name or plan is always a change to be saved, whatever the step's kind.
    if (kind == StepKind::Edit || changesCompanion(step)) m_modified = true;
    if (changesCompanion(step)) {
        step.namesBefore = m_namesState;
        step.namesAfter = m_namesState = newNamesState();
    }
    if (step.patches.empty() && !changesCompanion(step) &&
        step.runProgramBefore == step.runProgramAfter)
        return false;
    const ScheduleChange touched = changeOf(step);
    m_history.push(std::move(step));
    // A timer only paged past leaves an unmodified document unmodified, here and after undo.
    if (kind == StepKind::Quiet && !m_modified) m_history.markSaved();
    notify(touched);
    return true;
}

std::optional<ScheduleChange> Document::undo() {
    return move(false);
}

std::optional<ScheduleChange> Document::redo() {
    return move(true);
}

const std::string& Document::undoName() const {
    return m_history.nextUndo(true).name;
}

// Undo goes back over quiet steps to the first one the user would see; redo does that step and
// the quiet ones after it.
std::optional<ScheduleChange> Document::move(bool forward) {
    if (forward ? !canRedo() : !canUndo()) return std::nullopt;
    ScheduleChange touched, seen;
    bool found = false;
    while (!found && (forward ? canRedo() : canUndo())) {
        const HistoryStep& step = forward ? m_history.nextRedo() : m_history.nextUndo();
        applyStep(step, m_schedule, forward);
        applyNames(step, forward);
        touched.add(changeOf(step));
        found = !step.quiet;
        if (found) seen = changeOf(step);
        forward ? m_history.stepForward() : m_history.stepBack();
    }
    while (forward && canRedo() && m_history.nextRedo().quiet) {
        applyStep(m_history.nextRedo(), m_schedule, true);
        applyNames(m_history.nextRedo(), true);
        touched.add(changeOf(m_history.nextRedo()));
        m_history.stepForward();
    }
    m_modified = !m_history.atSaved();
    notify(touched);
    // Where the step the user sees took place; all of it when every step was quiet.
    return found ? seen : touched;
}

void Document::applyNames(const HistoryStep& step, bool forward) {
    if (!changesCompanion(step)) return;
    ::applyNames(step, m_names, forward);
    if (step.planBefore) m_plan = forward ? *step.planAfter : *step.planBefore;
    m_namesState = forward ? step.namesAfter : step.namesBefore;
}

// The plan's problems are the companion's: a damaged plan makes a damaged companion, kept as it
// is until the user agrees to replace it, and the names are read all the same.
void Document::readYearPlan() {
    PlanRead read = ::readYearPlan(m_names.unknown());
    m_plan = std::move(read.plan);
    if (!read.damaged()) return;
    NamesRead& names = m_companion.read;
    for (NamesProblem& p : read.problems)
        if (names.problems.size() < MaxKeptProblems) names.problems.push_back(std::move(p));
    names.problemCount += read.problemCount;
    if (m_companion.state == CompanionState::Read) m_companion.state = CompanionState::Damaged;
}

Document::Subscription Document::observe(Observer observer) const {
    m_observers.emplace_back(++m_lastObserver, std::move(observer));
    return Subscription(this, m_lastObserver);
}

void Document::replaced() {
    m_modified = false;
    m_history.clear();
    ScheduleChange all;
    all.everything = true;
    all.runProgram = true;
    notify(all);
}

// An observer may end its own or another's subscription while it is told.
void Document::notify(const ScheduleChange& change) {
    std::vector<int> ids;
    for (const auto& [id, observer] : m_observers) ids.push_back(id);
    for (int id : ids) {
        const auto it = std::find_if(m_observers.begin(), m_observers.end(),
                                     [id](const auto& o) { return o.first == id; });
        if (it == m_observers.end()) continue;
        const Observer observer = it->second;  // it may subscribe another, moving the list
        observer(change);
    }
}

void Document::forget(int id) const {
    std::erase_if(m_observers, [id](const auto& o) { return o.first == id; });
}
