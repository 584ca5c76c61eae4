/*
 * Prepares a program for the year plan, either as a copy with one weekday replaced or as an
 * emptied program, and lets the user choose which program is overwritten. makeCarrier and
 * makeSilent store the plan and purpose, then fillTargets lists the candidates and selects a
 * sensible one. Each choice runs showTarget, which works out the timer changes and the plan change
 * together and keeps both in members for the preview. tryAccept emits that stored pair, so what
 * the owner receives is what was last shown.
 */
#include "yearview/ProgramDialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "editdialogs/DialogParts.h"
#include "edits/SilentProgram.h"
#include "edits/WeekdayCopy.h"
#include "ui_ProgramDialog.h"
#include "widgets/WindowKeys.h"
#include "yearplan/PlanTexts.h"
#include "yearplan/StickPlan.h"

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Counts by subtraction: the slots of the program less those that are free.
int timerCount(const Schedule& schedule, int program) {
    return TimersPerProgram - static_cast<int>(freeSlots(schedule, program).size());
}

}  // namespace

ProgramDialog::ProgramDialog(const Document& document, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::ProgramDialog>()),
      m_document(document),
      m_dialogs(dialogs) {
    m_ui->setupUi(this);
    connect(m_ui->targetCombo, &QComboBox::currentIndexChanged, this, [this] { showTarget(); });
    // The lambda takes just the new row of the signal's four arguments and reads m_preview at the
    // time of the call, so it explains the preview then showing.
    connect(m_ui->previewTable, &QTableWidget::currentCellChanged, this,
            [this](int row) { showRowReason(*m_ui->reasonLabel, m_preview, row); });
    connect(m_ui->okButton, &QPushButton::clicked, this, [this] { tryAccept(); });
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    m_ui->okButton->setDefault(true);
    installWindowKeys(this, m_ui->cancelButton);
}

// The Ui class is complete only in this source, and deleting it through unique_ptr requires that.
ProgramDialog::~ProgramDialog() = default;

int ProgramDialog::target() const {
    return m_ui->targetCombo->currentData().toInt();
}

void ProgramDialog::makeCarrier(const YearPlan& plan, Date date, const std::string& stepName) {
    // The members are set before fillTargets at the end, which reads the purpose, plan and date to
    // rate the programs.
    m_purpose = Purpose::Carrier;
    m_plan = plan;
    m_date = date;
    m_stepName = stepName;
    // The day is looked up in the plan passed in, not the document's, because the day may not have
    // been added there yet.
    const StickPlan stick(m_plan, m_document.schedule(), m_document.names());
    const DayRun run = stick.run(date);
    m_from = run.plan.program;
    // Two weekdays matter here: the one the date really falls on, which is overwritten in the
    // copy, and the one the day behaves as, whose timers go there.
    m_weekday = date.weekday();
    m_asWeekday = run.plan.weekday;
    setWindowTitle(QStringLiteral("按星期复制程序"));
    m_ui->targetLabel->setText(QStringLiteral("生成到程序"));
    m_ui->targetCombo->setAccessibleName(m_ui->targetLabel->text());
    m_ui->purposeLabel->setText(
        qs(date.text() + " " + weekdayName(m_weekday) + " 按" + weekdayName(m_asWeekday) +
           "运行程序 " + std::to_string(m_from) + "：播放机运行U盘上程序的" +
           weekdayName(m_weekday) + "，所以U盘要带一个" + weekdayName(m_weekday) + "与程序 " +
           std::to_string(m_from) + " 的" + weekdayName(m_asWeekday) +
           "相同的程序。按星期复制程序 " + std::to_string(m_from) + "，其余各天不变。"));
    m_ui->previewTable->setVisible(true);
    // The source program is no target, as the copy would overwrite what it is made from.
    fillTargets(m_from);
}

void ProgramDialog::makeSilent(const YearPlan& plan) {
    m_purpose = Purpose::Silent;
    m_plan = plan;
    setWindowTitle(QStringLiteral("清空程序作静音程序"));
    m_ui->targetLabel->setText(QStringLiteral("清空程序"));
    m_ui->targetCombo->setAccessibleName(m_ui->targetLabel->text());
    m_ui->okButton->setText(QStringLiteral("清空"));
    m_ui->okButton->setAccessibleName(m_ui->okButton->text());
    m_ui->purposeLabel->setText(
        QStringLiteral("静音的日子什么都不能响：U盘要带一个没有有效定时的程序。"
                       "清空一个程序，年度安排把它作为静音程序。"));
    // Emptied, the program has no row to preview: what it loses is said below.
    m_ui->previewTable->setVisible(false);
    // Programs count from 1, so 0 excludes none.
    fillTargets(0);
}

