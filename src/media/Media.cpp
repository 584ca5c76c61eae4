/*
 * Merges the mount table with the disk service's block devices to tell which mounted volumes are
 * media, then looks at the root of each for its device and timer files. list() and mediumAt() read
 * both sources afresh and join them in describe(); the Medium they return carries the block that
 * eject() later hands back to the service. Bus signals and the watched mount table both end in
 * noteChange(), whose timer turns a burst into one changed(). On Windows only the mount reading
 * and the naming of a Medium are compiled from here.
 */
#include "media/Media.h"

#include <QDir>
#include <QStorageInfo>
#include <algorithm>

#include "qtfiles/QtFileNames.h"
#ifndef _WIN32
#include "media/ProgramsUsing.h"
#endif

#ifndef _WIN32
namespace {

// How long the signals of one plug or pull take to arrive together.
constexpr int ChangeSettleMs = 100;

// The first block that matches by mount point or by device wins. The pointer leads into blocks, so
// describe() copies the block before the vector goes.
const DiskBlock* blockOf(const MountedVolume& volume, const std::vector<DiskBlock>& blocks) {
    for (const DiskBlock& block : blocks)
        if (block.mountPoints.contains(volume.root) || block.device == volume.device) return &block;
    return nullptr;
}

// The slash added to outer keeps "/media/usb2" from counting as within "/media/usb". The root
// folder returns early because "//" begins no cleaned path.
bool isWithin(const QString& path, const QString& folder) {
    const QString inner = QDir::cleanPath(path);
    const QString outer = QDir::cleanPath(folder);
    if (outer == QLatin1String("/")) return true;
    return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
}

bool isWithinAny(const QString& path, const QStringList& folders) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const QString& folder) { return isWithin(path, folder); });
}

// The volume a folder lies on: the mount with the longest root above it.
std::optional<MountedVolume> volumeHolding(const QString& folder,
                                           const std::vector<MountedVolume>& volumes) {
    // With "/" and "/media/usb" mounted, "/media/usb/docs" lies within both; the lengths 1 and 10
    // decide for the second. Of equally long roots the first stays.
    std::optional<MountedVolume> holder;
    for (const MountedVolume& volume : volumes) {
        if (!isWithin(folder, volume.root)) continue;
        if (!holder || QDir::cleanPath(volume.root).size() > QDir::cleanPath(holder->root).size())
            holder = volume;
    }
    return holder;
}

}  // namespace
#endif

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

QStringList usualMediaFolders() {
    return {QStringLiteral("/media"), QStringLiteral("/run/media"), QStringLiteral("/mnt")};
}

QString Medium::name() const {
    if (!block.driveName.isEmpty()) return block.driveName;
    if (!volume.label.isEmpty()) return volume.label;
    if (!volume.device.isEmpty()) return qtFileName(volume.device.toStdString());
    // The root folder "/" has an empty dirName(), so the path itself serves as the name.
    const QString folderName = QDir(root()).dirName();
    return folderName.isEmpty() ? root() : folderName;
}

QString Medium::fileSystem() const {
    return block.fileSystem.isEmpty() ? volume.fileSystem : block.fileSystem;
}

#ifndef _WIN32
// Only the address of calls is kept, so it must outlive this object.
DesktopMedia::DesktopMedia(MountTable mounts, QDBusConnection bus, const SystemCalls& calls,
                           QStringList mediaFolders)
    : m_mounts(std::move(mounts)),
      m_service(std::move(bus)),
      m_calls(&calls),
      m_mediaFolders(std::move(mediaFolders)) {
    m_changes.setSingleShot(true);
    m_changes.setInterval(ChangeSettleMs);
    connect(&m_changes, &QTimer::timeout, this, &MediaSource::changed);
    // The slot is passed by its name as text: renaming noteChange() or giving it arguments breaks
    // the connection without a compile error.
    m_service.watch(this, SLOT(noteChange()));
}

