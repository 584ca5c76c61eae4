#include "schedule/MediumCopy.h"

#include <algorithm>

#include "platform/FileNames.h"
#include "platform/LockedFile.h"
#include "schedule/MediumSystem.h"
#include "schedule/TimerFile.h"

namespace {

bool endsWithTimerSuffix(const std::string& name) {
    if (name.size() < 4) return false;
    std::string suffix = name.substr(name.size() - 4);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return suffix == ".mtf";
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

// Reads the new file afresh and compares it with expected.
MediumCopy readBack(MediumCopy copy, LockedFile& part, const std::vector<std::uint8_t>& expected,
                    const SystemCalls& calls) {
    const medium::ReadBack found = medium::readPastCache(part, expected.size(), calls);
    copy.cacheDropped = found.pastCache;
    if (!found.read) return failedCopy(std::move(copy), CopyFailure::Removed, found.error);
    if (found.bytes != expected) return failedCopy(std::move(copy), CopyFailure::Mismatch, 0);
    return copy;
}

}  // namespace

MediumFiles findMediumFiles(const std::string& root, const SystemCalls& calls) {
    MediumFiles found;
    std::vector<std::string> names;
    if (!medium::folderNames(root, calls, &names)) return found;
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

MediumCopy copyToMedium(const Schedule& schedule, const std::string& root, std::uint64_t device,
                        const SystemCalls& calls) {
    MediumCopy copy;
    if (deviceOf(root, calls) != device)
        return failedCopy(std::move(copy), CopyFailure::MediumGone, medium::nameGone());
    const MediumFiles files = findMediumFiles(root, calls);
    if (!files.readable)
        return failedCopy(std::move(copy), CopyFailure::MediumGone, medium::lastError());
    copy.replaced = !files.machineFile.empty();
    copy.path = childPath(root, copy.replaced ? files.machineFile : std::string(MachineFileName));

    // Held until the new file has replaced it: another editor that holds it is not overwritten
    // behind its back, and none can take it meanwhile.
    LockedFile old(calls);
    if (copy.replaced && !old.open(copy.path))
        return failedCopy(std::move(copy), medium::failureOf(old.lastError()), old.lastError());

    // Another editor writing onto this stick holds the temporary file: it is left to finish,
    // where a leftover of a copy that never ended is replaced.
    {
        LockedFile writing(calls);
        if (!writing.open(childPath(root, TemporaryFileName)) &&
            writing.fault() == FileFault::HeldElsewhere)
            return failedCopy(std::move(copy), CopyFailure::Locked, writing.lastError());
    }
    // The machine's name with ".part": TemporaryFileName, beside it at the root.
    LockedFile part(calls);
    if (!part.createReplacement(childPath(root, MachineFileName)))
        return failedCopy(std::move(copy), medium::failureOf(part.lastError()), part.lastError());
    if (!writeTimerFile(part, schedule)) {
        // A write that failed without an error number lost its file: the name went with the
        // medium, or someone removed it.
        const int error = part.stillNamed() ? part.lastError() : medium::nameGone();
        return abandoned(std::move(copy), part, medium::failureOf(error), error);
    }
    copy = readBack(std::move(copy), part, newTimerFileBytes(schedule), calls);
    if (!copy.done()) {
        const CopyFailure failure = copy.failure;
        const int error = copy.error;
        return abandoned(std::move(copy), part, failure, error);
    }

    if (!(copy.replaced ? part.replace(old) : part.renameTo(copy.path)))
        return abandoned(std::move(copy), part, medium::renameFailureOf(part.lastError()),
                         part.lastError());
    copy.renamed = true;
    if (!part.flushFolder())
        return failedCopy(std::move(copy), medium::failureOf(part.lastError()), part.lastError());
    return copy;
}
