#pragma once
// What the help and About windows share: their font and their first place on the screen.

#include <QFont>
#include <QStringList>

class QWidget;

// CJK faces in order of preference; the first one installed wins.
QStringList SongFamilies();
QFont InfoFont(int pixelSize, const QStringList& families = SongFamilies());
void CentreOnScreen(QWidget* window);