// The programs the plan runs on other dates would change with them: said beside each.
std::string ProgramDialog::usesOf(int program) const {
    std::string uses;
    const auto add = [&uses](const std::string& what) {
        uses += (uses.empty() ? "" : "、") + what;
    };
    for (const PlanPeriod& p : m_plan.periods)
        if (!p.silent && p.program == program) add(periodText(p));
    // The make-up day itself is left out, since its carrier is what is being chosen. Another day
    // counts if it runs the program or has it as carrier.
    for (const PlanDay& d : m_plan.days)
        if (d.date != m_date && !d.silent && (d.program == program || d.carrier == program))
            add(dayText(d));
    const bool silence = std::any_of(m_plan.periods.begin(), m_plan.periods.end(),
                                     [](const PlanPeriod& p) { return p.silent; }) ||
                         std::any_of(m_plan.days.begin(), m_plan.days.end(),
                                     [](const PlanDay& d) { return d.silent; });
    const StickPlan stick(m_plan, m_document.schedule(), m_document.names());
    // When a carrier is made, overwriting the silent program would let timers sound on silent
    // dates, so that counts as a use. When the silent program itself is being chosen, it does not.
    if (m_purpose == Purpose::Carrier && silence && stick.silentProgram() == program)
        add("静音的日子");
    return uses;
}

void ProgramDialog::fillTargets(int exclude) {
    // The signals are held back while the list is rebuilt, so showTarget is called by hand at the
    // end.
    const QSignalBlocker quiet(m_ui->targetCombo);
    m_ui->targetCombo->clear();
    int best = -1, bestScore = -1;
    for (int p = 1; p <= ProgramCount; ++p) {
        if (p == exclude) continue;
        const int timers = timerCount(m_document.schedule(), p);
        // An empty text from usesOf means that the plan does not use the program.
        const bool used = !usesOf(p).empty();
        std::string text = programText(m_document.names(), p) +
                           (timers ? "：" + std::to_string(timers) + " 条定时" : "：空");
        if (used) text += "，年度安排用到";
        m_ui->targetCombo->addItem(qs(text), p);
        // An empty program the plan does not use loses nothing; silence prefers the last.
        const int score = (used ? 0 : 2) + (timers ? 0 : 1);
        // The scores are 3 for unused and empty, 2 for unused with timers, 1 for used but empty
        // and 0 for used with timers. If programs 5 and 8 both score 3 and none comes after 8, a
        // carrier takes 5, as a tie does not replace the best, and silence takes 8, as a tie does.
        const bool better = m_purpose == Purpose::Silent ? score >= bestScore : score > bestScore;
        if (better) {
            // The position in the combo, not the program number; the two differ, more so after an
            // excluded program.
            best = m_ui->targetCombo->count() - 1;
            bestScore = score;
        }
    }
    // A silent program the plan already names goes before any score.
    if (m_purpose == Purpose::Silent && m_plan.silentProgram)
        best = m_ui->targetCombo->findData(m_plan.silentProgram);
    m_ui->targetCombo->setCurrentIndex(std::max(0, best));
    showTarget();
}

void ProgramDialog::showTarget() {
    const int to = target();
    const Schedule& schedule = m_document.schedule();
    std::string made;
    if (m_purpose == Purpose::Carrier) {
        m_timers = planWeekdayCopy(schedule, m_from, to, weekdayAs(m_weekday, m_asWeekday));
        PlanDay day;
        const auto found = std::find_if(m_plan.days.begin(), m_plan.days.end(),
                                        [this](const PlanDay& d) { return d.date == m_date; });
        // Starting from the plan's own entry keeps its name, program and weekday, so that only the
        // carrier changes.
        if (found != m_plan.days.end()) day = *found;
        day.carrier = to;
        m_edit = changeDay(m_plan, static_cast<int>(found - m_plan.days.begin()), day);
        // The caller's name for the step replaces the one from changeDay, so that adding the day
        // and giving it a carrier can go by one name.
        if (!m_stepName.empty()) m_edit.stepName = m_stepName;
        made = "程序 " + std::to_string(to) + " 将是程序 " + std::to_string(m_from) + " 的副本，" +
               weekdayName(m_weekday) + "运行" + weekdayName(m_asWeekday) + "的定时；" +
               m_date.text() + " U盘带程序 " + std::to_string(to) + "。";
    } else {
        m_timers = planSilentProgram(schedule, to);
        m_edit = chooseSilentProgram(m_plan, to);
        made = "程序 " + std::to_string(to) + " 将没有定时，静音的日子U盘带它。";
    }
    // Warns about other dates, whose sound changes with the program because its timers are
    // overwritten.
    if (const std::string uses = usesOf(to); !uses.empty())
        made += "\n注意：年度安排在" + uses + "用到程序 " + std::to_string(to) +
                "，那些日子响的也会改变。";
    m_preview = previewPlan(schedule, m_timers, to);
    showPreviewRows(*m_ui->previewTable, m_preview, to);
    showPlanSummary(*m_ui->summaryLabel, m_timers, made);
    // Shown after the summary on the same label. front() relies on a change that is not accepted
    // listing at least one problem.
    if (!m_edit.accepted()) showProblem(*m_ui->summaryLabel, qs(m_edit.problems.front()));
    // Both halves must hold, as the owner receives them together.
    m_ui->okButton->setEnabled(!m_timers.refused() && m_edit.accepted());
}

void ProgramDialog::tryAccept() {
    if (m_timers.refused() || !m_edit.accepted()) return;
    emit chosen(m_timers, m_edit);
    accept();
}
