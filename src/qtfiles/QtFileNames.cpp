/*
 * Converts file names between QString and std::string with an encoding picked at compile time;
 * both directions must change together, or names no longer survive the round trip.
 */
#include "qtfiles/QtFileNames.h"

#include <QDir>
#include <QFile>

std::string fileNameOf(const QString& name) {
#ifdef _WIN32
    return name.toStdString();
#else
    return QFile::encodeName(name).toStdString();
#endif
}

QString qtFileName(const std::string& name) {
#ifdef _WIN32
    return QString::fromStdString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}

QString shownFileName(const std::string& name) {
    return QDir::toNativeSeparators(qtFileName(name));
}
