#include "stick/StickDialog.h"

#include <QPushButton>
#include <QTreeWidget>

#include "analysis/MediumTexts.h"
#include "analysis/ScheduleDiff.h"
#include "platform/FileNames.h"
#include "qtfiles/QtFileNames.h"
#include "schedule/LoadedFile.h"
#include "schedule/MediumCopy.h"
#include "schedule/TimerFile.h"
#include "ui_StickDialog.h"

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

QString ejectText(const EjectResult& result) {
    const QString fromDesktop = QStringLiteral("请在桌面上弹出U盘后再拔出。");
    switch (result.outcome) {
        case EjectOutcome::PoweredOff:
            return QStringLiteral("U盘已安全弹出，现在可以拔出。");
        case EjectOutcome::Unmounted:
            return QStringLiteral("U盘已卸载，现在可以拔出。");
        case EjectOutcome::Busy:
            return QStringLiteral("无法安全弹出：U盘正被其他程序使用。") + fromDesktop;
        case EjectOutcome::NotAuthorized:
            return QStringLiteral("无法安全弹出：没有权限。") + fromDesktop;
        case EjectOutcome::NoService:
            return QStringLiteral("无法安全弹出：没有找到桌面的磁盘服务（UDisks2）。") +
                   fromDesktop;
        case EjectOutcome::Failed:
            break;
    }
    return QStringLiteral("无法安全弹出：") + result.detail + QStringLiteral("。") + fromDesktop;
}

bool ejected(const EjectResult& result) {
    return result.outcome == EjectOutcome::PoweredOff || result.outcome == EjectOutcome::Unmounted;
}

}  // namespace

StickDialog::StickDialog(const Schedule& schedule, MediaSource& media, Dialogs& dialogs,
                         const SystemCalls& calls, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::StickDialog>()),
      m_schedule(schedule),
      m_media(media),
      m_dialogs(dialogs),
      m_calls(calls) {
    m_ui->setupUi(this);
    setFixedSize(size());
    QTreeWidget* list = m_ui->mediaList;
    // The timer file's name fits beside the others without a scroll bar.
    list->setColumnWidth(0, 150);
    list->setColumnWidth(1, 76);
    list->setColumnWidth(2, 76);
    list->setColumnWidth(3, 64);
    connect(list, &QTreeWidget::currentItemChanged, this, [this] { showChosenMedium(); });
    connect(m_ui->refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    connect(m_ui->writeButton, &QPushButton::clicked, this, [this] { writeToChosen(); });
    connect(m_ui->ejectButton, &QPushButton::clicked, this, [this] { ejectWritten(); });
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::accept);
    m_ui->writeButton->setDefault(true);
    refresh();
}

StickDialog::~StickDialog() = default;

void StickDialog::refresh() {
    const std::optional<QString> chosen =
        chosenMedium() ? std::optional(chosenMedium()->volume.root) : std::nullopt;
    m_list = m_media.list();
    QTreeWidget* list = m_ui->mediaList;
    const QSignalBlocker quiet(list);
    list->clear();
    int index = m_list.media.size() == 1 ? 0 : -1;
    for (const Medium& medium : m_list.media) {
        const QString timerFile = medium.files.machineFile.empty()
                                      ? QStringLiteral("无")
                                      : shownFileName(medium.files.machineFile);
        list->addTopLevelItem(new QTreeWidgetItem({medium.name(), medium.volume.label,
                                                   qs(sizeText(medium.volume.bytesFree)),
                                                   medium.fileSystem(), timerFile}));
        if (chosen && medium.volume.root == *chosen) index = list->topLevelItemCount() - 1;
    }
    if (index >= 0) list->setCurrentItem(list->topLevelItem(index));
    showChosenMedium();
}

const Medium* StickDialog::chosenMedium() const {
    const int index = m_ui->mediaList->indexOfTopLevelItem(m_ui->mediaList->currentItem());
    if (index < 0 || index >= static_cast<int>(m_list.media.size())) return nullptr;
    return &m_list.media[static_cast<std::size_t>(index)];
}

