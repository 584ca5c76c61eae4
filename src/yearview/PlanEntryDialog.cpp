/*
 * Edits one period or one day of the year plan and shows, while the user types, what the entry
 * would do. Every refresh takes the same path: readFields turns the widgets into an entry, editOf
 * makes a trial change of the document's plan from it, and showMeaning prints either the problem
 * or the effect. tryAccept runs the first two steps again and emits the change without applying
 * it. editPeriod or editDay has to be called before the dialog is shown, since they set the kind
 * and index that the other steps depend on and fill the run choices.
 */
#include "yearview/PlanEntryDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "platform/TextFormat.h"
#include "ui_PlanEntryDialog.h"
#include "widgets/WindowKeys.h"
#include "yearplan/PlanTexts.h"
#include "yearplan/StickPlan.h"

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// What the run choice holds: a program, silence, or (for a day) the periods' program.
constexpr int SilentChoice = 0;
// Program numbers start at 1, so 0 and -1 are free for the two choices that are no program.
constexpr int PeriodsProgramChoice = -1;

int chosen(const QComboBox* combo) {
    return combo->currentData().toInt();
}

// A value the combo does not hold makes findData return -1, which is raised to 0 and so selects
// the first item.
void choose(QComboBox* combo, int value) {
    const int index = combo->findData(value);
    combo->setCurrentIndex(std::max(0, index));
}

std::string trimmed(const QLineEdit* box) {
    return box->text().trimmed().toStdString();
}

}  // namespace

PlanEntryDialog::PlanEntryDialog(const Document& document, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::PlanEntryDialog>()),
      m_document(document),
      m_dialogs(dialogs) {
    // The weekday and carrier combos are filled before the signals are connected, so adding their
    // items does not set off showMeaning.
    m_ui->setupUi(this);
    // The value 0 means no other weekday, which is also how readFields stores it in behavesAs.
    m_ui->weekdayCombo->addItem(QStringLiteral("本身的星期"), 0);
    for (int d = 1; d <= 7; ++d) m_ui->weekdayCombo->addItem(qs(weekdayName(d)), d);
    m_ui->carrierCombo->addItem(QStringLiteral("自动查找"), 0);
    for (int p = 1; p <= ProgramCount; ++p)
        m_ui->carrierCombo->addItem(qs(programText(document.names(), p)), p);
    for (QLineEdit* box : {m_ui->startEdit, m_ui->endEdit, m_ui->nameEdit})
        connect(box, &QLineEdit::textChanged, this, [this] { showMeaning(); });
    // The start date has a second handler because the weekday choices depend on it as well as the
    // meaning.
    connect(m_ui->startEdit, &QLineEdit::textChanged, this, [this] { showDayChoices(); });
    for (QComboBox* combo : {m_ui->runCombo, m_ui->weekdayCombo, m_ui->carrierCombo})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            showDayChoices();
            showMeaning();
        });
    connect(m_ui->okButton, &QPushButton::clicked, this, [this] { tryAccept(); });
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    m_ui->okButton->setDefault(true);
    installWindowKeys(this, m_ui->cancelButton);
}

// Defined here, where ui_PlanEntryDialog.h makes the Ui class complete; the header only declares
// it, and unique_ptr needs the full type to delete it.
PlanEntryDialog::~PlanEntryDialog() = default;

void PlanEntryDialog::showKind(Kind kind) {
    // Set first, because fillRunChoices below and the change handlers read m_kind.
    m_kind = kind;
    const bool day = kind == Kind::Day;
    m_ui->startLabel->setText(day ? QStringLiteral("日期") : QStringLiteral("开始日期"));
    m_ui->startEdit->setAccessibleName(m_ui->startLabel->text());
    // The casts give the list one element type; a label and a line edit would not deduce to a
    // common one.
    for (QWidget* w : {static_cast<QWidget*>(m_ui->endLabel), static_cast<QWidget*>(m_ui->endEdit)})
        w->setVisible(!day);
    for (QWidget* w :
         {static_cast<QWidget*>(m_ui->weekdayLabel), static_cast<QWidget*>(m_ui->weekdayCombo),
          static_cast<QWidget*>(m_ui->carrierLabel), static_cast<QWidget*>(m_ui->carrierCombo)})
        w->setVisible(day);
    fillRunChoices();
}

void PlanEntryDialog::fillRunChoices() {
    // Clearing and refilling would otherwise fire currentIndexChanged and work out a meaning from
    // a half-built list.
    const QSignalBlocker quiet(m_ui->runCombo);
    m_ui->runCombo->clear();
    if (m_kind == Kind::Day)
        m_ui->runCombo->addItem(QStringLiteral("时段的程序"), PeriodsProgramChoice);
    for (int p = 1; p <= ProgramCount; ++p)
        m_ui->runCombo->addItem(qs(programText(m_document.names(), p)), p);
    m_ui->runCombo->addItem(QString::fromUtf8(SilentText), SilentChoice);
}

