/*
 * Opens, measures and reads a file in turn, returning early on failure with the schedule still in
 * its initial state.
 */
#include "schedule/LoadedFile.h"

#include <memory>

LoadedFile loadTimerFile(const std::string& path, const SystemCalls& calls) {
    LoadedFile loaded;
    loaded.path = path;
    ReadOnlyFile file(calls);
    if (!file.open(path)) {
        loaded.failure = file.failure();
        return loaded;
    }
    // The full size, not capped like the read below, so a longer file still shows.
    loaded.length = file.size();
    auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(TimerFileSize);
    loaded.bytesRead = file.readAt(0, bytes.get(), TimerFileSize);
    if (loaded.bytesRead < 0) {
        loaded.readFailed = true;
        return loaded;
    }
    takeTimerFileBytes(bytes.get(), loaded.bytesRead, loaded.schedule);
    return loaded;
}
