/*
 * Runs the window that copies the schedule onto a USB stick and ejects the stick. Media changes,
 * the refresh button and finished actions lead to relist, which rebuilds m_rows and the list
 * widget together; showChosenMedium then derives the buttons, reasons, changes and warnings from
 * the chosen row. A pointer from chosenMedium lasts only until the next relist, so writing and
 * ejecting work on their own copy of the Medium. While a message box or the folder dialog is open,
 * an Acting guard holds relisting back and makes up for it afterwards.
 */
#include "stick/StickDialog.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>

#include "analysis/NamesDiff.h"
#include "analysis/ScheduleDiff.h"
#include "names/CompanionFile.h"
#include "platform/FileNames.h"
#include "platform/TextFormat.h"
#include "qtfiles/QtFileNames.h"
#include "schedule/LoadedFile.h"
#include "schedule/MediumCopy.h"
#include "schedule/TimerFile.h"
#include "ui_StickDialog.h"

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

const QString FromDesktop = QStringLiteral("请在桌面上弹出U盘后再拔出。");

QString busyText(const QStringList& programs) {
    const QString busy = QStringLiteral("无法安全弹出：U盘正被其他程序使用。");
    if (programs.isEmpty())
        return busy + QStringLiteral("请先关闭打开了U盘上文件的程序，再按“安全弹出”。");
    return busy + QStringLiteral("请先关闭这些程序，再按“安全弹出”：") +
           programs.join(QStringLiteral("、")) + QStringLiteral("。");
}

// Always a sentence of our own: the service's words go only into the box's details.
QString ejectText(const EjectResult& result) {
    switch (result.outcome) {
        case EjectOutcome::PoweredOff:
            return QStringLiteral("U盘已安全弹出，现在可以拔出。");
        case EjectOutcome::Unmounted:
            return QStringLiteral("U盘已卸载，现在可以拔出。");
        case EjectOutcome::Busy:
            return busyText(result.programs);
        case EjectOutcome::NotAuthorized:
            return QStringLiteral("无法安全弹出：没有权限。") + FromDesktop;
        case EjectOutcome::NoService:
            return QStringLiteral("无法安全弹出：没有找到桌面的磁盘服务（UDisks2）。") +
                   FromDesktop;
        // Has no text of its own; the general sentence after the switch serves it.
        case EjectOutcome::Failed:
            break;
    }
    return QStringLiteral("无法安全弹出：磁盘服务没有卸载U盘。") + FromDesktop;
}

QString withDetails(const QString& text, const QString& details) {
    if (details.isEmpty()) return text;
    return text + QStringLiteral("\n详细信息：") + details;
}

// Unmounted counts as success too: the stick may be pulled even though it was not powered off.
bool ejected(const EjectResult& result) {
    return result.outcome == EjectOutcome::PoweredOff || result.outcome == EjectOutcome::Unmounted;
}

// relist compares these lists from before and after. Only the roots and their order count, so a
// new label or another amount of free space is no change of media.
std::vector<QString> rootsOf(const std::vector<Medium>& media) {
    std::vector<QString> roots;
    for (const Medium& medium : media) roots.push_back(medium.root());
    return roots;
}

// The order of the texts must match the column widths set in the constructor. The item has no
// parent yet; the list widget takes ownership when relist adds it.
QTreeWidgetItem* rowOf(const Medium& medium) {
    const QString timerFile = medium.files.machineFile.empty()
                                  ? QStringLiteral("无")
                                  : shownFileName(medium.files.machineFile);
    const QString name =
        medium.confirmed ? medium.name() : medium.name() + QStringLiteral("（未确认是U盘）");
    const QString root = QDir::toNativeSeparators(medium.root());
    auto* row =
        new QTreeWidgetItem({name, root, medium.volume.label, qs(sizeText(medium.volume.bytesFree)),
                             medium.fileSystem(), timerFile});
    // The columns have set widths, so a long name or mount point may be cut off; the tooltip gives
    // it in full.
    row->setToolTip(0, name);
    row->setToolTip(1, root);
    return row;
}

}  // namespace

