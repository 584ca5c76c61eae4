#pragma once
// The names of the companion file in the text form: a timer's and a program's name and note
// beside them, and in the member "names" everything else, in the companion's own form (the
// names of tracks, segments, stations, zones, devices and amplifiers, a timer's name that may no
// longer fit its record or names a slot without a timer, an entry with members this version
// does not know, and what the companion keeps beside its lists, such as the year plan).

#include <cstddef>
#include <functional>
#include <string>

#include "names/Names.h"
#include "platform/JsonValue.h"
#include "schedule/Schedule.h"

// Whether the name stands beside the timer: the slot holds one, the name was given to its record
// and the entry holds nothing else.
bool sayBesideTimer(const NameEntry& entry, const Schedule& schedule, int program, int slot);
bool sayBesideProgram(const NameEntry& entry);

// The value of "names": what is not said beside the programs and timers, opened so that each
// entry stands on a line of its own at the document's second level.
std::string namesMemberText(const Names& names, const Schedule& schedule);

// Says where (a byte offset of the text) and why the text is refused; gives false.
using TextFailure = std::function<bool(std::size_t offset, std::string why)>;

// "name" and "note" of a timer or a program into the entry, each checked as the companion
// checks it.
bool readNameFields(const JsonValue& object, NameEntry& entry, const TextFailure& fail);
// Adds the entry for a thing said beside it; false after the failure when the thing is named
// already.
bool addBesideName(Names& names, const NameKey& key, NameEntry entry, std::size_t offset,
                   const TextFailure& fail);
// The member "names" into names, beside what the programs and timers said.
bool readNamesMember(const JsonValue& value, Names& names, const TextFailure& fail);