void StickDialog::showChosenMedium() {
    const Medium* medium = chosenMedium();
    m_ui->writeButton->setEnabled(medium != nullptr);
    m_ui->ejectButton->setEnabled(medium && medium->volume.root == m_verifiedRoot);
    if (!medium) {
        m_ui->changesList->clear();
        m_ui->warningsLabel->clear();
        m_ui->changesLabel->setText(
            !m_list.serviceFound
                ? QStringLiteral("没有找到桌面的磁盘服务（UDisks2），无法知道哪个是U盘。")
            : m_list.media.empty() ? QStringLiteral("没有找到已挂载的U盘。插好U盘后按“刷新”。")
                                   : QStringLiteral("请选择要写入的U盘。"));
        return;
    }
    showChanges(*medium);
    m_ui->warningsLabel->setText(qs(joinedLines(warningsOf(*medium))));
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
    const LoadedFile onStick =
        loadTimerFile(childPath(fileNameOf(medium.volume.root), name), m_calls);
    if (!onStick.readable()) {
        m_ui->changesLabel->setText(QStringLiteral("无法读取U盘上的 ") + shown +
                                    QStringLiteral("，写入将替换它。"));
        return;
    }
    const ScheduleDiff diff =
        diffSchedules({onStick.schedule, onStick.length}, {m_schedule, TimerFileSize});
    if (diff.equal()) {
        m_ui->changesLabel->setText(QStringLiteral("U盘上的 ") + shown +
                                    QStringLiteral(" 与当前的定时数据相同。"));
        return;
    }
    m_ui->changesLabel->setText(QStringLiteral("写入后U盘上的 ") + shown +
                                QStringLiteral(" 将有这些变化："));
    for (const std::string& line : diffLines(diff)) m_ui->changesList->addItem(qs(line));
}

std::vector<std::string> StickDialog::warningsOf(const Medium& medium) const {
    return mediumWarnings({medium.fileSystem().toStdString(), medium.volume.bytesFree,
                           medium.volume.readOnly, medium.files});
}

// Replacing the stick's file, or writing despite a warning, is the user's decision; a new file
// on a stick without warnings is what the command is for.
bool StickDialog::confirmWrite(const Medium& medium, const std::vector<std::string>& warnings) {
    const std::string& name = medium.files.machineFile;
    if (name.empty() && warnings.empty()) return true;
    std::vector<std::string> lines;
    if (!name.empty())
        lines.push_back("U盘上已有定时文件 " + name + "，写入将替换它（变化见列表）。");
    lines.insert(lines.end(), warnings.begin(), warnings.end());
    lines.push_back("是否写入？");
    return m_dialogs.ask(joinedLines(lines), MessageKind::Confirmation, Button::Yes | Button::No) ==
           Answer::Yes;
}

void StickDialog::writeToChosen() {
    const Medium* chosen = chosenMedium();
    if (!chosen) return;
    Medium medium = *chosen;
    const std::string root = fileNameOf(medium.volume.root);
    // The stick may have changed since it was listed: the question is about what it holds now.
    medium.files = findMediumFiles(root, m_calls);
    showChanges(medium);
    if (!confirmWrite(medium, warningsOf(medium))) return;
    m_verifiedRoot.reset();
    const MediumCopy copy = copyToMedium(m_schedule, root, medium.device, m_calls);
    const QString path = shownFileName(copy.path);
    if (!copy.done()) {
        const std::string name =
            copy.path.empty() ? MachineFileName : lastComponent(copy.path);
        const std::string text = copyFailureText(copy, name);
        showResult(qs(text));
        m_dialogs.ask(text, MessageKind::Error, Button::Ok);
        refresh();
        return;
    }
    m_verifiedRoot = medium.volume.root;
    refresh();
    showResult(qs(copyDoneText(copy, path.toStdString())));
    emit verifiedCopy(path);
}

void StickDialog::ejectWritten() {
    const Medium* medium = chosenMedium();
    if (!medium || medium->volume.root != m_verifiedRoot) return;
    const EjectResult result = m_media.eject(*medium);
    const QString text = ejectText(result);
    if (!ejected(result)) {
        showResult(text);
        m_dialogs.ask(text.toStdString(), MessageKind::Warning, Button::Ok);
        return;
    }
    m_verifiedRoot.reset();
    refresh();
    showResult(text);
}

void StickDialog::showResult(const QString& text) {
    m_ui->resultLabel->setText(text);
}
