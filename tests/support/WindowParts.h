/*
 * Looks up child widgets by object name and returns them typed; a lookup that finds nothing
 * throws, so a test stops with the missing name instead of using a null pointer. The accessors all
 * go through findWidget: those for the list window carry the name themselves, the others take it
 * from the caller. The pointers still belong to their window and must not outlive it.
 */
#pragma once
// Widgets of the program's windows, reached by their object names as a test reaches them.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QWindow>
#include <stdexcept>
#include <string>

// The title as the desktop shows it: the mark of unsaved changes in place of "[*]".
inline std::string shownTitle(const QWidget& window) {
    // A widget has no QWindow until its native window is created, normally when it is first shown.
    // windowTitle() would not do here, since it returns the text with "[*]" still in it.
    const QWindow* handle = window.windowHandle();
    if (!handle) throw std::runtime_error("the window has not been shown");
    return handle->title().toStdString();
}

// findChild searches the whole tree below the window and matches type as well as name, so a widget
// with the right name but another class also ends in the exception.
template <typename T>
T* findWidget(const QObject& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (!widget) throw std::runtime_error(std::string("no widget named ") + name);
    return widget;
}

// The list window's parts.
inline QWidget* gridFrame(const QObject& list) {
    return findWidget<QWidget>(list, "gridFrame");
}
inline QTableWidget* grid(const QObject& list) {
    return findWidget<QTableWidget>(list, "grid");
}
inline QHeaderView* header(const QObject& list) {
    return findWidget<QHeaderView>(list, "header");
}
inline QPushButton* deleteButton(const QObject& list) {
    return findWidget<QPushButton>(list, "deleteTimerButton");
}
inline QPushButton* editButton(const QObject& list) {
    return findWidget<QPushButton>(list, "editTimerButton");
}
inline QPushButton* backButton(const QObject& list) {
    return findWidget<QPushButton>(list, "backButton");
}

// Any window's parts by kind.
inline QPushButton* button(const QObject& window, const char* name) {
    return findWidget<QPushButton>(window, name);
}
inline QLineEdit* lineEdit(const QObject& window, const char* name) {
    return findWidget<QLineEdit>(window, name);
}
inline QCheckBox* checkBox(const QObject& window, const char* name) {
    return findWidget<QCheckBox>(window, name);
}
inline QRadioButton* radio(const QObject& window, const char* name) {
    return findWidget<QRadioButton>(window, name);
}
inline QLabel* label(const QObject& window, const char* name) {
    return findWidget<QLabel>(window, name);
}
inline QComboBox* combo(const QObject& window, const char* name) {
    return findWidget<QComboBox>(window, name);
}
inline QGroupBox* group(const QObject& window, const char* name) {
    return findWidget<QGroupBox>(window, name);
}
