#include "media/WindowsMedia.h"

#include <windows.h>
#include <winioctl.h>

#include <QDir>

#include "qtfiles/QtFileNames.h"

namespace {

// A volume that a program has just closed a file on may take a moment to be free.
constexpr int LockTries = 5;
constexpr unsigned LockPauseMs = 200;

QString fromWide(const std::wstring& text) {
    return QString::fromStdWString(text);
}

// The system's own words for an error, in the user's language.
QString systemMessage(unsigned long error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString message = length ? QString::fromWCharArray(text, length).trimmed()
                             : QStringLiteral("系统错误 %1").arg(error);
    if (text) LocalFree(text);
    // The box ends the sentence itself.
    while (message.endsWith(QChar(u'。')) || message.endsWith(QChar(u'.'))) message.chop(1);
    return message;
}

EjectResult failedEject(unsigned long error) {
    return {EjectOutcome::Failed, systemMessage(error), {}};
}

class OpenVolume final {
public:
    OpenVolume(const VolumeCalls& calls, void* handle) : m_calls(calls), m_handle(handle) {}
    ~OpenVolume() {
        if (m_handle) m_calls.closeVolume(m_handle);
    }
    OpenVolume(const OpenVolume&) = delete;
    OpenVolume& operator=(const OpenVolume&) = delete;
    bool control(unsigned long code, void* input = nullptr, unsigned long size = 0) const {
        return m_calls.control(m_handle, code, input, size) != 0;
    }

private:
    const VolumeCalls& m_calls;
    void* m_handle;
};

bool lockVolume(const OpenVolume& volume, const VolumeCalls& calls) {
    for (int i = 0; i < LockTries; ++i) {
        if (volume.control(FSCTL_LOCK_VOLUME)) return true;
        if (i + 1 < LockTries) calls.pause(LockPauseMs);
    }
    return false;
}

}  // namespace

WindowsMedia::WindowsMedia(const VolumeCalls& volumes, const SystemCalls& calls)
    : m_volumes(&volumes), m_calls(&calls) {}

// The drive's volume as the volume API describes it; nothing for a drive without a medium,
// which answers "not ready".
std::optional<Medium> WindowsMedia::describe(wchar_t letter) const {
    const std::wstring root{letter, L':', L'\\'};
    VolumeInformation information;
    if (!m_volumes->volumeInformation(root.c_str(), &information)) return std::nullopt;
    std::uint64_t bytesFree = 0;
    if (!m_volumes->freeSpace(root.c_str(), &bytesFree)) return std::nullopt;
    Medium medium;
    const QString drive = QString(QChar(letter)) + QChar(u':');
    medium.volume = {drive + QChar(u'/'),
                     drive.toLatin1(),
                     fromWide(information.label),
                     fromWide(information.fileSystem),
                     static_cast<qint64>(bytesFree),
                     (information.flags & FILE_READ_ONLY_VOLUME) != 0};
    medium.block.device = medium.volume.device;
    medium.block.mountPoints = {medium.volume.root};
    medium.block.label = medium.volume.label;
    medium.block.fileSystem = medium.volume.fileSystem;
    medium.block.removable = m_volumes->driveType(root.c_str()) == DRIVE_REMOVABLE;
    medium.block.canPowerOff = medium.block.removable;
    medium.confirmed = medium.block.removable;
    medium.ejectable = medium.block.removable;
    return medium;
}

// Where the medium is now and what lies there; false when the folder is gone.
bool WindowsMedia::lookAt(Medium& medium) const {
    const std::string root = fileNameOf(medium.root());
    const auto device = deviceOf(root, *m_calls);
    if (!device) return false;
    medium.device = *device;
    medium.files = findMediumFiles(root, *m_calls);
    return true;
}

MediaList WindowsMedia::list() {
    MediaList list;
    list.serviceFound = true;
    const unsigned long drives = m_volumes->logicalDrives();
    for (int i = 0; i < 26; ++i) {
        if ((drives & (1ul << i)) == 0) continue;
        const wchar_t letter = static_cast<wchar_t>(L'A' + i);
        const std::wstring root{letter, L':', L'\\'};
        if (m_volumes->driveType(root.c_str()) != DRIVE_REMOVABLE) continue;
        std::optional<Medium> medium = describe(letter);
        if (medium && lookAt(*medium)) list.media.push_back(std::move(*medium));
    }
    return list;
}

// A folder on a drive: that drive's medium, written into the folder; a removable drive's is
// confirmed, any other's is only the user's choice.
std::optional<Medium> WindowsMedia::mediumAt(const QString& folder) {
    const QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (path.size() < 2 || path[1] != QChar(u':') || !path[0].isLetter()) return std::nullopt;
    std::optional<Medium> medium = describe(path[0].toUpper().unicode());
    if (!medium) return std::nullopt;
    if (QDir::cleanPath(medium->volume.root) != path) medium->folder = path;
    if (!lookAt(*medium)) return std::nullopt;
    return medium;
}

// The volume's lock is what keeps files from being open on it; the dismount writes what the
// system still holds, so that after it the stick may be pulled even where it cannot be ejected.
EjectResult WindowsMedia::eject(const Medium& medium) {
    if (!medium.ejectable || medium.volume.device.isEmpty()) return {EjectOutcome::Failed, {}, {}};
    const std::wstring path = L"\\\\.\\" + QString::fromLatin1(medium.volume.device).toStdWString();
    void* handle = m_volumes->openVolume(path.c_str());
    if (!handle) {
        const unsigned long error = GetLastError();
        if (error == ERROR_ACCESS_DENIED) return {EjectOutcome::NotAuthorized, {}, {}};
        return failedEject(error);
    }
    const OpenVolume volume(*m_volumes, handle);
    if (!lockVolume(volume, *m_volumes)) {
        const unsigned long error = GetLastError();
        if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
            error == ERROR_LOCK_VIOLATION)
            return {EjectOutcome::Busy, {}, {}};
        return failedEject(error);
    }
    if (!volume.control(FSCTL_DISMOUNT_VOLUME)) return failedEject(GetLastError());
    PREVENT_MEDIA_REMOVAL allow{};
    allow.PreventMediaRemoval = FALSE;
    volume.control(IOCTL_STORAGE_MEDIA_REMOVAL, &allow, sizeof allow);
    if (!volume.control(IOCTL_STORAGE_EJECT_MEDIA)) return {EjectOutcome::Unmounted, {}, {}};
    return {EjectOutcome::PoweredOff, {}, {}};
}

std::unique_ptr<MediaSource> systemMedia() {
    return std::make_unique<WindowsMedia>();
}