// Held while a dialog is open, since MediaSource::changed can arrive from the dialog's event loop.
// relist then only notes the change, and the rows stay as the user saw them when asked. Guards
// must not be nested: the inner one would clear m_acting while the outer still needs it.
class StickDialog::Acting {
public:
    explicit Acting(StickDialog& dialog) : m_dialog(dialog) { m_dialog.m_acting = true; }
    ~Acting() {
        m_dialog.m_acting = false;
        // m_acting has to be cleared before this, or relist would only note the change once more
        // and the list would stay out of date.
        if (m_dialog.m_changeMissed) m_dialog.refresh();
    }
    Acting(const Acting&) = delete;
    Acting& operator=(const Acting&) = delete;

private:
    StickDialog& m_dialog;
};

StickDialog::StickDialog(const Schedule& schedule, MediaSource& media, Dialogs& dialogs,
                         const SystemCalls& calls, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::StickDialog>()),
      m_schedule(schedule),
      m_media(media),
      m_dialogs(dialogs),
      m_calls(calls) {
    m_ui->setupUi(this);
    // Takes the size the form gives, so it must follow setupUi. offerRunProgram later enlarges it
    // for the run-program group.
    setFixedSize(size());
    QTreeWidget* list = m_ui->mediaList;
    // Two sticks of one model differ in their mount points; the timer file's name fits beside.
    list->setColumnWidth(0, 164);
    list->setColumnWidth(1, 144);
    list->setColumnWidth(2, 64);
    list->setColumnWidth(3, 64);
    list->setColumnWidth(4, 56);
    connect(list, &QTreeWidget::currentItemChanged, this, [this] { showChosenMedium(); });
    connect(m_ui->refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    connect(m_ui->chooseFolderButton, &QPushButton::clicked, this, [this] { chooseFolder(); });
    connect(m_ui->writeButton, &QPushButton::clicked, this, [this] { writeToChosen(); });
    connect(m_ui->ejectButton, &QPushButton::clicked, this, [this] { ejectChosen(); });
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_media, &MediaSource::changed, this, [this] { refresh(); });
    // clicked comes from the user's choice and not from setChecked, so code that sets a radio
    // button must call showChosenMedium itself.
    for (QRadioButton* radio : {m_ui->plannedRadio, m_ui->fileRadio})
        connect(radio, &QRadioButton::clicked, this, [this] { showChosenMedium(); });
    m_ui->writeButton->setDefault(true);
    // Needs the widgets, so it comes last. No offer and no names have been taken yet: the first
    // view compares the stick with the schedule's own run program and leaves names out.
    refresh();
}

StickDialog::~StickDialog() = default;

// A planned program of 0 means the plan has none to propose: its radio button is then disabled and
// the file's own program is checked. Can be called again, since the layout is moved only while the
// group is still hidden.
void StickDialog::offerRunProgram(const RunProgramOffer& offer) {
    m_offer = offer;
    const int own = m_schedule.runProgram();
    m_ui->proposalLabel->setText(offer.lines);
    m_ui->plannedRadio->setText(offer.planned
                                    ? QStringLiteral("按年度安排：") + offer.plannedText
                                    : QStringLiteral("按年度安排：U盘上还没有合适的程序"));
    m_ui->plannedRadio->setEnabled(offer.planned != 0);
    m_ui->fileRadio->setText(QStringLiteral("文件中的运行程序：程序 %1").arg(own));
    (offer.planned ? m_ui->plannedRadio : m_ui->fileRadio)->setChecked(true);
    // The choice comes before the result and the buttons that write, which make room for it.
    if (!m_ui->runProgramGroup->isVisibleTo(this)) {
        // isVisibleTo asks about the group's own state, which works before the window is opened.
        // The group's height plus a gap of 6 is added to every widget below it and to the fixed
        // window height, so nothing overlaps or is cut off.
        const int room = m_ui->runProgramGroup->height() + 6;
        for (QWidget* below :
             {static_cast<QWidget*>(m_ui->resultLabel), static_cast<QWidget*>(m_ui->reasonLabel),
              static_cast<QWidget*>(m_ui->writeButton), static_cast<QWidget*>(m_ui->ejectButton),
              static_cast<QWidget*>(m_ui->closeButton)})
            below->move(below->x(), below->y() + room);
        setFixedSize(width(), height() + room);
    }
    m_ui->runProgramGroup->setVisible(true);
    // The checked program is part of what would be written, so the list of changes has to be
    // worked out again.
    showChosenMedium();
}

