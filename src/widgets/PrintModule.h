#pragma once
// The module that prints: print previews and printers come with Qt's print support, which most
// sessions never use, so the module that brings them is loaded on the first print, not when the
// program starts.

#include <QFunctionPointer>
#include <QString>

// The function the module exports under the name; null when the module cannot be loaded or
// exports no such function.
QFunctionPointer printModuleFunction(const char* name);
// The module's file name, for the message that it is missing.
QString printModuleName();
