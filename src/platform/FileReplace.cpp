#include "platform/FileReplace.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "platform/LockedFile.h"

namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A file system that cannot flush a folder (EINVAL) writes its names with the files.
int flushFolder(const std::string& folder, const SystemCalls& calls) {
    const int fd = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return errno;
    const int error = calls.fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    calls.close(fd);
    return error;
}

ReplaceResult failedAt(ReplaceStep step, int error) {
    return {step, error};
}

// The temporary file goes, as far as the file system still lets it.
ReplaceResult abandoned(LockedFile& part, ReplaceStep step) {
    const int error = part.lastError();
    part.removeName();
    part.close();
    return failedAt(step, error);
}

}  // namespace

ReplaceResult replaceFileContent(const std::string& path, std::string_view bytes,
                                 const SystemCalls& calls) {
    LockedFile part(calls);
    if (!part.create(temporaryNameFor(path)))
        return failedAt(ReplaceStep::Create, part.lastError());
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
    part.close();
    if (const int error = flushFolder(folderOf(path), calls))
        return failedAt(ReplaceStep::FlushFolder, error);
    return {};
}
