/*
 * Walks the numbered process folders and follows the links in each to see whether one leads onto
 * the volume. A link that cannot be read gives an empty target, which counts as not on the volume,
 * so a process closed to this one is left out without an error.
 */
#include "media/ProgramsUsing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Root must come without a trailing slash, as programsUsing() cleans it; otherwise the added slash
// would be doubled and match nothing.
bool isOnVolume(const QString& path, const QString& root) {
    if (path.isEmpty()) return false;
    if (root == QLatin1String("/")) return true;
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

QString linkTarget(const QString& link) {
    return QFileInfo(link).symLinkTarget();
}

bool usesVolume(const QDir& process, const QString& root) {
    if (isOnVolume(linkTarget(process.filePath(QStringLiteral("cwd"))), root) ||
        isOnVolume(linkTarget(process.filePath(QStringLiteral("exe"))), root))
        return true;
    const QDir files(process.filePath(QStringLiteral("fd")));
    // QDir::System also lists links whose target does not exist, such as an open file that has
    // since been deleted.
    for (const QString& fd :
         files.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (isOnVolume(linkTarget(files.filePath(fd)), root)) return true;
    return false;
}

// The program file's name; the short name the system keeps when the file is not to be seen.
QString programName(const QDir& process) {
    const QString program = linkTarget(process.filePath(QStringLiteral("exe")));
    if (!program.isEmpty()) return QFileInfo(program).fileName();
    QFile name(process.filePath(QStringLiteral("comm")));
    if (!name.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(name.readAll()).trimmed();
}

}  // namespace

QStringList programsUsing(const QString& root, const QString& processes) {
    const QString volume = QDir::cleanPath(root);
    const QDir all(processes);
    QStringList names;
    for (const QString& id : all.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        id.toInt(&number);
        // Folders such as "/proc/sys" belong to no process.
        if (!number) continue;
        const QDir process(all.filePath(id));
        if (!usesVolume(process, volume)) continue;
        const QString name = programName(process);
        if (!name.isEmpty() && !names.contains(name)) names << name;
    }
    names.sort();
    return names;
}
