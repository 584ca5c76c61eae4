#pragma once
// The desktop's disk service, UDisks2, over D-Bus: the block devices with a file system and
// their drives, the eject of a medium (unmount, then power off), and word of what changes.

#include <QByteArray>
#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A block device with a file system, as the service describes it.
struct DiskBlock {
    QString objectPath;
    QByteArray device;  // "/dev/sdb1"
    QStringList mountPoints;
    QString label;
    QString fileSystem;  // "vfat", "exfat", ...
    QString drivePath;
    QString driveName;  // maker and model
    // The drive is one a user removes: removable media, a hot-pluggable bus, or ejectable.
    bool removable = false;
    bool canPowerOff = false;
};

enum class EjectOutcome {
    PoweredOff,     // unmounted and powered off
    Unmounted,      // unmounted, its data written; the drive could not be powered off
    Busy,           // a program uses it
    NotAuthorized,  // the service refused
    NoService,      // no disk service answered
    Failed,
};

struct EjectResult {
    EjectOutcome outcome = EjectOutcome::Failed;
    QString detail;        // the service's own message for a failure, in its own language
    QStringList programs;  // of a busy medium, those the system names as using it
};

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
