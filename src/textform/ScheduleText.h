#pragma once
// The whole timer file as text: every program and timer in fields a person reads and writes
// (a JSON document), and beside them every byte the fields do not explain (slots that hold no
// timer, bytes of a record no field makes, the gaps between the sectors' records, the
// run-program byte as stored, what follows it in a longer file), so that the text builds the
// file back byte for byte.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "names/Names.h"
#include "platform/JsonValue.h"

// What the text keeps of a file: one of the machine's size as it is. Any other is what the
// editor leaves in it when it opens it and saves it: what a short file lacks reads as erased
// timers and the run program 1 and is written, the missing gaps as zeros; a longer file keeps
// what follows the run-program byte, which is corrected to 1 when it is 0 or above 8.
std::string keptFileBytes(std::string_view file);

// The document of a file's bytes, any length, as keptFileBytes keeps them. With names (those of
// the file's companion), the document says them too: a program's and a timer's beside it, the
// rest in its member "names", which it holds whenever names are given.
std::string scheduleText(std::string_view file, const Names* names = nullptr);

struct BuiltFile {
    std::string bytes;  // the timer file; empty when refused
    // The names for its companion, when the text says any or holds "names": a timer named beside
    // it is given the record it describes.
    std::optional<Names> names;
    JsonError error;  // where and why the text was refused
    bool ok() const { return error.reason.empty(); }
};

// The file the document describes. A document written by hand needs only what it says: the
// slots it leaves out are erased, the gaps zero, the run program 1, each timer's devices 1 to 3.
// Refused, with the line and column: text that is no JSON, an unknown or repeated key, a value
// of the wrong kind or out of range, a program or slot given twice, a name the companion would
// not take or a thing named twice.
BuiltFile buildFromText(std::string_view text);