void PlanEntryDialog::editPeriod(const PlanPeriod& period, int index) {
    // The index goes in before the fields, since each changed field runs showMeaning at once, and
    // editOf there chooses between adding and changing by it.
    m_index = index;
    showKind(Kind::Period);
    setWindowTitle(index < 0 ? QStringLiteral("添加时段") : QStringLiteral("修改时段"));
    m_ui->startEdit->setText(qs(period.first.text()));
    m_ui->endEdit->setText(qs(period.last.text()));
    choose(m_ui->runCombo, period.silent ? SilentChoice : period.program);
    m_ui->nameEdit->setText(qs(period.name));
    // The handlers have already run on partly filled fields, or not at all where a text stayed the
    // same, so the meaning is worked out once more from the complete entry.
    showMeaning();
}

void PlanEntryDialog::editDay(const PlanDay& day, int index) {
    m_index = index;
    showKind(Kind::Day);
    setWindowTitle(index < 0 ? QStringLiteral("添加单日") : QStringLiteral("修改单日"));
    m_ui->startEdit->setText(qs(day.date.text()));
    // The reverse of readFields: silence goes first, then a program of the day's own, and program
    // 0 stands for the periods' program.
    choose(m_ui->runCombo, day.silent    ? SilentChoice
                           : day.program ? day.program
                                         : PeriodsProgramChoice);
    choose(m_ui->weekdayCombo, day.behavesAs);
    choose(m_ui->carrierCombo, day.carrier);
    m_ui->nameEdit->setText(qs(day.name));
    showDayChoices();
    showMeaning();
}

QString PlanEntryDialog::meaning() const {
    return m_ui->meaningLabel->text();
}

// A silent day runs no weekday; the program on the stick is asked only of a day that runs
// another weekday than its own.
void PlanEntryDialog::showDayChoices() {
    if (m_kind != Kind::Day) return;
    const bool silent = chosen(m_ui->runCombo) == SilentChoice;
    m_ui->weekdayCombo->setEnabled(!silent);
    const DateRead date = readDate(trimmed(m_ui->startEdit));
    // 0 while the text is not a date, which matches no weekday from 1 to 7.
    const int own = date.date ? date.date->weekday() : 0;
    // Changing the item's text leaves the current index alone, so this does not call the method
    // again through currentIndexChanged.
    m_ui->weekdayCombo->setItemText(
        0, own ? QStringLiteral("本身的星期（%1）").arg(qs(weekdayName(own)))
               : QStringLiteral("本身的星期"));
    const int as = chosen(m_ui->weekdayCombo);
    // For a date whose weekday is 6, choosing 3 enables the carrier, while choosing 6 or the first
    // item disables it.
    m_ui->carrierCombo->setEnabled(!silent && as != 0 && as != own);
}

PlanEntryDialog::Fields PlanEntryDialog::readFields() const {
    Fields f;
    const auto readInto = [&f](QLineEdit* box, const QString& what, Date& into) {
        // Once one box has failed the later ones are skipped, so the problem and the box to focus
        // belong to the first wrong field.
        if (f.wrongBox) return;
        const DateRead read = readDate(trimmed(box));
        if (read.date) {
            into = *read.date;
            return;
        }
        f.wrongBox = box;
        f.problem = what.toStdString() + "：" + read.problem;
    };
    const int run = chosen(m_ui->runCombo);
    const std::string name = m_ui->nameEdit->text().trimmed().toStdString();
    if (m_kind == Kind::Period) {
        readInto(m_ui->startEdit, m_ui->startLabel->text(), f.period.first);
        readInto(m_ui->endEdit, m_ui->endLabel->text(), f.period.last);
        f.period.silent = run == SilentChoice;
        // The silent choice is 0, which is no program number, so a silent period holds program 1
        // instead.
        f.period.program = f.period.silent ? 1 : run;
        f.period.name = name;
        return f;
    }
    readInto(m_ui->startEdit, m_ui->startLabel->text(), f.day.date);
    f.day.silent = run == SilentChoice;
    // The periods' program, -1 in the combo, becomes 0 in the entry.
    f.day.program = run > 0 ? run : 0;
    f.day.name = name;
    // A silent day keeps the default weekday and carrier, whatever the disabled combos still show.
    if (!f.day.silent) {
        const int as = chosen(m_ui->weekdayCombo);
        // Its own weekday chosen by name is no other weekday.
        f.day.behavesAs = as == f.day.date.weekday() ? 0 : as;
        // A carrier is kept only together with another weekday, so a choice left over in the
        // disabled combo does not get into the plan.
        f.day.carrier = f.day.behavesAs ? chosen(m_ui->carrierCombo) : 0;
    }
    return f;
}

