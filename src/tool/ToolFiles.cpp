/*
 * Turns the outcome of loading a timer file into words: why it could not be opened or read, how
 * its length compares with a complete file, and whether two files match byte for byte. failureText
 * and failureKey walk the same cases, one in words and one as keys, so a new failure case has to
 * be added to both. Nothing here prints; the results go back as strings or an optional.
 */
#include "tool/ToolFiles.h"

#include <algorithm>
#include <vector>

#include "platform/FileNames.h"
#include "platform/Json.h"

namespace {

std::string bytesText(std::int64_t n) {
    return std::to_string(n) + " 字节";
}

}  // namespace

std::string failureText(const LoadedFile& file) {
    // Tested before the switch, so that a file that opened but failed while being read does not
    // fall into None and come back with an empty text.
    if (file.readFailed) return "读取失败";
    switch (file.failure) {
        case ReadOnlyFile::Failure::None:
            return "";
        case ReadOnlyFile::Failure::Missing:
            return "文件不存在";
        case ReadOnlyFile::Failure::NoPermission:
            return "没有读取权限";
        case ReadOnlyFile::Failure::Folder:
            return "这是一个文件夹，不是文件";
        case ReadOnlyFile::Failure::NotAFile:
            return "这不是普通文件";
        case ReadOnlyFile::Failure::Other:
            break;
    }
    return "无法打开";
}

std::string failureKey(const LoadedFile& file) {
    if (file.readFailed) return "read-error";
    switch (file.failure) {
        case ReadOnlyFile::Failure::None:
            return "";
        case ReadOnlyFile::Failure::Missing:
            return "missing";
        case ReadOnlyFile::Failure::NoPermission:
            return "no-permission";
        case ReadOnlyFile::Failure::Folder:
            return "folder";
        case ReadOnlyFile::Failure::NotAFile:
            return "not-a-file";
        case ReadOnlyFile::Failure::Other:
            break;
    }
    return "cannot-open";
}

std::string lengthText(const LoadedFile& file) {
    const std::string length = "长度 " + bytesText(file.length);
    if (file.complete()) return length + "，是完整的定时文件";
    const std::string norm = "（定时文件为 " + bytesText(TimerFileSize) + "）";
    if (file.length > TimerFileSize)
        return length + "，比定时文件长" + norm + "：多出的 " +
               bytesText(file.length - TimerFileSize) + " 不会被读取";
    // Only whole records count here, and a short file can still hold all of them when just what
    // follows them is cut off.
    const int records = recordsInFile(file.bytesRead);
    const std::string took =
        records == ProgramCount * SlotsPerProgram
            ? "全部 " + std::to_string(records) + " 条定时记录已读入"
            : "只读入了前 " + std::to_string(records) + " 条完整的定时记录，其余的定时按空白";
    return length + "，比定时文件短" + norm + "：" + took + "，缺少运行程序，按程序 1";
}

std::string machineFileNameWarning() {
    return std::string("文件名不是 ") + MachineFileName + "，播放机只读取名为 " + MachineFileName +
           " 的定时文件";
}

std::optional<bool> sameBytes(const std::string& a, const std::string& b,
                              const SystemCalls& calls) {
    ReadOnlyFile fa(calls), fb(calls);
    if (!fa.open(a) || !fb.open(b)) return std::nullopt;
    constexpr int Chunk = 65536;
    std::vector<char> ba(Chunk), bb(Chunk);
    for (std::int64_t at = 0;; at += Chunk) {
        const int na = fa.readAt(at, ba.data(), Chunk);
        const int nb = fb.readAt(at, bb.data(), Chunk);
        if (na < 0 || nb < 0) return std::nullopt;
        // The counts are compared first, so equal only runs over bytes that both reads filled.
        if (na != nb || !std::equal(ba.begin(), ba.begin() + na, bb.begin())) return false;
        // A short read is taken as the end of both files. At exactly 65536 bytes the first round
        // is full, and a second one reads 0 and 0 and ends here.
        if (na < Chunk) return true;
    }
}

std::string failureMessage(const LoadedFile& file) {
    return "错误：" + displayName(file.path) + "：" + failureText(file);
}
