#pragma once
// The media on Windows: the removable drives that hold a volume, with its label, file system
// and free space from the volume API, a folder the user chose on any drive, and their eject as
// a safe removal does it: lock the volume (refused while a program has a file open on it),
// dismount it, let the medium go and eject it. No D-Bus; no word of changes (the window's
// "刷新" lists them again). Windows only.

#include "media/Media.h"
#include "media/WindowsVolumes.h"

class WindowsMedia final : public MediaSource {
public:
    explicit WindowsMedia(const VolumeCalls& volumes = realVolumeCalls(),
                          const SystemCalls& calls = realSystemCalls());
    MediaList list() override;
    std::optional<Medium> mediumAt(const QString& folder) override;
    EjectResult eject(const Medium& medium) override;

private:
    std::optional<Medium> describe(wchar_t letter) const;
    bool lookAt(Medium& medium) const;

    const VolumeCalls* m_volumes;
    const SystemCalls* m_calls;
};
