#include "schedule/MediumCopy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/LockedFile.h"
#include "platform/ReadOnlyFile.h"
#include "schedule/TimerFile.h"

namespace {

bool endsWithTimerSuffix(const std::string& name) {
    if (name.size() < 4) return false;
    std::string suffix = name.substr(name.size() - 4);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return suffix == ".mtf";
}

CopyFailure failureOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return CopyFailure::Full;
        case EROFS:
        case EACCES:
        case EPERM:
            return CopyFailure::ReadOnly;
        case EWOULDBLOCK:
            return CopyFailure::Locked;
        case ENOENT:
        case ENOTDIR:
        case ENODEV:
        case ENXIO:
        case EIO:
        case ESTALE:
        case ENOTCONN:
            return CopyFailure::Removed;
        default:
            return CopyFailure::Other;
    }
}

MediumCopy failedCopy(MediumCopy copy, CopyFailure failure, int error) {
    copy.failure = failure;
    copy.error = error;
    return copy;
}

// Once the copy failed, its temporary file goes, as far as the medium still lets it.
MediumCopy abandoned(MediumCopy copy, LockedFile& part, CopyFailure failure, int error) {
    part.removeName();
    part.close();
    return failedCopy(std::move(copy), failure, error);
}

// Reads the whole file at path afresh and compares it with expected.
MediumCopy readBack(MediumCopy copy, const std::string& path,
                    const std::vector<std::uint8_t>& expected, const SystemCalls& calls) {
    ReadOnlyFile file(calls);
    if (!file.open(path)) return failedCopy(std::move(copy), CopyFailure::Removed, errno);
    // One byte more than expected shows a file that is too long.
    std::vector<std::uint8_t> found(expected.size() + 1);
    const int read = file.readAt(0, found.data(), static_cast<int>(found.size()));
    if (read < 0) return failedCopy(std::move(copy), CopyFailure::Removed, errno);
    found.resize(static_cast<std::size_t>(read));
    if (found != expected) return failedCopy(std::move(copy), CopyFailure::Mismatch, 0);
    return copy;
}

// The new name is in the folder, and the folder on the medium, only once the folder is flushed
// too. A file system that cannot flush a folder (EINVAL) writes its names with the files.
int flushFolder(const std::string& root, const SystemCalls& calls) {
    const int fd = calls.open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return errno;
    const int error = calls.fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    calls.close(fd);
    return error;
}

}  // namespace

MediumFiles findMediumFiles(const std::string& root, const SystemCalls& calls) {
    MediumFiles found;
    std::vector<std::string> names;
    if (calls.folderNames(root.c_str(), &names) != 0) return found;
    found.readable = true;
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!endsWithTimerSuffix(name)) continue;
        if (isMachineFileName(name) && (found.machineFile.empty() || name == MachineFileName)) {
            if (!found.machineFile.empty()) found.otherTimerFiles.push_back(found.machineFile);
            found.machineFile = name;
            continue;
        }
        found.otherTimerFiles.push_back(name);
    }
    std::sort(found.otherTimerFiles.begin(), found.otherTimerFiles.end());
    return found;
}

std::optional<std::uint64_t> deviceOf(const std::string& folder, const SystemCalls& calls) {
    struct stat st {};
    if (calls.lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_dev);
}

MediumCopy copyToMedium(const Schedule& schedule, const std::string& root, std::uint64_t device,
                        const SystemCalls& calls) {
    MediumCopy copy;
    if (deviceOf(root, calls) != device)
        return failedCopy(std::move(copy), CopyFailure::MediumGone, ENOENT);
    const MediumFiles files = findMediumFiles(root, calls);
    if (!files.readable) return failedCopy(std::move(copy), CopyFailure::MediumGone, errno);
    copy.replaced = !files.machineFile.empty();
    copy.path = root + "/" + (copy.replaced ? files.machineFile : std::string(MachineFileName));

    // Held until the new file has replaced it: another editor that holds it is not overwritten
    // behind its back, and none can take it meanwhile.
    LockedFile old(calls);
    if (copy.replaced && !old.open(copy.path))
        return failedCopy(std::move(copy), failureOf(old.lastError()), old.lastError());

    LockedFile part(calls);
    if (!part.create(root + "/" + TemporaryFileName))
        return failedCopy(std::move(copy), failureOf(part.lastError()), part.lastError());
    if (!writeTimerFile(part, schedule)) {
        // A write that failed without an error number lost its file: the name went with the
        // medium, or someone removed it.
        const int error = part.stillNamed() ? part.lastError() : ENOENT;
        return abandoned(std::move(copy), part, failureOf(error), error);
    }
    copy.cacheDropped = part.dropCache();
    copy = readBack(std::move(copy), part.path(), newTimerFileBytes(schedule), calls);
    if (!copy.done()) {
        const CopyFailure failure = copy.failure;
        const int error = copy.error;
        return abandoned(std::move(copy), part, failure, error);
    }

    if (!part.renameTo(copy.path))
        return abandoned(std::move(copy), part, failureOf(part.lastError()), part.lastError());
    copy.renamed = true;
    if (const int error = flushFolder(root, calls))
        return failedCopy(std::move(copy), failureOf(error), error);
    return copy;
}