// The planned program counts only when there is an offer, it is not 0 and its radio button is
// checked. With 3 offered and 1 in the file, the result is 3 or 1 as the user chooses; without an
// offer it is 1.
int StickDialog::runProgramToWrite() const {
    if (m_offer && m_offer->planned && m_ui->plannedRadio->isChecked()) return m_offer->planned;
    return m_schedule.runProgram();
}

// Changes a copy, so the planned run program reaches the stick and the comparison but not
// m_schedule.
Schedule StickDialog::scheduleToWrite() const {
    Schedule written = m_schedule;
    written.setRunProgram(static_cast<std::uint8_t>(runProgramToWrite()));
    return written;
}

// The root is copied out before relist replaces the rows that chosen points into.
void StickDialog::refresh() {
    const Medium* chosen = chosenMedium();
    relist(chosen ? std::optional(chosen->root()) : std::nullopt);
}

// Rebuilds the rows and selects the one whose root is choose. Under an Acting guard it changes
// nothing but m_changeMissed, and the guard's end runs the refresh.
void StickDialog::relist(const std::optional<QString>& choose) {
    if (m_acting) {
        m_changeMissed = true;
        return;
    }
    m_changeMissed = false;
    // Taken before m_rows is replaced; the comparison below waits until the chosen folder has been
    // added back, or that folder would look like a change each time.
    const std::vector<QString> before = rootsOf(m_rows);
    m_list = m_media.list();
    m_rows = m_list.media;
    addChosenFolder();
    // A failure said of the media as they were is no longer true of the media as they are.
    if (rootsOf(m_rows) != before && m_failureShown) showResult({}, false);

    QTreeWidget* list = m_ui->mediaList;
    // Clearing and filling would otherwise emit currentItemChanged and run showChosenMedium on a
    // half-built list. The call at the end does it once.
    const QSignalBlocker quiet(list);
    list->clear();
    // A single row is preselected. With several, only a root equal to choose selects one;
    // otherwise the index stays -1 and showNoMedium asks for a choice.
    int index = m_rows.size() == 1 ? 0 : -1;
    for (const Medium& medium : m_rows) {
        list->addTopLevelItem(rowOf(medium));
        if (choose && medium.root() == *choose) index = list->topLevelItemCount() - 1;
    }
    if (index >= 0) list->setCurrentItem(list->topLevelItem(index));
    showChosenMedium();
}

// The chosen folder stays listed while the medium it was chosen on holds it.
void StickDialog::addChosenFolder() {
    // Runs after m_rows has been filled from the media list, so a folder that is listed by now is
    // not added twice.
    if (!m_folder) return;
    for (const Medium& medium : m_rows)
        if (medium.root() == m_folder->path) return;
    const std::optional<Medium> medium = m_media.mediumAt(m_folder->path);
    // The same path on another device is a different stick, so the folder is forgotten instead of
    // being carried over to it.
    if (!medium || medium->device != m_folder->device) {
        m_folder.reset();
        return;
    }
    m_rows.push_back(*medium);
}

// Relies on relist adding one item per row in the same order, so that an item's index is also its
// index in m_rows. Without a current item the index is -1 and the result is null.
const Medium* StickDialog::chosenMedium() const {
    const int index = m_ui->mediaList->indexOfTopLevelItem(m_ui->mediaList->currentItem());
    if (index < 0 || index >= static_cast<int>(m_rows.size())) return nullptr;
    return &m_rows[static_cast<std::size_t>(index)];
}

