#pragma once
// The desktop's disk service, UDisks2, over D-Bus: the block devices with a file system and
// their drives, the eject of a medium (unmount, then power off), and word of what changes.

#include <QDBusConnection>
#include <optional>
#include <vector>

#include "media/Drive.h"

class DiskService final {
public:
    explicit DiskService(QDBusConnection bus, int timeoutMs = 60000);

    // Every block device with a file system; nullopt when no service answers.
    std::optional<std::vector<DiskBlock>> blocks() const;
    // Unmounts the block's file system, then powers its drive off where it can be. A file system
    // that is no longer mounted is one step done, not a failure.
    EjectResult eject(const DiskBlock& block) const;
    // Calls the receiver's slot (one without arguments) whenever a block device or drive comes
    // or goes, a file system is mounted or unmounted, or the service starts or stops.
    void watch(QObject* receiver, const char* slot) const;

private:
    QDBusConnection m_bus;
    int m_timeoutMs;
};