// A volume the service does not know as removable may be ejected from here only where media
// are mounted: never the system's own disks.
Medium DesktopMedia::describe(const MountedVolume& volume,
                              const std::vector<DiskBlock>* blocks) const {
    // A Medium starts out confirmed and ejectable, so both flags are set here on every path.
    // Without blocks, or with no match among them, both become false. A known block not marked
    // removable is ejectable at "/mnt/data" but not at "/home", and confirmed at neither.
    Medium medium;
    medium.volume = volume;
    const DiskBlock* block = blocks ? blockOf(volume, *blocks) : nullptr;
    if (block) medium.block = *block;
    medium.confirmed = block && block->removable;
    medium.ejectable = block && (medium.confirmed || isWithinAny(volume.root, m_mediaFolders));
    return medium;
}

MediaList DesktopMedia::list() {
    MediaList list;
    const auto blocks = m_service.blocks();
    list.serviceFound = blocks.has_value();
    for (const MountedVolume& volume : m_mounts()) {
        Medium medium = describe(volume, blocks ? &*blocks : nullptr);
        // When no service answers nothing is confirmed, so just the volumes under the media
        // folders remain.
        if (!medium.confirmed && !isWithinAny(volume.root, m_mediaFolders)) continue;
        const std::string root = fileNameOf(volume.root);
        // A volume unmounted since the mount table was read is no medium any more.
        const auto device = deviceOf(root, *m_calls);
        if (!device) continue;
        medium.device = *device;
        medium.files = findMediumFiles(root, *m_calls);
        list.media.push_back(std::move(medium));
    }
    std::sort(list.media.begin(), list.media.end(),
              [](const Medium& a, const Medium& b) { return a.volume.root < b.volume.root; });
    return list;
}

std::optional<Medium> DesktopMedia::mediumAt(const QString& folder) {
    const QString path = QDir::cleanPath(folder);
    const auto device = deviceOf(fileNameOf(path), *m_calls);
    if (!device) return std::nullopt;
    // When no mount holds the path, the path stands in as the volume's root; folder then stays
    // empty and root() still gives the path.
    MountedVolume unknown;
    unknown.root = path;
    const MountedVolume volume = volumeHolding(path, m_mounts()).value_or(unknown);
    const auto blocks = m_service.blocks();
    Medium medium = describe(volume, blocks ? &*blocks : nullptr);
    // A folder below the volume's root is kept apart: root() then names the folder, while
    // volume.root remains what eject() searches for programs.
    if (QDir::cleanPath(volume.root) != path) medium.folder = path;
    medium.device = *device;
    medium.files = findMediumFiles(fileNameOf(path), *m_calls);
    return medium;
}

EjectResult DesktopMedia::eject(const Medium& medium) {
    // An empty object path means describe() found no block, so there is nothing to ask the service
    // for.
    if (medium.block.objectPath.isEmpty()) return {EjectOutcome::Failed, {}, {}};
    EjectResult result = m_service.eject(medium.block);
    // The whole volume's root is searched, not the chosen folder, since a file open anywhere on
    // the volume keeps it busy.
    if (result.outcome == EjectOutcome::Busy) result.programs = programsUsing(medium.volume.root);
    return result;
}

bool DesktopMedia::watchMountTable(const QString& file) {
    // The file is a member because the notifier watches its handle, which must stay open. It is
    // declared before the notifier and so is destroyed after it.
    m_mountTable.setFileName(file);
    if (!m_mountTable.open(QIODevice::ReadOnly)) return false;
    // The system marks the table with an exceptional condition whenever a mount comes or goes.
    m_mountTableNotifier =
        std::make_unique<QSocketNotifier>(m_mountTable.handle(), QSocketNotifier::Exception);
    connect(m_mountTableNotifier.get(), &QSocketNotifier::activated, this,
            &DesktopMedia::noteChange);
    return true;
}

void DesktopMedia::noteChange() {
    // Starting a running timer begins its wait again: signals at 0, 60 and 120 ms give one
    // changed() at about 220 ms.
    m_changes.start();
}

std::unique_ptr<MediaSource> systemMedia() {
    auto media = std::make_unique<DesktopMedia>(systemMounts, QDBusConnection::systemBus());
    // The result may be ignored: if the table cannot be opened, the bus signals still report
    // changes.
    media->watchMountTable(QStringLiteral("/proc/self/mountinfo"));
    return media;
}
#endif
