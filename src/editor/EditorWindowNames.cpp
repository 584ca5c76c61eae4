// The names beside the numbers: the shown timer's name in its box, stored as a step of its own
// or with the timer's commit, and the names of tracks, segments, stations, zones, devices and
// programs in the tool tips of their boxes and in a caption where the layout leaves room.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShortcut>

#include <algorithm>

#include "document/TimerStepName.h"
#include "editor/EditorWindow.h"
#include "platform/NumberCheck.h"
#include "ui_EditorWindow.h"

namespace {

constexpr int CaptionGap = 15;
constexpr int CaptionRight = 545;  // the right edge of the group's rows
constexpr int CaptionMinimumWidth = 120;

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

const char* const NameBoxTip =
    "这个定时的名称，保存在定时文件旁的名称文件里，不写入定时文件；按 Enter 或离开此框即保存，"
    "可撤销";
const char* const StaleNameTip =
    "名称可能已过时：命名之后，这个序号上的定时在别处被改过。名称仍然合适时，在框中按 Enter "
    "确认。";

}  // namespace

void EditorWindow::setUpNames() {
    m_numberNamesLabel = new QLabel(m_ui->timerGroup);
    m_numberNamesLabel->setObjectName(QStringLiteral("numberNamesLabel"));
    m_numberNamesLabel->hide();
    QLineEdit* box = m_ui->timerNameEdit;
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, [box] {
        if (!box->isEnabled()) return;
        box->setFocus(Qt::ShortcutFocusReason);
        box->selectAll();
    });
    connect(box, &QLineEdit::editingFinished, this,
            [this] { runGuardedCall([this] { storeTimerName(); }); });
    for (QLineEdit* track : m_trackEdits)
        connect(track, &QLineEdit::textChanged, this, [this] { showNumberNames(); });
    connect(this, &EditorWindow::formHandled, this, [this] { showNumberNames(); });
    m_namesFollower = m_document.observe([this](const ScheduleChange& change) {
        if (change.names || change.everything || change.touches(m_program, m_timerNumber))
            showTimerName();
        if (change.names || change.everything) showNumberNames();
    });
}

QString EditorWindow::typedTimerName() const {
    return m_ui->timerNameEdit->text().trimmed();
}

bool EditorWindow::timerNameEdited() const {
    const std::string stored = m_document.names().nameOf(timerKey(m_program, m_timerNumber));
    return typedTimerName() != fromUtf8(stored);
}

// The name the slot has, out of date where its timer changed since it was named; the box
// keeps what the user is typing unless told otherwise.
void EditorWindow::showTimerName(bool keepTyped) {
    if (m_document.state() == DocumentState::None) {
        m_ui->timerNameEdit->clear();
        m_ui->timerNameLabel->setText(QStringLiteral("定时名称"));
        return;
    }
    const NameKey key = timerKey(m_program, m_timerNumber);
    const NameEntry* entry = m_document.names().find(key);
    const bool stale =
        entry && isStaleName(*entry, m_document.schedule(), m_program, m_timerNumber);
    QLineEdit* box = m_ui->timerNameEdit;
    if (!keepTyped || !box->hasFocus() || !timerNameEdited())
        box->setText(entry ? fromUtf8(entry->name) : QString());
    m_ui->timerNameLabel->setText(stale ? QString::fromUtf8(StaleNameText)
                                        : QStringLiteral("定时名称"));
    m_ui->timerNameLabel->setStyleSheet(stale ? QStringLiteral("color: #b35900;") : QString());
    QString tip = QString::fromUtf8(NameBoxTip);
    if (stale) tip = QString::fromUtf8(StaleNameTip) + QLatin1Char('\n') + tip;
    if (entry && !entry->note.empty()) tip += QStringLiteral("\n备注：") + fromUtf8(entry->note);
    box->setToolTip(tip + QStringLiteral("\n快捷键：F2"));
    box->setAccessibleDescription(stale ? QString::fromUtf8(StaleNameText) : QString());
}

// False, with the reason said, for a name the companion cannot hold.
bool EditorWindow::timerNameAccepted() {
    const std::string name = typedTimerName().toStdString();
    const TextProblem problem = nameProblem(name);
    if (problem == TextProblem::None) return true;
    m_dialogs.ask(textProblemText(problem, name, false), MessageKind::Error, Button::Ok);
    return false;
}

// Enter, or the focus leaving the box: a changed name is stored with the shown timer, which it
// names, as one step; Enter on a name out of date confirms that it fits the timer as it is now.
void EditorWindow::storeTimerName() {
    // The box loses the focus to the message box that refuses its name: no second store.
    if (m_document.state() == DocumentState::None || m_storingName) return;
    const QScopedValueRollback storing(m_storingName, true);
    const NameEntry* entry = m_document.names().find(timerKey(m_program, m_timerNumber));
    const bool stale =
        entry && isStaleName(*entry, m_document.schedule(), m_program, m_timerNumber);
    if (!timerNameEdited() && !stale) return;
    if (!timerNameAccepted()) {
        showTimerName(false);
        return;
    }
    const QScopedValueRollback confirming(m_confirmingName, true);
    commitShownTimer();
    showTimerName(false);
}

