#pragma once
// Which running programs keep a volume busy: those with a file open on it, their working folder
// or their program file there. The system says so where it lists its processes as folders
// (/proc on Linux), and only of the processes this one may look into; elsewhere none are named.

#include <QString>
#include <QStringList>

// The names of the programs using the volume mounted at root, sorted, each once.
QStringList programsUsing(const QString& root, const QString& processes = QStringLiteral("/proc"));
