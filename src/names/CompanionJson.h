#pragma once
// The names as the companion file holds them: versioned JSON in UTF-8 (the README shows it).
// Reading keeps what it does not know, at the top and in every entry, to be written back as it
// was; what it cannot use (no JSON, another version, a name for a timer or track that cannot
// exist, a name too long or with control characters) is said, each with where and why, and the
// rest is still read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "names/Names.h"

// The version this program reads and writes. Later versions only add keys; a file of another
// version is not read.
constexpr int CompanionVersion = 1;
constexpr const char* CompanionFormat = "timer-names";

enum class NamesProblemKind : std::uint8_t {
    NotJson,       // no JSON, or not UTF-8
    NotNamesFile,  // JSON, but no object, or another "format"
    NoVersion,
    OtherVersion,
    NotAList,     // a known list that is no array
    BadEntry,     // an entry that is no object, or lacks its numbers
    NoSuchThing,  // a name for a timer, track, ... that cannot exist
    Repeated,     // the same thing named twice, or a key twice in one entry
    BadText,      // a name or note too long, with control characters
    BadFingerprint,
    TooLarge,    // a file too large to be one of ours
    Unreadable,  // the file is there but cannot be read
};

struct NamesProblem {
    NamesProblemKind kind;
    std::string text;  // where and why, in the editor's words
};

// So many problems are kept to be said; the count goes on.
constexpr std::size_t MaxKeptProblems = 50;

struct NamesRead {
    Names names;                         // what could be used
    std::vector<NamesProblem> problems;  // the first MaxKeptProblems
    std::size_t problemCount = 0;
    bool damaged() const { return problemCount > 0; }
    // Nothing of the file was read: no JSON, another version, ...
    bool unusable = false;
};

NamesRead readNamesText(std::string_view text);
// The names as the file holds them: known lists in a fixed order, entries sorted by what they
// name, one entry a line; unknown members after the known ones, as read.
std::string namesText(const Names& names);

// "REASON；REASON；REASON 等 12 处问题": the first few problems in one line, for one message.
std::string problemsSummary(const NamesRead& read);

// One list of the file: its key ("timers"), what it names, and the members that number its
// entries ("program" and "slot"; second is empty for things with one number).
struct NameListForm {
    std::string_view key;
    NameKind kind;
    std::string_view first;
    std::string_view second;
};
const NameListForm& nameListForm(NameKind kind);
// The list of that key; nullptr for a key that names no list.
const NameListForm* nameListOf(std::string_view key);

// "fnv1a64:" and 16 lowercase hexadecimal digits, and back; nothing for another text.
std::string fingerprintText(RecordFingerprint fingerprint);
std::optional<RecordFingerprint> parseFingerprint(std::string_view text);

// One entry on one line, as the file holds it: its numbers, name, note, fingerprint and the
// members this version does not know.
void appendNameEntry(std::string& out, const NameKey& key, const NameEntry& entry);
