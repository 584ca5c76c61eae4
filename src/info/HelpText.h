#pragma once
// The help window's text: numbered paragraphs, the twenty of the editor as it always was and
// then those of the commands added since, lines already broken.

#include <QString>

QString helpText();
