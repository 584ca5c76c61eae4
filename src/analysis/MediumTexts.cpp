/*
 * Turns the facts about a medium and the result of a copy into sentences for the user. Before a
 * write, writeBlocker names what rules it out, while mediumWarnings collects doubts that do not by
 * themselves block it. After a write, copyDoneText words a success and copyFailureText joins the
 * cause from failureReason to what the medium now holds. Nothing here touches the medium: the
 * texts depend only on the structures passed in.
 */
#include "analysis/MediumTexts.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "schedule/TimerFile.h"

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : "、") + name;
    return text;
}

// Only Other, or a value outside the listed ones, reaches the last line and shows the system's
// error number. None gives an empty reason.
std::string failureReason(const MediumCopy& copy) {
    switch (copy.failure) {
        case CopyFailure::None:
            return "";
        case CopyFailure::MediumGone:
            return "U盘已不在原处：它已被拔出或卸载。";
        case CopyFailure::Removed:
            return "写入时U盘断开或出现读写错误，请检查U盘是否插好。";
        case CopyFailure::Full:
            return "U盘空间不足，写不下定时文件。";
        case CopyFailure::ReadOnly:
            return "U盘是只读的（可能拨上了写保护开关），无法写入。";
        case CopyFailure::Locked:
            return "U盘上的定时文件正被另一个定时编辑程序打开，请先在那里关闭它。";
        case CopyFailure::Mismatch:
            return "读回的内容与写入的不同：U盘可能已损坏，请换一个U盘。";
        case CopyFailure::Other:
            break;
    }
    return "写入U盘失败（系统错误 " + std::to_string(copy.error) + "）。";
}

}  // namespace

std::string otherTimerFilesWarning(const std::vector<std::string>& names) {
    return "U盘上还有播放机不读取的定时文件：" + joined(names);
}

// Linux names them in lower case ("vfat"), Windows in upper case ("FAT32", "exFAT").
bool isFatFileSystem(const std::string& fileSystem) {
    static constexpr std::array<const char*, 7> fat = {"vfat",  "msdos", "fat",  "fat12",
                                                       "fat16", "fat32", "exfat"};
    std::string name = fileSystem;
    // Folds only A to Z, by adding 32, so the result does not depend on the locale: "exFAT"
    // becomes "exfat" and matches the list.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    for (const char* known : fat)
        if (name == known) return true;
    return false;
}

// The checks are independent and their order is the order shown, so one medium can get several
// warnings. A confirmed removable medium adds none for that check.
std::vector<std::string> mediumWarnings(const MediumFacts& facts) {
    std::vector<std::string> warnings;
    if (facts.removable == RemovableCheck::NoService)
        warnings.push_back(
            "没有找到桌面的磁盘服务（UDisks2），无法确认这是U盘：请确认它是播放机的U盘。");
    if (facts.removable == RemovableCheck::Denied)
        warnings.push_back(
            "磁盘服务没有把它认作可移动的U盘（可能是读卡器、虚拟盘或硬盘）：请确认它是播放机的U盘"
            "。");
    if (!facts.atVolumeRoot)
        warnings.push_back(std::string("所选的文件夹不是U盘的根文件夹：播放机只读取根文件夹中的 ") +
                           MachineFileName + "。");
    if (!facts.files.otherTimerFiles.empty())
        warnings.push_back(otherTimerFilesWarning(facts.files.otherTimerFiles) + "。播放机只读取 " +
                           MachineFileName + "。");
    // An empty file system name matches no FAT name, so it warns as well and is shown as unknown.
    if (!isFatFileSystem(facts.fileSystem))
        warnings.push_back("U盘的文件系统是 " +
                           (facts.fileSystem.empty() ? std::string("未知") : facts.fileSystem) +
                           "，不是 FAT 或 exFAT：播放机可能读不了。");
    // Exactly 131,072 free bytes pass; one byte less warns.
    if (facts.bytesFree < MediumSpaceNeeded)
        warnings.push_back("U盘剩余空间不足：只剩 " + sizeText(facts.bytesFree) +
                           "，写入定时文件需要 " + sizeText(MediumSpaceNeeded) + "。");
    return warnings;
}

std::string writeBlocker(const MediumFacts& facts) {
    // Tested first, so a read-only medium whose folder is also unreadable reports only the
    // read-only mount.
    if (facts.readOnly) return "U盘是只读挂载的（可能拨上了写保护开关），无法写入。";
    if (!facts.files.readable) return "无法读取这个文件夹的内容，无法写入。";
    return "";
}

std::string sizeText(std::int64_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + " 字节";
    static constexpr std::array<const char*, 4> units = {"KB", "MB", "GB", "TB"};
    double size = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // Stops at the last unit, so huge sizes stay in TB with a larger number. 1,048,576 bytes start
    // as 1024.0 KB and become "1.0 MB".
    for (; size >= 1024 && unit + 1 < units.size(); ++unit) size /= 1024;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", size, units[unit]);
    return text;
}

// Does not look at copy.failure: the caller must have found the copy successful.
std::string copyDoneText(const MediumCopy& copy, const std::string& shownPath) {
    std::string text = "已写入并核对：" + shownPath;
    if (!copy.cacheDropped) text += "（系统没有让读回绕过缓存，读回的可能是内存中的内容）";
    return text;
}

std::string copyFailureText(const MediumCopy& copy, const std::string& shownName) {
    const std::string reason = failureReason(copy);
    // Has to come before the test of replaced: once the new file has its name, saying that the old
    // one is unchanged would be false.
    if (copy.renamed)
        return reason + "新的 " + shownName +
               " 已在U盘上，但可能没有全部写到U盘里：请再写一次，或安全弹出后再拔出。";
    if (copy.replaced) return reason + "U盘上原有的 " + shownName + " 没有改变。";
    return reason + "U盘上没有写入 " + shownName + "。";
}
