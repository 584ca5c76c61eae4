#pragma once
// The fonts of the help and About windows.

#include <QFont>
#include <QStringList>

// CJK faces in order of preference; the first one installed wins.
QStringList songFamilies();
QFont infoFont(int pixelSize, const QStringList& families = songFamilies());
