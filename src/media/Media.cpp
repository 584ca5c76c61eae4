#include "media/Media.h"

#include <QFile>
#include <QStorageInfo>
#include <algorithm>

#include "qtfiles/QtFileNames.h"

namespace {

const DiskBlock* blockOf(const MountedVolume& volume, const std::vector<DiskBlock>& blocks) {
    for (const DiskBlock& block : blocks)
        if (block.mountPoints.contains(volume.root) || block.device == volume.device) return &block;
    return nullptr;
}

}  // namespace

std::vector<MountedVolume> systemMounts() {
    std::vector<MountedVolume> volumes;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        if (!info.isValid() || !info.isReady()) continue;
        volumes.push_back({info.rootPath(), info.device(), info.name(),
                           QString::fromLatin1(info.fileSystemType()), info.bytesAvailable(),
                           info.isReadOnly()});
    }
    return volumes;
}

QString Medium::name() const {
    if (!block.driveName.isEmpty()) return block.driveName;
    if (!volume.label.isEmpty()) return volume.label;
    return qtFileName(volume.device.toStdString());
}

QString Medium::fileSystem() const {
    return block.fileSystem.isEmpty() ? volume.fileSystem : block.fileSystem;
}

std::vector<Medium> removableMedia(const std::vector<MountedVolume>& volumes,
                                   const std::vector<DiskBlock>& blocks) {
    std::vector<Medium> media;
    for (const MountedVolume& volume : volumes) {
        const DiskBlock* block = blockOf(volume, blocks);
        if (block && block->removable) media.push_back({volume, *block, 0, {}});
    }
    std::sort(media.begin(), media.end(),
              [](const Medium& a, const Medium& b) { return a.volume.root < b.volume.root; });
    return media;
}

#ifndef _WIN32
DesktopMedia::DesktopMedia(MountTable mounts, QDBusConnection bus, const SystemCalls& calls)
    : m_mounts(std::move(mounts)), m_service(std::move(bus)), m_calls(&calls) {}

MediaList DesktopMedia::list() {
    MediaList list;
    const auto blocks = m_service.blocks();
    list.serviceFound = blocks.has_value();
    if (!blocks) return list;
    for (Medium& medium : removableMedia(m_mounts(), *blocks)) {
        const std::string root = fileNameOf(medium.volume.root);
        // A volume unmounted since the mount table was read is no medium any more.
        const auto device = deviceOf(root, *m_calls);
        if (!device) continue;
        medium.device = *device;
        medium.files = findMediumFiles(root, *m_calls);
        list.media.push_back(std::move(medium));
    }
    return list;
}

EjectResult DesktopMedia::eject(const Medium& medium) {
    return m_service.eject(medium.block);
}

std::unique_ptr<MediaSource> systemMedia() {
    return std::make_unique<DesktopMedia>(systemMounts, QDBusConnection::systemBus());
}
#endif
