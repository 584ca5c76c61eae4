/*
 * Shows the program's dialogs as modal Qt boxes and translates between the program's types and
 * Qt's. A call builds its box on the stack over the active window, runs it with exec() and returns
 * once the user has answered. Texts pass to Qt as UTF-8, and what the user enters or picks is
 * written back to the caller only when the dialog was accepted.
 */
#include "QtDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QMessageBox::Icon iconOf(TMsgDlgType type) {
    switch (type) {
        case mtWarning:
            return QMessageBox::Warning;
        case mtError:
            return QMessageBox::Critical;
        case mtInformation:
            return QMessageBox::Information;
        case mtConfirmation:
            return QMessageBox::Question;
        case mtCustom:
            break;
    }
    // A custom box has no icon of its own.
    return QMessageBox::NoIcon;
}

QString captionOf(TMsgDlgType type) {
    switch (type) {
        case mtWarning:
            return QStringLiteral("警告");
        case mtError:
            return QStringLiteral("错误");
        case mtInformation:
            return QStringLiteral("信息");
        case mtConfirmation:
            return QStringLiteral("确认");
        case mtCustom:
            break;
    }
    // A custom box is captioned with the program's name, as ShowMessage's is.
    return QCoreApplication::applicationName();
}

// "text|*.a|text|*.b" into Qt's "text (*.a);;text (*.b)".
QString qtFilter(const std::string& filter) {
    // Texts and patterns alternate, so the loop takes them in pairs. A last text without a pattern
    // is dropped: "A|*.a|B" gives "A (*.a)". An empty filter splits into one empty part and gives
    // an empty result.
    QStringList parts = qs(filter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return out.join(QStringLiteral(";;"));
}

}  // namespace

int TQtDialogs::MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           int) {
    QMessageBox box(iconOf(DlgType), captionOf(DlgType), qs(Msg), QMessageBox::NoButton,
                    QApplication::activeWindow());
    const struct {
        TMsgDlgBtn btn;
        QMessageBox::StandardButton qt;
    } map[] = {{mbYes, QMessageBox::Yes},
               {mbNo, QMessageBox::No},
               {mbOK, QMessageBox::Ok},
               {mbCancel, QMessageBox::Cancel}};
    // Buttons is a set of bits, so each button is tested on its own. A bit without an entry in the
    // map adds no button.
    for (const auto& m : map)
        if (Buttons & m.btn) box.addButton(m.qt);
    // exec() gives the value of Qt's standard button. Whatever is not Yes, No or OK counts as
    // cancelled, so no Qt value reaches the caller.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return mrYes;
        case QMessageBox::No:
            return mrNo;
        case QMessageBox::Ok:
            return mrOk;
        default:
            return mrCancel;
    }
}

void TQtDialogs::ShowMessage(const std::string& Msg) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), qs(Msg),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

std::string TQtDialogs::InputBox(const std::string& Caption, const std::string& Prompt,
                                 const std::string& Default) {
    std::string value = Default;
    // The result can be ignored: a cancelled query leaves value as it was, which is Default. The
    // caller cannot tell a cancel from accepting the default.
    InputQuery(Caption, Prompt, value);
    return value;
}

bool TQtDialogs::InputQuery(const std::string& Caption, const std::string& Prompt,
                            std::string& Value) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(qs(Caption));
    dialog.setLabelText(qs(Prompt));
    dialog.setTextValue(qs(Value));
    // QInputDialog has no length setting of its own, so its line edit is looked up among its
    // children. The limit also cuts a longer initial text, and it counts UTF-16 units, not bytes:
    // 255 Chinese characters of three bytes each come back as 765 bytes.
    if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(255);
    if (dialog.exec() != QDialog::Accepted) return false;
    Value = dialog.textValue().toStdString();
    return true;
}

// Dialog carries the settings in and the chosen name out; after a cancel its FileName is
// unchanged.
bool TQtDialogs::ExecuteFileDialog(TFileDialog& Dialog) {
    QFileDialog dialog(QApplication::activeWindow(), qs(Dialog.Title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(Dialog.SaveMode ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(Dialog.SaveMode ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt's option is the negative of ours: OverwritePrompt set means DontConfirmOverwrite cleared.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !Dialog.OverwritePrompt);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setSizeGripEnabled(Dialog.EnableSizing);
    dialog.setNameFilter(qtFilter(Dialog.Filter));
    dialog.setDefaultSuffix(qs(Dialog.DefaultExt));
    dialog.selectFile(qs(Dialog.FileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    // The name comes back in the encoding that Qt uses for file names, which toStdString() on the
    // QString would not consult.
    Dialog.FileName = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return true;
}
