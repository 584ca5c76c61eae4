#pragma once
// Widgets of the program's windows, reached by their object names as a test reaches them.

#include <QHeaderView>
#include <QObject>
#include <QPushButton>
#include <QTableWidget>
#include <stdexcept>
#include <string>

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
