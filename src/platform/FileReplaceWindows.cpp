#include <windows.h>

#include <algorithm>

#include "platform/FileReplace.h"
#include "platform/LockedFile.h"
#include "platform/WindowsPath.h"

namespace {

ReplaceResult failedAt(ReplaceStep step, unsigned long error) {
    return {step, static_cast<int>(error)};
}

ReplaceResult abandoned(LockedFile& part, ReplaceStep step) {
    const unsigned long error = GetLastError();
    part.removeName();
    part.close();
    return failedAt(step, error);
}

}  // namespace

// The held temporary file shares no removal, so it is let go before it is moved; the move
// writes through, so the new name is on the disk when it returns and no folder needs a flush.
ReplaceResult replaceFileContent(const std::string& path, std::string_view bytes,
                                 const SystemCalls& calls) {
    const WindowsPath target = windowsPath(path);
    const WindowsPath temporary = windowsPath(temporaryNameFor(path));
    if (target.kind != PathKind::File || temporary.kind != PathKind::File)
        return failedAt(ReplaceStep::Create, ERROR_INVALID_NAME);
    LockedFile part(calls);
    if (!part.create(temporaryNameFor(path))) return failedAt(ReplaceStep::Create, GetLastError());
    std::size_t done = 0;
    while (done < bytes.size()) {
        const int chunk = static_cast<int>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
        if (part.writeAt(static_cast<std::int64_t>(done), bytes.data() + done, chunk) != chunk)
            return abandoned(part, ReplaceStep::Write);
        done += static_cast<std::size_t>(chunk);
    }
    if (!part.flush()) return abandoned(part, ReplaceStep::Flush);
    part.close();
    if (!MoveFileExW(temporary.text.c_str(), target.text.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const unsigned long error = GetLastError();
        DeleteFileW(temporary.text.c_str());
        return failedAt(ReplaceStep::Rename, error);
    }
    return {};
}
