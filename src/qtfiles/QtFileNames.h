#pragma once
// Every file name that passes between Qt (QString) and the file layer (std::string) is
// converted here and nowhere else. The file layer holds UTF-8 on Windows, where Qt's own
// encodeName would give the ANSI code page and lose every character outside it; on POSIX it
// holds the system's bytes, which Qt's encodeName and decodeName keep.

#include <QString>
#include <string>

// The file layer's name of a name Qt gives (a file dialog's choice, a mount point, an argument).
std::string fileNameOf(const QString& name);
// Qt's name of a file layer's name, to hand to Qt.
QString qtFileName(const std::string& name);
// A file layer's name as the user reads it: with the system's own separators.
QString shownFileName(const std::string& name);
