#pragma once
// A list of names as a school keeps it, pasted from a text file or a spreadsheet: one thing a
// line, its number first, then its name ("012 眼保健操", "12\t眼保健操", "012、眼保健操").

#include <string>
#include <string_view>
#include <vector>

#include "names/Names.h"

struct ListedName {
    int number = 0;
    std::string name;
    bool operator==(const ListedName&) const = default;
};

struct NameListRead {
    std::vector<ListedName> names;  // in the order of the lines
    // "第 3 行：没有曲目 1000" for each line that names nothing; empty lines are passed over.
    std::vector<std::string> problems;
};

// The names of things of one kind (tracks, segments, stations, devices, programs) by number.
// The number is ASCII or full-width digits; spaces, a tab, a comma, "、", a colon or a full stop
// separate it from the name. A line without number or name, with a number the kind does not
// have, with a name the companion cannot hold, or naming a number named above is said and left
// out: the first line for a number counts, as in the companion.
NameListRead readNameList(std::string_view text, NameKind kind);
