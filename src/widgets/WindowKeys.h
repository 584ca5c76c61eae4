#pragma once
// Keys that every window of the program shares: Enter (Return or keypad Enter) presses the
// focused push button as Space does, and Esc presses the window's own close button, if it has
// one. Push buttons keep autoDefault off, which would change how some styles draw them.

class QAbstractButton;
class QWidget;

// Call once the window's push buttons exist; buttons made later are not covered.
void installWindowKeys(QWidget* window, QAbstractButton* escapeButton = nullptr);
