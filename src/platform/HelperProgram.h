#pragma once
// Another program of this one's, run for one job: it reads its standard input to the end, then
// writes its answer on standard output and ends. A program that needs libraries this one does
// without (the PDF painter's) is run like this, so that this one never loads them, and a
// failure of those libraries ends only the helper.

#include <optional>
#include <string>

// The folder that holds the running program's file, "" when the system does not say.
std::string ownProgramFolder();

// Runs the program with input on its standard input and its standard error closed off; what
// it wrote on standard output, or nullopt when it did not start, or did not end with status 0.
std::optional<std::string> runHelperProgram(const std::string& program, const std::string& input);
