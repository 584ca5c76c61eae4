#pragma once
// The program's icon, drawn in code: a clock face with a note, for the window icon and the
// About window.

#include <QIcon>
#include <QPixmap>

QPixmap appIconPixmap(int size = 32);
QIcon appIcon();
