// Writing onto the machine's medium with POSIX calls: errno, the cache advice, the folder's fsync.
#include <sys/stat.h>

#include <cerrno>

#include "platform/ReadOnlyFile.h"
#include "schedule/MediumSystem.h"

std::optional<std::uint64_t> deviceOf(const std::string& folder, const SystemCalls& calls) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a root that is itself a link fails the folder test
    // and has no device.
    if (calls.lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_dev);
}

namespace medium {

int lastError() {
    return errno;
}

int nameGone() {
    return ENOENT;
}

// An error of 0 falls through to Other, while the ENOENT of nameGone() comes out as Removed.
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

CopyFailure renameFailureOf(int error) {
    // POSIX rename replaces a file that others hold open, so a refusal needs no reading of its own
    // here.
    return failureOf(error);
}

bool folderNames(const std::string& root, const SystemCalls& calls,
                 std::vector<std::string>* names) {
    return calls.folderNames(root.c_str(), names) == 0;
}

// The advice drops the file's clean pages, so the read that follows comes from the medium.
ReadBack readPastCache(LockedFile& part, std::size_t length, const SystemCalls& calls) {
    ReadBack back;
    // Must come before the read; a refusal only clears pastCache and the read goes on.
    back.pastCache = part.dropCache();
    ReadOnlyFile file(calls);
    if (!file.open(part.path())) {
        back.error = errno;
        return back;
    }
    // For 100 expected bytes 101 are asked for, so a longer file yields 101 and differs in size.
    back.bytes.resize(length + 1);
    const int read = file.readAt(0, back.bytes.data(), static_cast<int>(back.bytes.size()));
    if (read < 0) {
        back.error = errno;
        return back;
    }
    // Cut to what was read: a short file then reaches the caller's comparison as a mismatch, not
    // as a failed read.
    back.bytes.resize(static_cast<std::size_t>(read));
    back.read = true;
    return back;
}

}  // namespace medium
