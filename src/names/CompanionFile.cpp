#include "names/CompanionFile.h"

#include <string>

#include "platform/FileNames.h"
#include "platform/ReadOnlyFile.h"

namespace {

bool endsWithTimerSuffix(const std::string& name) {
    if (name.size() <= 4) return false;
    std::string suffix = name.substr(name.size() - 4);
    for (char& c : suffix)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return suffix == ".mtf";
}

CompanionRead unreadable(std::string why) {
    CompanionRead result;
    result.state = CompanionState::Unreadable;
    result.read.problems.push_back({NamesProblemKind::Unreadable, std::move(why)});
    result.read.problemCount = 1;
    result.read.unusable = true;
    return result;
}

std::string openFailureText(ReadOnlyFile::Failure failure) {
    switch (failure) {
        case ReadOnlyFile::Failure::NoPermission:
            return "没有读取名称文件的权限";
        case ReadOnlyFile::Failure::Folder:
            return "名称文件的位置是一个文件夹";
        case ReadOnlyFile::Failure::NotAFile:
            return "名称文件的位置不是普通文件";
        default:
            return "无法打开名称文件";
    }
}

}  // namespace

std::string companionPath(const std::string& timerPath) {
    const std::string name = lastComponent(timerPath);
    const std::string folder = timerPath.substr(0, timerPath.size() - name.size());
    if (!endsWithTimerSuffix(name)) return timerPath + ".names.json";
    return folder + name.substr(0, name.size() - 4) + ".names.json";
}

CompanionRead readCompanion(const std::string& path, const SystemCalls& calls) {
    ReadOnlyFile file(calls);
    if (!file.open(path)) {
        if (file.failure() == ReadOnlyFile::Failure::Missing) return {};
        return unreadable(openFailureText(file.failure()));
    }
    if (file.size() > MaxCompanionSize)
        return unreadable("名称文件太大（" + std::to_string(file.size()) + " 字节）");
    // To its end, which may lie beyond the length it had when it was opened: one byte more than
    // that length shows in the first read whether it has grown since.
    std::string bytes(static_cast<std::size_t>(file.size()) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        const int wanted = static_cast<int>(bytes.size() - have);
        const int read = file.readAt(static_cast<std::int64_t>(have), bytes.data() + have, wanted);
        if (read < 0) return unreadable("读取名称文件失败");
        have += static_cast<std::size_t>(read);
        if (read < wanted) break;  // its end
        if (have > static_cast<std::size_t>(MaxCompanionSize)) return unreadable("名称文件太大");
        bytes.resize(have + 4096);
    }
    bytes.resize(have);
    CompanionRead result;
    result.read = readNamesText(bytes);
    result.state = result.read.damaged() ? CompanionState::Damaged : CompanionState::Read;
    return result;
}

ReplaceResult writeCompanion(const std::string& path, const Names& names,
                             const SystemCalls& calls) {
    return replaceFileContent(path, namesText(names), calls);
}
