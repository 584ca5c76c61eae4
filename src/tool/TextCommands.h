#pragma once
// timer-file dump and build: the whole timer file as a readable text, and the file built back
// from such a text.

#include <iosfwd>
#include <string>

#include "platform/SystemCalls.h"
#include "tool/ToolArguments.h"

// The document of the file on out; a file that is not of the machine's size is said on err.
int dumpText(const Arguments& args, std::ostream& out, std::ostream& err, const SystemCalls& calls);
// The file the text describes, written whole; nothing is written when the text is refused.
int buildFile(const Arguments& args, std::ostream& out, std::ostream& err,
              const SystemCalls& calls);

std::string dumpHelp();
std::string buildHelp();