void StickDialog::showChosenMedium() {
    const Medium* medium = chosenMedium();
    if (!medium) {
        showNoMedium();
        return;
    }
    // An empty blocker means the action is allowed. The same text disables the button, describes
    // it to screen readers and appears in the reason label, so the three cannot disagree.
    const MediumFacts facts = factsOf(*medium);
    const QString writeBlocked = qs(writeBlocker(facts));
    const QString ejectBlocked = ejectBlocker(*medium);
    m_ui->writeButton->setEnabled(writeBlocked.isEmpty());
    m_ui->writeButton->setAccessibleDescription(writeBlocked);
    m_ui->ejectButton->setEnabled(ejectBlocked.isEmpty());
    m_ui->ejectButton->setAccessibleDescription(ejectBlocked);
    QStringList reasons;
    for (const QString& reason : {writeBlocked, ejectBlocked})
        if (!reason.isEmpty()) reasons << reason;
    m_ui->reasonLabel->setText(reasons.join(QLatin1Char('\n')));
    showChanges(*medium);
    m_ui->warningsLabel->setText(qs(joinedLines(mediumWarnings(facts))));
}

// Clears everything said of an earlier medium, then explains why nothing is chosen: the disk
// service was not found, no medium is listed, or several are and the user has to pick.
void StickDialog::showNoMedium() {
    m_ui->writeButton->setEnabled(false);
    m_ui->ejectButton->setEnabled(false);
    m_ui->writeButton->setAccessibleDescription({});
    m_ui->ejectButton->setAccessibleDescription({});
    m_ui->reasonLabel->clear();
    m_ui->changesList->clear();
    m_ui->warningsLabel->clear();
    const QString chooseFolder = QStringLiteral("按“选择文件夹…”选择U盘的根文件夹。");
    if (!m_list.serviceFound && m_rows.empty())
        m_ui->changesLabel->setText(
            QStringLiteral("没有找到桌面的磁盘服务（UDisks2），无法知道哪个是U盘。请") +
            chooseFolder);
    else if (!m_list.serviceFound)
        m_ui->changesLabel->setText(
            QStringLiteral("没有找到桌面的磁盘服务（UDisks2）：列出的卷未确认是U盘。请选择U盘，"
                           "或") +
            chooseFolder);
    else if (m_rows.empty())
        m_ui->changesLabel->setText(QStringLiteral("没有找到已挂载的U盘。插好U盘后按“刷新”，或") +
                                    chooseFolder);
    else
        m_ui->changesLabel->setText(QStringLiteral("请选择要写入的U盘。"));
}

// What the stick's timer file becomes: the diff from it to the schedule, as the tool words it.
void StickDialog::showChanges(const Medium& medium) {
    m_ui->changesList->clear();
    const std::string& name = medium.files.machineFile;
    if (name.empty()) {
        m_ui->changesLabel->setText(QStringLiteral("U盘上没有定时文件，将新建 ") +
                                    QLatin1String(MachineFileName) + QStringLiteral("。"));
        return;
    }
    const QString shown = shownFileName(name);
    // Reads the file from the stick each time this runs, so the changes are measured against what
    // it holds now and not against an earlier view.
    const LoadedFile onStick = loadTimerFile(childPath(fileNameOf(medium.root()), name), m_calls);
    if (!onStick.readable()) {
        m_ui->changesLabel->setText(QStringLiteral("无法读取U盘上的 ") + shown +
                                    QStringLiteral("，写入将替换它。"));
        return;
    }
    // Includes the run program chosen by the radio buttons, so a file that differs only there is
    // still shown as changed.
    const Schedule toWrite = scheduleToWrite();
    // The schedule goes in with the length a full write gives, 81,921 bytes, beside the length of
    // the stick's file.
    const ScheduleDiff diff =
        diffSchedules({onStick.schedule, onStick.length}, {toWrite, TimerFileSize});
    // The stick's names as the stick's companion holds them, none where it has none.
    const Names stickNames =
        m_names ? readCompanion(companionPath(childPath(fileNameOf(medium.root()), name)), m_calls)
                      .read.names
                : Names();
    const std::vector<NameChange> nameChanges =
        m_names ? diffNames(stickNames, *m_names) : std::vector<NameChange>();
    // Both comparisons must be empty: equal timers with different names still leave something to
    // write. Before takeNames has been called, names are not compared.
    if (diff.equal() && nameChanges.empty()) {
        m_ui->changesLabel->setText(QStringLiteral("U盘上的 ") + shown +
                                    QStringLiteral(" 与当前的定时数据相同。"));
        return;
    }
    m_ui->changesLabel->setText(QStringLiteral("写入后U盘上的 ") + shown +
                                QStringLiteral(" 将有这些变化："));
    const std::vector<std::string> lines =
        m_names
            ? namedDiffLines(diff, {onStick.schedule, stickNames}, {toWrite, *m_names}, nameChanges)
            : diffLines(diff);
    for (const std::string& line : lines) m_ui->changesList->addItem(qs(line));
}

