#pragma once
// Which companions lie beside many timer files, found with one listing of each folder that
// holds several of them rather than one look per file: a missing companion, the common case,
// then costs no system call of its own.

#include <cstddef>
#include <string>
#include <vector>

class CompanionLookup final {
public:
    explicit CompanionLookup(const std::vector<std::string>& timerPaths);
    // False only where the companion of the file at index (of those given) is surely not
    // there; in a folder that was not listed, and for a name beyond ASCII, whose letters a file
    // system may fold in ways of its own, it may be.
    bool mayExist(std::size_t index) const { return m_mayExist[index]; }

private:
    std::vector<bool> m_mayExist;
};
