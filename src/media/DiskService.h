#pragma once
// The desktop's disk service, UDisks2, over D-Bus: the block devices with a file system and
// their drives, and the eject of a medium (unmount, then power off).

#include <QDBusConnection>
#include <optional>
#include <vector>

#include "media/Drive.h"

class DiskService final {
public:
    explicit DiskService(QDBusConnection bus, int timeoutMs = 60000);

    // Every block device with a file system; nullopt when no service answers.
    std::optional<std::vector<DiskBlock>> blocks() const;
    // Unmounts the block's file system, then powers its drive off where it can be.
    EjectResult eject(const DiskBlock& block) const;

private:
    QDBusConnection m_bus;
    int m_timeoutMs;
};
