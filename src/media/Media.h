#pragma once
// The removable media that are mounted: what the mount table says of each volume, what the disk
// service says of its drive, and what lies at its root. A source of media is handed to the
// window that lists them, so that tests can give it a tree of mounts of their own.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "media/Drive.h"
#include "platform/SystemCalls.h"
#include "schedule/MediumCopy.h"
#ifndef _WIN32
#include <QDBusConnection>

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

struct Medium {
    MountedVolume volume;
    DiskBlock block;
    std::uint64_t device = 0;  // of the root, to tell later that it is still this medium
    MediumFiles files;

    // The drive's maker and model, else the volume's label, else its device.
    QString name() const;
    // The disk service's type when it knows one ("vfat", "exfat"), else the mount table's.
    QString fileSystem() const;
};

// The mounted volumes whose block device the disk service knows as removable, ordered by root.
std::vector<Medium> removableMedia(const std::vector<MountedVolume>& volumes,
                                   const std::vector<DiskBlock>& blocks);

struct MediaList {
    bool serviceFound = false;  // without the disk service no medium is known to be removable
    std::vector<Medium> media;
};

class MediaSource {
public:
    virtual ~MediaSource() = default;
    // The removable media mounted now, each with the timer files at its root.
    virtual MediaList list() = 0;
    // Unmounts the medium and powers its drive off.
    virtual EjectResult eject(const Medium& medium) = 0;
};

#ifndef _WIN32
// The media the desktop sees: the volumes of a mount table, of which the disk service on the
// bus names the removable ones, and their eject through that service.
class DesktopMedia final : public MediaSource {
public:
    DesktopMedia(MountTable mounts, QDBusConnection bus,
                 const SystemCalls& calls = realSystemCalls());
    MediaList list() override;
    EjectResult eject(const Medium& medium) override;

private:
    MountTable m_mounts;
    DiskService m_service;
    const SystemCalls* m_calls;
};
#endif

// The system's media: on Linux the mount table and the disk service on the system bus; on
// Windows the removable drives of the volume API.
std::unique_ptr<MediaSource> systemMedia();
