#pragma once
// Where the program's windows first appear.

class QWidget;

// Centres the window on the available area of its screen (the primary one while it has none).
void centreOnScreen(QWidget* window);
