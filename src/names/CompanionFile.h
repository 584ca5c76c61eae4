#pragma once
// The companion file beside a timer file, which keeps the names the timer file cannot hold: its
// name, reading it and writing it whole. The machine never reads it.

#include <cstdint>
#include <string>

#include "names/CompanionJson.h"
#include "platform/FileReplace.h"
#include "platform/SystemCalls.h"

// The companion of a timer file: its name with the suffix ".mtf" (in any case of letters)
// replaced by ".names.json", or ".names.json" added to a name without that suffix; in the same
// folder. "tltiming.mtf" gives "tltiming.names.json", "TLTIMING.MTF" "TLTIMING.names.json",
// "week.bak" "week.bak.names.json", ".mtf" ".mtf.names.json".
std::string companionPath(const std::string& timerPath);

// Larger than any companion of ours, even with every note full: a file this large is not one.
constexpr std::int64_t MaxCompanionSize = 16 * 1024 * 1024;

enum class CompanionState : std::uint8_t {
    Missing,     // no companion: no names yet, and no error
    Read,        // read whole
    Damaged,     // read, with problems: what could be used is in names
    Unreadable,  // there, but not read: not a file, no permission, a read error, too large
};

struct CompanionRead {
    CompanionState state = CompanionState::Missing;
    NamesRead read;  // names and problems
    // A damaged or unreadable companion is kept as it is until the user agrees to replace it.
    bool mayBeReplaced() const {
        return state == CompanionState::Missing || state == CompanionState::Read;
    }
};

CompanionRead readCompanion(const std::string& path, const SystemCalls& calls = realSystemCalls());

// Writes the names as the companion at path, whole: under a temporary name, flushed, renamed
// over it, the folder flushed. A failure leaves the old companion whole.
ReplaceResult writeCompanion(const std::string& path, const Names& names,
                             const SystemCalls& calls = realSystemCalls());
