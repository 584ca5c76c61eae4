/*
 * Reads the pasted text again at every change and shows at once what would be taken from it, so
 * that the list handed out after accepting is the one last shown.
 */
#include "namesedit/PasteListDialog.h"

#include <QPushButton>

#include "ui_PasteListDialog.h"
#include "widgets/WindowKeys.h"

namespace {

// So many reasons fit the dialog; the count says how many more there are.
constexpr std::size_t ShownProblems = 8;

}  // namespace

PasteListDialog::PasteListDialog(const QString& text, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::PasteListDialog>()) {
    m_ui->setupUi(this);
    m_ui->listEdit->setPlainText(text);
    connect(m_ui->listEdit, &QPlainTextEdit::textChanged, this, &PasteListDialog::readList);
    connect(m_ui->nameButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    installWindowKeys(this, m_ui->cancelButton);
    // The text was set before textChanged was connected, so the first reading has to be started by
    // hand.
    readList();
    m_ui->listEdit->setFocus();
}

PasteListDialog::~PasteListDialog() = default;

bool PasteListDialog::replaces() const {
    return m_ui->replaceBox->isChecked();
}

void PasteListDialog::readList() {
    m_list = readNameList(m_ui->listEdit->toPlainText().toStdString(), NameKind::Track);
    QString text = QStringLiteral("将命名 %1 首曲目。").arg(m_list.names.size());
    const std::size_t problems = m_list.problems.size();
    if (problems > 0) text += QStringLiteral("以下 %1 行不用：").arg(problems);
    // Of 10 problems the first 8 are listed, and the line below says that 2 more remain.
    for (std::size_t i = 0; i < problems && i < ShownProblems; ++i)
        text += QLatin1Char('\n') + QString::fromStdString(m_list.problems[i]);
    if (problems > ShownProblems)
        text += QStringLiteral("\n……还有 %1 行").arg(problems - ShownProblems);
    m_ui->resultLabel->setText(text);
    // A list that names no track cannot be accepted, so an empty box with the replace option
    // ticked does not clear every track's name.
    m_ui->nameButton->setEnabled(!m_list.names.empty());
}
