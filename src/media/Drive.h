#pragma once
// What the system says of a medium's drive, and what its eject did: the same words for the
// desktop's disk service on Linux and for the volume API on Windows.

#include <QByteArray>
#include <QString>
#include <QStringList>

// A block device with a file system, as the disk service describes it (on Windows a drive, as
// the volume API does).
struct DiskBlock {
    QString objectPath;
    QByteArray device;  // "/dev/sdb1", "E:"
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
    NotAuthorized,  // the service (or Windows) refused
    NoService,      // no disk service answered
    Failed,
};

struct EjectResult {
    EjectOutcome outcome = EjectOutcome::Failed;
    QString detail;        // the service's own message for a failure, in its own language
    QStringList programs;  // of a busy medium, those the system names as using it
};
