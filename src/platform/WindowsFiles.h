#pragma once
// What the Windows file classes share: transfers at an offset, the check that an open handle is
// a regular file, and the look at a name before anything is opened. Windows only.

#include <cstdint>
#include <string>

#include "platform/SystemCalls.h"

// Moves count bytes at offset with as many calls as it takes. Reading gives fewer only at the
// end of the file; both give -1 on failure, for a handle that is not open, and where a call
// moves nothing a write fails.
int readAtOffset(const SystemCalls& calls, FileHandle file, std::int64_t offset, void* buffer,
                 int count);
int writeAtOffset(const SystemCalls& calls, FileHandle file, std::int64_t offset,
                  const void* buffer, int count);

// A file on a disk, not a folder, a console, a pipe or a device: what the handle leads to, which
// may differ from what its name led to a moment before.
bool isRegularFile(const SystemCalls& calls, FileHandle file, FileInformation& information);

// The name leads to a folder, which is never opened as a file.
bool namesAFolder(const SystemCalls& calls, const std::wstring& path);
