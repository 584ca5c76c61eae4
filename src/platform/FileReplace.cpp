#include "platform/FileReplace.h"

#include <algorithm>

#include "platform/LockedFile.h"

namespace {

ReplaceResult failedAt(ReplaceStep step, const LockedFile& file) {
    return {step, file.fault(), file.lastError()};
}

// The temporary file goes, as far as the file system still lets it.
ReplaceResult abandoned(LockedFile& part, ReplaceStep step) {
    const ReplaceResult result = failedAt(step, part);
    part.removeName();
    part.close();
    return result;
}

}  // namespace

ReplaceResult replaceFileContent(const std::string& path, std::string_view bytes,
                                 const SystemCalls& calls) {
    LockedFile part(calls);
    if (!part.createReplacement(path)) return failedAt(ReplaceStep::Create, part);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // writeAt moves an int's worth at most.
        const int chunk = static_cast<int>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
        if (part.writeAt(static_cast<std::int64_t>(done), bytes.data() + done, chunk) != chunk)
            return abandoned(part, ReplaceStep::Write);
        done += static_cast<std::size_t>(chunk);
    }
    if (!part.flush()) return abandoned(part, ReplaceStep::Flush);
    if (!part.renameTo(path)) return abandoned(part, ReplaceStep::Rename);
    if (!part.flushFolder()) return failedAt(ReplaceStep::FlushFolder, part);
    return {};
}
