#pragma once
// The media on Windows: the removable drives that hold a volume, with its label, file system
// and free space from the volume API, and their eject as a safe removal does it: lock the
// volume (refused while a program has a file open on it), dismount it, let the medium go and
// eject it. No D-Bus. Windows only.

#include "media/Media.h"
#include "media/WindowsVolumes.h"

class WindowsMedia final : public MediaSource {
public:
    explicit WindowsMedia(const VolumeCalls& volumes = realVolumeCalls(),
                          const SystemCalls& calls = realSystemCalls());
    MediaList list() override;
    EjectResult eject(const Medium& medium) override;

private:
    const VolumeCalls* m_volumes;
    const SystemCalls* m_calls;
};
