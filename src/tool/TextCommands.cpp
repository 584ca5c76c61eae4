/*
 * Turns a timer file into text (dumpText) and a text into a timer file with its names beside it
 * (buildFile). Both read their input through readWhole and stop when reportUnread has printed a
 * message. Output meant for other programs goes to out, messages to err. buildFile parses the
 * whole text before it touches the disk, then writes the timer file, then the names, and its exit
 * status covers both.
 */
#include "tool/TextCommands.h"

#include <ostream>

#include "names/CompanionFile.h"
#include "platform/FileNames.h"
#include "platform/FileReplace.h"
#include "platform/Json.h"
#include "platform/ReadOnlyFile.h"
#include "schedule/TimerFile.h"
#include "textform/ScheduleText.h"
#include "tool/Tool.h"
#include "tool/ToolFiles.h"
#include "tool/ToolNames.h"

namespace {

// Far beyond a timer file and its text: what is longer is neither.
constexpr std::int64_t MaxFileBytes = 16 * 1024 * 1024;
// The larger limit is for the text, which takes more room than the bytes it describes. Both limits
// stay far below the range of int, which readWhole needs for its byte count.
constexpr std::int64_t MaxTextBytes = 64 * 1024 * 1024;

// Ends in one of three ways: a failure held in file, tooLong with no bytes read, or the content in
// bytes.
struct FileRead {
    LoadedFile file;  // path, failure and length, for the tool's messages
    std::string bytes;
    bool tooLong = false;
};

FileRead readWhole(const std::string& path, std::int64_t most, const SystemCalls& calls) {
    FileRead read;
    read.file.path = path;
    ReadOnlyFile file(calls);
    if (!file.open(path)) {
        read.file.failure = file.failure();
        return read;
    }
    // Set before the limit is tested, since the message about a file that is too long prints it. A
    // file of exactly the limit is still read.
    read.file.length = file.size();
    if (file.size() > most) {
        read.tooLong = true;
        return read;
    }
    read.bytes.resize(static_cast<std::size_t>(file.size()));
    const int count = static_cast<int>(read.bytes.size());
    read.file.bytesRead = file.readAt(0, read.bytes.data(), count);
    // A short read counts as a failure, so a part of a file is never taken for the whole.
    read.file.readFailed = read.file.bytesRead != count;
    return read;
}

// The caller has seen the message of a file that could not be read whole.
bool reportUnread(const FileRead& read, std::int64_t most, std::ostream& err) {
    // Asked first because a file that did not open has no length worth judging.
    if (!read.file.readable()) {
        err << failureMessage(read.file) << "\n";
        return true;
    }
    if (!read.tooLong) return false;
    err << "错误：" << displayName(read.file.path) << "：长度 " << read.file.length
        << " 字节，超过了 " << most / (1024 * 1024) << " MB，不会是定时文件或它的文本\n";
    return true;
}

// What build did with the companion beside its output.
struct CompanionWrite {
    std::string path;  // empty when the text says nothing of names
    bool written = false;
};

// error holds only mistakes in the text, with line and column. A failed write shows as written
// false and a status other than Ok, while error stays null. names is null when the companion has
// no path, which is also how buildFile reports a wrong text.
void printBuildJson(std::ostream& out, const Arguments& args, const BuiltFile* built, bool written,
                    const CompanionWrite& names, int status) {
    JsonWriter json;
    json.beginObject().key("command").value("build");
    json.key("text")
        .value(displayName(args.files[0]))
        .key("output")
        .value(displayName(args.files[1]));
    json.key("written").value(written).key("bytes").value(
        static_cast<std::int64_t>(written ? built->bytes.size() : 0));
    json.key("error");
    if (built && !built->ok())
        json.beginObject()
            .key("line")
            .value(built->error.line)
            .key("column")
            .value(built->error.column)
            .key("text")
            .value(built->error.reason)
            .endObject();
    else
        json.null();
    json.key("names");
    if (names.path.empty())
        json.null();
    else
        json.beginObject()
            .key("path")
            .value(displayName(names.path))
            .key("written")
            .value(names.written)
            .endObject();
    out << json.key("status").value(status).endObject().text() << "\n";
}

bool isMissing(const std::string& path, const SystemCalls& calls) {
    ReadOnlyFile file(calls);
    // Only a file that is not there counts. One that exists but cannot be opened is not missing,
    // so writeNames goes on to the write and reports its failure.
    return !file.open(path) && file.failure() == ReadOnlyFile::Failure::Missing;
}

// The names of the text as the companion beside the output, whole; none made for no names where
// there is none. False after its message.
bool writeNames(const Names& names, CompanionWrite& companion, std::ostream& err,
                const SystemCalls& calls) {
    // An empty set of names still replaces a companion that exists, so old names do not stay
    // beside the new timer file. Without one, the result is true although written stays false.
    if (names.empty() && isMissing(companion.path, calls)) return true;
    companion.written = writeCompanion(companion.path, names, calls).replaced();
    if (!companion.written)
        err << "错误：" << displayName(companion.path) << "：无法写入名称文件\n";
    return companion.written;
}

}  // namespace