// Works out the changed plan, with any problems, from the document's plan as it is now; the
// document itself is const here. Callers check wrongBox first, as the entry holds no usable date
// otherwise.
PlanEdit PlanEntryDialog::editOf(const Fields& f) const {
    const YearPlan& plan = m_document.yearPlan();
    if (m_kind == Kind::Period)
        return m_index < 0 ? addPeriod(plan, f.period) : changePeriod(plan, m_index, f.period);
    return m_index < 0 ? addDay(plan, f.day) : changeDay(plan, m_index, f.day);
}

// Compares the warnings of the plan before and after by their text, so that the user sees just
// what this entry brings: from A and B before to A and C after, it returns C.
std::vector<std::string> PlanEntryDialog::newWarnings(const YearPlan& after) const {
    const StickPlan before(m_document.yearPlan(), m_document.schedule(), m_document.names());
    const StickPlan now(after, m_document.schedule(), m_document.names());
    const std::vector<std::string> old = before.warnings();
    std::vector<std::string> added;
    for (const std::string& w : now.warnings())
        if (std::find(old.begin(), old.end(), w) == old.end()) added.push_back(w);
    return added;
}

std::string PlanEntryDialog::periodMeaning(const PlanPeriod& period, const PlanEdit& edit) const {
    const StickPlan stick(edit.plan, m_document.schedule(), m_document.names());
    std::vector<std::string> lines{period.first.text() + " 至 " + period.last.text() + "，共 " +
                                   std::to_string(period.length()) + " 天：" +
                                   entryRunText(stick, period)};
    for (const PeriodOverlap& o : periodOverlaps(edit.plan)) {
        // The period is recognised by its two dates, since m_index is -1 for a new one and gives
        // no place in the changed plan.
        const auto isThis = [&](int index) {
            const PlanPeriod& p = edit.plan.periods[static_cast<std::size_t>(index)];
            return p.first == period.first && p.last == period.last;
        };
        if (isThis(o.shorter) || isThis(o.longer)) lines.push_back(overlapText(stick, o));
    }
    for (const std::string& w : newWarnings(edit.plan)) lines.push_back("注意：" + w);
    return joinedLines(lines);
}

std::string PlanEntryDialog::dayMeaning(const PlanDay& day, const PlanEdit& edit) const {
    const StickPlan stick(edit.plan, m_document.schedule(), m_document.names());
    const DayRun run = stick.run(day.date);
    std::vector<std::string> lines{day.date.text() + " " + weekdayName(day.date.weekday()) + "：" +
                                   entryRunText(stick, day) + "；U盘上" +
                                   runTextInParentheses(stick, run)};
    // What the schedule lacks is told only for a day that runs a program; a silent day has no
    // carrier to describe.
    if (run.unmet && run.plan.program && !run.plan.silent)
        lines.push_back(carrierNeedText(stick, run));
    for (const std::string& w : newWarnings(edit.plan)) lines.push_back("注意：" + w);
    return joinedLines(lines);
}

void PlanEntryDialog::showMeaning() {
    const Fields f = readFields();
    QString text;
    // Stays true unless the change is accepted, so both kinds of failure are shown in red.
    bool problem = true;
    if (f.wrongBox) {
        text = qs(f.problem);
    } else {
        const PlanEdit edit = editOf(f);
        if (!edit.accepted())
            text = qs(joinedLines(edit.problems));
        else {
            problem = false;
            text = qs(m_kind == Kind::Period ? periodMeaning(f.period, edit)
                                             : dayMeaning(f.day, edit));
        }
    }
    // The empty style sheet takes the red away again once the fields are in order.
    m_ui->meaningLabel->setStyleSheet(problem ? QStringLiteral("color: #b00000;") : QString());
    m_ui->meaningLabel->setText(text);
}

void PlanEntryDialog::tryAccept() {
    const Fields f = readFields();
    if (f.wrongBox) {
        m_dialogs.ask(f.problem, MessageKind::Warning, Button::Ok);
        // The dialog stays open with the faulty text selected, so that typing replaces it.
        f.wrongBox->setFocus(Qt::OtherFocusReason);
        f.wrongBox->selectAll();
        return;
    }
    const PlanEdit edit = editOf(f);
    if (!edit.accepted()) {
        m_dialogs.ask(joinedLines(edit.problems), MessageKind::Warning, Button::Ok);
        return;
    }
    // Emitted before accept, so a directly connected owner has the change before the dialog
    // closes. For a period the date is its first day.
    emit editChosen(edit, m_kind, m_kind == Kind::Day ? f.day.date : f.period.first);
    accept();
}
