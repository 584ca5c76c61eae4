// hold-file edit|read PATH: holds a file in a process of its own, as an editor (a LockedFile) or
// as the tool (a ReadOnlyFile) does, until its standard input ends. Says "holding" once it
// does, "refused" when it could not.
#include <iostream>
#include <string>
#include <vector>

#include "platform/LockedFile.h"
#include "platform/ProcessText.h"
#include "platform/ReadOnlyFile.h"

int main(int argc, char** argv) {
    const std::vector<std::string> words = commandLineWords(argc, argv);
    if (words.size() != 2 || (words[0] != "edit" && words[0] != "read")) return 64;
    LockedFile editor;
    ReadOnlyFile reader;
    const bool held = words[0] == "edit" ? editor.open(words[1]) : reader.open(words[1]);
    std::cout << (held ? "holding" : "refused") << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
    return held ? 0 : 1;
}
