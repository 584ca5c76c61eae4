#pragma once
// The transfer loop that the file classes share, and their read at an offset.

#include <cerrno>
#include <cstdint>

#include "platform/SystemCalls.h"

// Moves count bytes with as many calls of transfer(done) as it takes, going on after short
// transfers and interruptions. A call that moves nothing ends a read (the end of the file) and
// fails a write.
template <typename Transfer>
inline int transferAll(int count, bool reading, Transfer transfer) {
    int done = 0;
    while (done < count) {
        long n = transfer(done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || (n == 0 && !reading)) return -1;
        if (n == 0) break;
        done += static_cast<int>(n);
    }
    return done;
}

// Reads count bytes at offset of the open file fd: fewer only at the end of the file, -1 on
// failure or for a file that is not open.
inline int readAtOffset(const SystemCalls& calls, int fd, std::int64_t offset, void* buffer,
                        int count) {
    if (fd < 0 || count < 0 || offset < 0) return -1;
    auto* p = static_cast<char*>(buffer);
    return transferAll(count, true, [&](int done) {
        return calls.pread(fd, p + done, static_cast<unsigned long>(count - done), offset + done);
    });
}