// Within a step: the box's name for the shown timer, naming the timer as the step leaves it.
void EditorWindow::putTimerName(NameEdits& names) {
    const NameKey key = timerKey(m_program, m_timerNumber);
    const NameEntry* entry = m_document.names().find(key);
    const std::string typed = typedTimerName().toStdString();
    if (typed.empty()) {
        names.remove(key);
        return;
    }
    if (nameProblem(typed) != TextProblem::None) return;
    names.set(key, typed, entry ? entry->note : std::string());
}

// A tool tip for a thing's box: what the machine calls it and the name the user gave it, with
// its note; nothing without a name.
QString EditorWindow::nameTip(const QString& caption, const NameKey& key) const {
    const NameEntry* entry = isValidKey(key) ? m_document.names().find(key) : nullptr;
    if (!entry || entry->name.empty()) return {};
    QString tip = caption + QStringLiteral("：") + fromUtf8(entry->name);
    if (!entry->note.empty()) tip += QLatin1Char('\n') + fromUtf8(entry->note);
    return tip;
}

// The number a box holds as the type reads it; 0 for a text that is no number.
namespace {

int numberIn(const QLineEdit* box) {
    const std::string text = box->text().toStdString();
    const int number = checkNumber(text, 0, 65535);
    return number < 0 ? 0 : number;
}

}  // namespace

NameKey EditorWindow::numberKey(std::size_t box) const {
    const int number = numberIn(m_trackEdits[box]);
    switch (m_timer.type) {
        case TimerType::Segment:
            return segmentKey(number);
        case TimerType::Radio:
            return stationKey(number);
        default:
            return trackKey(number);
    }
}

void EditorWindow::showNumberNames() {
    for (std::size_t i = 0; i < TrackCount; ++i) {
        const NameKey key = numberKey(i);
        const QString tip = nameTip(fromUtf8(keyText(key)), key);
        m_trackEdits[i]->setToolTip(tip);
        m_trackLabels[i]->setToolTip(tip);
    }
    const int unit = m_ui->zoneUnitCombo->currentIndex();
    for (std::size_t z = 0; z < m_zoneBoxes.size(); ++z)
        m_zoneBoxes[z]->setToolTip(
            nameTip(m_zoneBoxes[z]->text(), zoneKey(unit, static_cast<int>(z) + 1)));
    for (std::size_t d = 0; d < m_deviceBoxes.size(); ++d)
        m_deviceBoxes[d]->setToolTip(
            nameTip(m_deviceBoxes[d]->text(), deviceKey(static_cast<int>(d) + 1)));
    m_ui->amp12Box->setToolTip(nameTip(m_ui->amp12Box->text(), amplifierKey(1)));
    m_ui->amp34Box->setToolTip(nameTip(m_ui->amp34Box->text(), amplifierKey(2)));
    showProgramNames();
    showNumberCaption();
}

void EditorWindow::showProgramNames() {
    for (std::size_t p = 0; p < m_programRadios.size(); ++p)
        m_programRadios[p]->setToolTip(
            nameTip(m_programRadios[p]->text(), programKey(static_cast<int>(p) + 1)));
    for (QComboBox* combo : {m_ui->runProgramCombo, m_ui->copySourceCombo, m_ui->copyTargetCombo}) {
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemData(
                i, nameTip(QStringLiteral("程序") + combo->itemText(i), programKey(i + 1)),
                Qt::ToolTipRole);
    }
    const int run = m_ui->runProgramCombo->currentIndex() + 1;
    QString tip = QStringLiteral("在此选择要机器实际运行的程序");
    if (const QString name =
            nameTip(QStringLiteral("程序") + QString::number(run), programKey(run));
        !name.isEmpty())
        tip += QLatin1Char('\n') + name;
    m_ui->runProgramGroup->setToolTip(tip);
}

// Right of the last box shown, where the layout leaves room: a segment's or station's name, a
// range's first and last track's, or the names of the devices a device timer switches.
void EditorWindow::showNumberCaption() {
    QStringList parts;
    const auto nameOf = [this](const NameKey& key) {
        return fromUtf8(isValidKey(key) ? m_document.names().nameOf(key) : std::string());
    };
    const auto add = [&](const QString& label, const NameKey& key) {
        if (const QString name = nameOf(key); !name.isEmpty())
            parts << (label.isEmpty() ? name : label + QStringLiteral("：") + name);
    };
    switch (m_timer.type) {
        case TimerType::Segment:
        case TimerType::Radio:
            add({}, numberKey(0));
            break;
        case TimerType::Device:
            for (int d = 1; d <= DeviceCount; ++d)
                add(QStringLiteral("外设") + QString::number(d), deviceKey(d));
            break;
        default:
            if (m_timer.modes & ModeFlag::Range) {
                add(QStringLiteral("起始"), numberKey(0));
                add(QStringLiteral("终止"), numberKey(2));
            }
            break;
    }
    int left = m_ui->trackEdit1->x();
    for (QLineEdit* box : m_trackEdits)
        if (!box->isHidden()) left = std::max(left, box->geometry().right() + CaptionGap);
    const int width = CaptionRight - left;
    QLabel* caption = m_numberNamesLabel;
    caption->setVisible(!parts.isEmpty() && width >= CaptionMinimumWidth);
    if (caption->isHidden()) return;
    const QRect row = m_ui->trackEdit1->geometry();
    caption->setGeometry(left, row.y(), width, row.height());
    const QString text = parts.join(QStringLiteral("　"));
    caption->setText(caption->fontMetrics().elidedText(text, Qt::ElideRight, width));
    caption->setToolTip(text);
}
