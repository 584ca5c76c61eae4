#pragma once
// Which companions lie beside many timer files, found with one listing of each folder that
// holds several of them rather than one look per file: a missing companion, the common case,
// then costs no system call of its own.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CompanionLookup final {
public:
    explicit CompanionLookup(const std::vector<std::string>& timerPaths);
    // False only where the companion is surely not there; in a folder that was not listed, and
    // for a name beyond ASCII, whose letters a file system may fold in ways of its own, it may be.
    bool mayExist(const std::string& companionPath) const;

private:
    // The companions' names in a listed folder, ASCII letters in lower case: a folder on FAT or
    // Windows finds a name in any case.
    std::unordered_map<std::string, std::unordered_set<std::string>> m_listed;
};
