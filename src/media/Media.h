#pragma once
// The media the machine's file can be written to: what the mount table says of each volume,
// what the system says of its drive, and what lies at its root. A source of media is handed to
// the window that lists them, so that tests can give it a tree of mounts of their own; it says
// when media come and go.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "media/Drive.h"
#include "platform/SystemCalls.h"
#include "schedule/MediumCopy.h"
#ifndef _WIN32
#include <QDBusConnection>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include "media/DiskService.h"
#endif

// A mounted volume, as the mount table gives it.
struct MountedVolume {
    QString root;
    QByteArray device;  // "/dev/sdb1"
    QString label;
    QString fileSystem;  // "vfat"
    qint64 bytesFree = 0;
    bool readOnly = false;
};

using MountTable = std::function<std::vector<MountedVolume>()>;
// The system's mounted volumes that are ready to use.
std::vector<MountedVolume> systemMounts();
// Where desktops mount media: a volume there may be a stick the system does not call removable.
QStringList usualMediaFolders();

struct Medium {
    MountedVolume volume;
    DiskBlock block;
    std::uint64_t device = 0;  // of the root, to tell later that it is still this medium
    MediumFiles files;
    // The system knows the drive as one a user removes; otherwise the volume is only mounted
    // where media are, or holds a folder the user chose.
    bool confirmed = true;
    // It may be unmounted and powered off from here.
    bool ejectable = true;
    // A folder the user chose on the volume, written instead of its root; empty for the root.
    QString folder;

    // The drive's maker and model, else the volume's label, else its device, else the folder's
    // name.
    QString name() const;
    // The disk service's type when it knows one ("vfat", "exfat"), else the mount table's.
    QString fileSystem() const;
    // Where the machine's file goes.
    QString root() const { return folder.isEmpty() ? volume.root : folder; }
};

struct MediaList {
    bool serviceFound = false;  // without the disk service no medium is known to be removable
    std::vector<Medium> media;  // ordered by root
};

class MediaSource : public QObject {
    Q_OBJECT

public:
    // The media mounted now, each with the timer files at its root: the removable ones, and
    // the volumes where media are mounted, not confirmed.
    virtual MediaList list() = 0;
    // The medium that holds the folder, to write into the folder; nothing when it is none.
    virtual std::optional<Medium> mediumAt(const QString& folder) = 0;
    // Unmounts the medium and powers its drive off; of a busy one, names the programs using it
    // where the system says which.
    virtual EjectResult eject(const Medium& medium) = 0;

signals:
    // A medium was mounted, unmounted or pulled: list() may give another answer now.
    void changed();
};

#ifndef _WIN32
// The media the desktop sees: the volumes of a mount table, of which the disk service on the
// bus names the removable ones, and their eject through that service. The service's signals,
// and the mount table where it is watched, tell of changes.
class DesktopMedia final : public MediaSource {
    Q_OBJECT

public:
    DesktopMedia(MountTable mounts, QDBusConnection bus,
                 const SystemCalls& calls = realSystemCalls(),
                 QStringList mediaFolders = usualMediaFolders());
    MediaList list() override;
    std::optional<Medium> mediumAt(const QString& folder) override;
    EjectResult eject(const Medium& medium) override;
    // Reports the changes of a mount table that the system lets one poll ("/proc/self/mountinfo");
    // false when it cannot be opened.
    bool watchMountTable(const QString& file);

private slots:
    void noteChange();

private:
    Medium describe(const MountedVolume& volume, const std::vector<DiskBlock>* blocks) const;

    MountTable m_mounts;
    DiskService m_service;
    const SystemCalls* m_calls;
    QStringList m_mediaFolders;
    QFile m_mountTable;
    std::unique_ptr<QSocketNotifier> m_mountTableNotifier;
    // A plugged stick brings several signals at once: one change is told for them all.
    QTimer m_changes;
};
#endif

// The system's media: on Linux the mount table, watched, and the disk service on the system
// bus; on Windows the removable drives of the volume API (WindowsMedia).
std::unique_ptr<MediaSource> systemMedia();