MediumFacts StickDialog::factsOf(const Medium& medium) const {
    // Denied needs a service that was there and did not confirm the medium; without a service
    // nothing is known either way, hence NoService.
    const RemovableCheck removable = medium.confirmed      ? RemovableCheck::Confirmed
                                     : m_list.serviceFound ? RemovableCheck::Denied
                                                           : RemovableCheck::NoService;
    return {medium.fileSystem().toStdString(),
            medium.volume.bytesFree,
            medium.volume.readOnly,
            medium.files,
            removable,
            medium.folder.isEmpty()};
}

// An empty result means it can be ejected. The absent service is named first, as it explains the
// refusal better than the general sentence.
QString StickDialog::ejectBlocker(const Medium& medium) const {
    if (medium.ejectable) return {};
    if (!m_list.serviceFound)
        return QStringLiteral("没有磁盘服务，无法在这里安全弹出：") + FromDesktop;
    return QStringLiteral("无法在这里安全弹出它：") + FromDesktop;
}

// Replacing the stick's file, or writing despite a warning, is the user's decision; a new file
// on a stick without warnings is what the command is for.
bool StickDialog::confirmWrite(const Medium& medium, const std::vector<std::string>& warnings) {
    const std::string& name = medium.files.machineFile;
    const int own = m_schedule.runProgram();
    // Compares the numbers, not the radio buttons: with 2 in the file, a planned 5 needs a
    // question and a planned 2 does not. A difference can only come from the offer, so m_offer is
    // set wherever this is true.
    const bool otherRunProgram = runProgramToWrite() != own;
    if (name.empty() && warnings.empty() && !otherRunProgram) return true;
    std::vector<std::string> lines;
    if (!name.empty())
        lines.push_back("U盘上已有定时文件 " + name + "，写入将替换它（变化见列表）。");
    if (otherRunProgram)
        lines.push_back("U盘上的运行程序将是年度安排的" + m_offer->plannedText.toStdString() +
                        "，与文件中的运行程序 " + std::to_string(own) +
                        " 不同；电脑上的文件不变。");
    lines.insert(lines.end(), warnings.begin(), warnings.end());
    lines.push_back("是否写入？");
    // The answer is evaluated before the guard ends, so a refresh made up for here comes after the
    // user's decision.
    const Acting acting(*this);
    return m_dialogs.ask(joinedLines(lines), MessageKind::Confirmation, Button::Yes | Button::No) ==
           Answer::Yes;
}

void StickDialog::chooseFolder() {
    FileDialogOptions options;
    options.folder = true;
    options.title = "选择U盘的根文件夹";
    // The dialog starts in the first usual folder that exists; if none does, fileName stays as it
    // was.
    for (const QString& folder : usualMediaFolders())
        if (QDir(folder).exists()) {
            options.fileName = fileNameOf(folder);
            break;
        }
    std::optional<Medium> medium;
    {
        // The block ends the guard before relist(root) below, which would otherwise only note a
        // missed change and leave the new folder unselected. That is also why medium is declared
        // outside it.
        const Acting acting(*this);
        if (!m_dialogs.chooseFile(options)) return;
        medium = m_media.mediumAt(qtFileName(options.fileName));
        if (!medium) {
            m_dialogs.ask("无法打开所选的文件夹：" + options.fileName, MessageKind::Error,
                          Button::Ok);
            return;
        }
    }
    const QString root = medium->root();
    // Checked after the guard has ended, since its refresh may just have replaced m_rows.
    const bool listed = std::any_of(m_rows.begin(), m_rows.end(),
                                    [&](const Medium& row) { return row.root() == root; });
    // Only a folder that the media list lacks is remembered, with its device, so that
    // addChosenFolder can tell whether the same medium is still there.
    if (!listed) m_folder = ChosenFolder{root, medium->device};
    relist(root);
}

