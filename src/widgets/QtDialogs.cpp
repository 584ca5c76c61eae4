/*
 * Each dialog is built on the stack over the active window, run with exec and its result turned
 * back into the program's own types, so callers never meet a Qt type. Message texts cross as UTF-8
 * in both directions. chooseFile uses its options both ways: they set the dialog up, and the name
 * and filter picked are written back only after the user accepts. Its name filters and side bar
 * are prepared by the helpers before it, the stick places by removableMediaPlaces.
 */
#include "widgets/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStorageInfo>
#include <QStringList>

#include "qtfiles/QtFileNames.h"

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// No default case, so a compiler can warn when a new MessageKind is not handled here; Plain leaves
// the switch and gets no icon.
QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Confirmation:
            return QMessageBox::Question;
        case MessageKind::Plain:
            break;
    }
    return QMessageBox::NoIcon;
}

QString captionOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return QStringLiteral("警告");
        case MessageKind::Error:
            return QStringLiteral("错误");
        case MessageKind::Information:
            return QStringLiteral("信息");
        case MessageKind::Confirmation:
            return QStringLiteral("确认");
        case MessageKind::Plain:
            break;
    }
    // A plain message bears the program's name, the same title that inform gives its box.
    return QCoreApplication::applicationName();
}

// "text|*.a|text|*.b" into Qt's "text (*.a)", "text (*.b)".
QStringList qtFilters(const std::string& filter) {
    QStringList parts = qs(filter).split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken in pairs: a last text without its pattern is dropped, and an empty filter,
    // which splits into one empty part, gives no filters at all.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return out;
}

// Qt's own dialog lists home and the mounted sticks beside it, so that saving to the stick the
// machine reads is one click away. A native dialog ignores this and shows the desktop's places.
void addPlaces(QFileDialog& dialog) {
    QStringList mountPoints;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) mountPoints << volume.rootPath();
    // setSidebarUrls replaces the whole list, so the places already there are fetched first and
    // only absent ones are appended.
    QList<QUrl> places = dialog.sidebarUrls();
    const QUrl home = QUrl::fromLocalFile(QDir::homePath());
    if (!places.contains(home)) places << home;
    for (const QUrl& place : removableMediaPlaces(mountPoints))
        if (!places.contains(place)) places << place;
    dialog.setSidebarUrls(places);
}

}  // namespace

QList<QUrl> removableMediaPlaces(const QStringList& mountPoints) {
    static const QLatin1StringView parents[] = {
        QLatin1StringView("/media/"), QLatin1StringView("/run/media/"), QLatin1StringView("/mnt/")};
    QStringList found;
    for (const QString& mountPoint : mountPoints) {
        // Cleaning drops a trailing slash, so "/media/u/STICK/" and "/media/u/STICK" become one
        // entry below, and a bare "/media/" becomes "/media", which no longer starts with the
        // parent "/media/" and is left out.
        const QString path = QDir::cleanPath(mountPoint);
        for (QLatin1StringView parent : parents)
            if (path.startsWith(parent) && path.size() > parent.size()) found << path;
    }
    // Sorted so that the side bar's order does not depend on the order in which the volumes were
    // listed.
    found.sort();
    found.removeDuplicates();
    QList<QUrl> places;
    for (const QString& path : found) places << QUrl::fromLocalFile(path);
    return places;
}

Answer QtDialogs::ask(const std::string& text, MessageKind kind, Buttons buttons,
                      const MessageExtras& extras) {
    // Starts without buttons; the table below adds just those asked for.
    QMessageBox box(iconOf(kind), captionOf(kind), qs(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setInformativeText(qs(extras.detail));
    const struct {
        Button button;
        QMessageBox::StandardButton qt;
    } map[] = {{Button::Yes, QMessageBox::Yes},
               {Button::No, QMessageBox::No},
               {Button::Ok, QMessageBox::Ok},
               {Button::Cancel, QMessageBox::Cancel}};
    for (const auto& m : map)
        if (buttons.has(m.button)) box.addButton(m.qt);
    // A caption for a button that was not added is ignored: box.button gives null for it.
    for (const auto& [button, caption] : extras.captions)
        for (const auto& m : map)
            if (m.button == button && box.button(m.qt)) box.button(m.qt)->setText(qs(caption));
    // Cancel and any result without a case of its own both come back as Answer::Cancel.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Ok:
            return Answer::Ok;
        default:
            return Answer::Cancel;
    }
}

void QtDialogs::inform(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), qs(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

// Accepting an empty field returns an empty string; nullopt means only that the user did not
// accept.
std::optional<std::string> QtDialogs::askText(const std::string& caption, const std::string& prompt,
                                              const std::string& initial) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(qs(caption));
    dialog.setLabelText(qs(prompt));
    dialog.setTextValue(qs(initial));
    // QInputDialog has no length setting of its own, so the limit goes on its line edit. It counts
    // UTF-16 units, not bytes: 255 common Chinese characters return as 765 bytes of UTF-8.
    if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(255);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

bool QtDialogs::chooseFile(FileDialogOptions& options) {
    // The desktop's own dialog (a portal) where the platform offers one, else Qt's.
    QFileDialog dialog(QApplication::activeWindow(), qs(options.title));
    addPlaces(dialog);
    dialog.setAcceptMode(options.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A folder choice outranks saving here. AnyFile lets a save name a file that does not exist
    // yet; ExistingFile does not.
    dialog.setFileMode(options.folder   ? QFileDialog::Directory
                       : options.saving ? QFileDialog::AnyFile
                                        : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ShowDirsOnly, options.folder);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setSizeGripEnabled(options.resizable);
    const QStringList filters = qtFilters(options.filter);
    dialog.setNameFilters(filters);
    // The index counts from 0; one out of range, such as the -1 that an earlier call may have
    // stored, leaves the dialog's own choice of filter.
    if (options.filterIndex >= 0 && options.filterIndex < filters.size())
        dialog.selectNameFilter(filters[options.filterIndex]);
    // A native dialog asks about replacing the name as typed and adds the suffix afterwards, so
    // a save's suffix is left to chooseFileToSave, which asks about the name it makes.
    if (!options.saving) dialog.setDefaultSuffix(qs(options.defaultSuffix));
    // For a folder the name is where the dialog opens, for a file it is the entry preselected.
    if (options.folder)
        dialog.setDirectory(qtFileName(options.fileName));
    else
        dialog.selectFile(qtFileName(options.fileName));
    // Leaves before anything is written back, so a cancelled dialog keeps the caller's options as
    // they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    options.fileName = fileNameOf(dialog.selectedFiles().first());
    // Gives -1 when the dialog's filter is not in the list, as when no filters were given.
    options.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    return true;
}
