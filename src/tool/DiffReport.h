#pragma once
// The diff of two timer files as the tool reports it: the files as read, and the JSON.

#include "analysis/ScheduleDiff.h"
#include "platform/Json.h"
#include "tool/ToolFiles.h"

ScheduleDiff diffFiles(const LoadedFile& before, const LoadedFile& after);

// The diff's result object: both files, whether they are equal, and every change.
void writeDiffJson(JsonWriter& json, const LoadedFile& before, const LoadedFile& after,
                   const ScheduleDiff& diff);