void StickDialog::writeToChosen() {
    if (!chosenMedium()) return;
    // The question is about the medium as it is now: still there, as writable, holding what.
    refresh();
    const Medium* chosen = chosenMedium();
    if (!chosen) return;
    // A copy, because the guard in confirmWrite and the refresh after writing may both replace
    // m_rows.
    const Medium medium = *chosen;
    const MediumFacts facts = factsOf(medium);
    // Tested again although the button was enabled, since the refresh may have brought new facts,
    // such as a stick that is now read-only.
    if (!writeBlocker(facts).empty()) return;
    if (!confirmWrite(medium, mediumWarnings(facts))) return;
    const std::string root = fileNameOf(medium.root());
    const MediumCopy copy = copyToMedium(scheduleToWrite(), root, medium.device, m_calls);
    // Names are written only beside a timer file that was copied. Their failure is kept as text to
    // be added to the success message.
    const std::string namesFailure = copy.done() ? writeNames(copy.path) : std::string();
    const QString path = shownFileName(copy.path);
    // Must come before showResult: relist clears a shown failure when the media have changed, and
    // would wipe out the new message.
    refresh();
    if (!copy.done()) {
        // The copy may have stopped before it had a path; the message then uses the name the
        // machine reads.
        const std::string name = copy.path.empty() ? MachineFileName : lastComponent(copy.path);
        const std::string text = copyFailureText(copy, name);
        showResult(qs(text), true);
        // Emitted before the message box, so that the listener acts at once and not when the user
        // closes it.
        emit copyFailed();
        const Acting acting(*this);
        m_dialogs.ask(text, MessageKind::Error, Button::Ok);
        return;
    }
    showResult(qs(copyDoneText(copy, path.toStdString()) + namesFailure), false);
    emit verifiedCopy(path);
}

// From here on, names take part in the comparison and are written with each copy, even when the
// set is empty.
void StickDialog::takeNames(Names names) {
    m_names = std::move(names);
    showChosenMedium();
}

// After the timer file, which is what the machine needs: a companion that cannot be written
// fails nothing of it, and is said after the copy's result. No names and no companion there
// write none.
std::string StickDialog::writeNames(const std::string& timerPath) {
    if (!m_names) return {};
    const std::string path = companionPath(timerPath);
    // Empty names are still written over a companion that exists, so that the stick's old names do
    // not stay beside the new timers.
    if (m_names->empty() && readCompanion(path, m_calls).state == CompanionState::Missing)
        return {};
    if (writeCompanion(path, *m_names, m_calls).done()) return {};
    // Begins with a semicolon because writeToChosen appends it to the text of the finished copy.
    return "；但名称文件 " + lastComponent(path) + " 没能写入U盘，U盘上的名称可能不对";
}

void StickDialog::ejectChosen() {
    const Medium* chosen = chosenMedium();
    if (!chosen || !chosen->ejectable) return;
    // Kept apart from m_rows, which a media change caused by the eject may replace.
    const Medium medium = *chosen;
    const EjectResult result = m_media.eject(medium);
    const QString text = ejectText(result);
    // The text is shown after this, for the same reason as in writeToChosen; an ejected stick
    // usually leaves the list here.
    refresh();
    showResult(text, !ejected(result));
    // Success is told in the label alone. A failure also opens a box, the one place where the
    // service's own details appear.
    if (ejected(result)) return;
    const Acting acting(*this);
    m_dialogs.ask(withDetails(text, result.detail).toStdString(), MessageKind::Warning, Button::Ok);
}

// The flag tells relist whether the text may be cleared when the media change; a success message
// stays until another result replaces it.
void StickDialog::showResult(const QString& text, bool failure) {
    m_ui->resultLabel->setText(text);
    m_failureShown = failure;
}
