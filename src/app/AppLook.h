#pragma once
// What every window of the program shares: the application font, in which the Chinese captions
// fit their boxes, and Qt's own Chinese texts for the standard buttons.

class QTranslator;

// Loads Qt's Chinese texts into qtTexts, which must outlive the application's windows.
void applyAppLook(QTranslator& qtTexts);
