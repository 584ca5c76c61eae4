#pragma once
// The transfer loop that the file classes share.

#include <cerrno>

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