int dumpText(const Arguments& args, std::ostream& out, std::ostream& err,
             const SystemCalls& calls) {
    FileRead read = readWhole(args.files[0], MaxFileBytes, calls);
    if (reportUnread(read, MaxFileBytes, err)) return ExitStatus::Unreadable;
    // A file of another length is only warned about: the dump goes on and the status stays Ok. The
    // warning goes to err, so the JSON on out remains whole.
    if (!read.file.complete())
        err << "警告：" << displayName(read.file.path) << "：" << lengthText(read.file)
            << "；文本写的是编辑器打开并保存它之后的内容\n";
    const ToolNames names = readToolNames(args.files[0], args.names, calls);
    warnOfNames(names, err);
    // A null pointer leaves the names out of the text, whether the user asked for that or there
    // are none to use.
    out << scheduleText(read.bytes, names.used() ? &names.names : nullptr);
    return ExitStatus::Ok;
}

// args.files must already hold two paths, the text and the output; they are not counted here.
int buildFile(const Arguments& args, std::ostream& out, std::ostream& err,
              const SystemCalls& calls) {
    const std::string& textPath = args.files[0];
    const std::string& outPath = args.files[1];
    const FileRead read = readWhole(textPath, MaxTextBytes, calls);
    if (reportUnread(read, MaxTextBytes, err)) return ExitStatus::Unreadable;
    const BuiltFile built = buildFromText(read.bytes);
    CompanionWrite companion;
    // A path is set only when the text speaks of names, even if it names nothing. Later steps take
    // an empty path to mean that the companion is left alone.
    if (built.names) companion.path = companionPath(outPath);
    if (!built.ok()) {
        err << "错误：" << displayName(textPath) << "：第 " << built.error.line << " 行第 "
            << built.error.column << " 列：" << built.error.reason << "\n";
        if (args.json) printBuildJson(out, args, &built, false, {}, ExitStatus::Unreadable);
        return ExitStatus::Unreadable;
    }
    std::string failure;
    // Points at the path the message will name; only the clash with the companion moves it away
    // from the output.
    const std::string* failed = &outPath;
    // Building over the text would lose the text.
    if (sameFile(textPath, outPath)) {
        // The order of this chain matters: replacing the output is the last condition, so it runs
        // only after both comparisons have found the text to be a different file.
        failure = "输出文件就是要读取的文本";
    } else if (!companion.path.empty() && sameFile(textPath, companion.path)) {
        failure = "名称文件就是要读取的文本";
        failed = &companion.path;
    } else if (!replaceFileContent(outPath, built.bytes, calls).replaced()) {
        failure = "无法写入";
    }
    if (!failure.empty()) err << "错误：" << displayName(*failed) << "：" << failure << "\n";
    // From here the result rests on failure alone, which is empty only if the output was replaced.
    const bool written = failure.empty();
    // The timer file first: its names describe it, and without it they describe nothing.
    const bool namesWritten =
        !written || companion.path.empty() || writeNames(*built.names, companion, err, calls);
    // If the timer file is written but the names are not, the timer file stays in place: the JSON
    // then has written true at the top, false under names, and the status is Unreadable.
    const int status = written && namesWritten ? ExitStatus::Ok : ExitStatus::Unreadable;
    if (args.json) printBuildJson(out, args, &built, written, companion, status);
    return status;
}

// The file length and exit statuses are plain words here, in Chinese and again in English, so a
// change in the code must be carried into both.
std::string dumpHelp() {
    return "dump 文件\n"
           "  把整个定时文件写成可读的 JSON 文本（标准输出）：每个程序的每条定时的字段，以及\n"
           "  字段说明不了的每个字节（不是定时的序号、记录中的其他字节、扇区之间的间隙、运行\n"
           "  程序字节、文件末尾多出的内容）。长度不是 81921 字节的文件，写的是编辑器打开并\n"
           "  保存它之后的内容。旁边的名称文件中的名称也写进文本：程序和定时的名称写在它们旁边，\n"
           "  其余的写在 names 中（--no-names 不写）。\n"
           "  Writes the whole timer file as readable JSON on standard output: each timer's "
           "fields\n"
           "  and every byte they do not explain (slots that hold no timer, other bytes of a\n"
           "  record, the gaps between the sectors, the run-program byte, what follows it). A\n"
           "  file not of 81,921 bytes is written as the editor saves it once opened. The names "
           "of\n"
           "  the names file beside it are written too: a program's and a timer's beside them, "
           "the\n"
           "  rest in \"names\" (not with --no-names).\n"
           "  退出状态 Exit: 0, 2 无法读取 unreadable.\n";
}

// The promises made here rest on the order of steps in buildFile: parse first, then replace the
// output, then write the names. Moving a write before the parse check would break the one that a
// wrong text writes nothing.
std::string buildHelp() {
    return "build 文本 输出.mtf\n"
           "  由 dump 的文本（或手写的同样格式的文本）生成定时文件：dump 出的文本逐字节还原\n"
           "  原文件。文本有错时给出行号和列号，不写任何文件。输出文件整体替换，中途失败时\n"
           "  原文件保持不变。文本中有名称（或有 names）时，把名称写进输出文件旁边的名称文件，\n"
           "  名称从不改变定时文件的任何字节；文本中没有名称时，旁边的名称文件保持不变。\n"
           "  Builds the timer file from a text as dump writes it (or one written by hand in the\n"
           "  same form): a dumped text gives the file back byte for byte. A wrong text is "
           "refused\n"
           "  with its line and column and nothing is written. The output is replaced whole; a\n"
           "  failure leaves what it held. A text with names (or \"names\") writes them into the\n"
           "  names file beside the output, after it; names never change a byte of the timer\n"
           "  file. A text without names leaves that names file as it is.\n"
           "  退出状态 Exit: 0, 2 文本无法读取或有错，或无法写入 text unreadable or wrong, or not\n"
           "  written.\n";
}
