#pragma once
// The help window's text: twenty numbered paragraphs, lines already broken.

#include <QString>

QString helpText();
