#include "tool/Tool.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "analysis/ListRows.h"
#include "analysis/MediumTexts.h"
#include "platform/FileNames.h"
#include "schedule/MediumCopy.h"
#include "tool/CheckReport.h"
#include "tool/CompanionLookup.h"
#include "tool/DiffReport.h"
#include "tool/PlanCommand.h"
#include "tool/ShowReport.h"
#include "tool/TextCommands.h"
#include "tool/ToolArguments.h"

namespace {

// Where the results and messages go, and what the files are read with.
struct Streams {
    // These are references, so both streams and the system calls must outlive the command that
    // uses them.
    std::ostream& out;
    std::ostream& err;
    const SystemCalls& calls;
};

void printJson(Streams& s, const JsonWriter& json) {
    s.out << json.text() << "\n";
}

// The caller has seen the message of an unreadable file on err.
bool reportUnreadable(Streams& s, const LoadedFile& file) {
    // True means that the file is unusable and its message is out, so callers can turn the result
    // straight into a status.
    if (file.readable()) return false;
    s.err << failureMessage(file) << "\n";
    return true;
}

// An incomplete file is still processed; the warning leaves the exit status alone.
void warnIfIncomplete(Streams& s, const LoadedFile& file) {
    if (file.complete()) return;
    s.err << "警告：" << displayName(file.path) << "：" << lengthText(file) << "\n";
}

int check(const Arguments& args, Streams& s) {
    int status = ExitStatus::Ok;
    JsonWriter json;
    json.beginObject().key("command").value("check").key("files").beginArray();
    const CompanionLookup lookup(args.names ? args.files : std::vector<std::string>());
    for (std::size_t i = 0; i < args.files.size(); ++i) {
        const std::string& path = args.files[i];
        const FileCheck c = checkFile(path, s.calls, args.names, !args.names || lookup.mayExist(i));
        warnOfNames(c.names, s.err);
        if (reportUnreadable(s, c.file))
            status = ExitStatus::Unreadable;
        else if (c.findings() > 0 && status == ExitStatus::Ok)
            status = ExitStatus::Findings;
        if (args.json)
            writeCheckJson(json, c);
        else if (c.file.readable())
            s.out << checkText(c) << (&path != &args.files.back() ? "\n" : "");
    }
    json.endArray().key("status").value(status).endObject();
    if (args.json) printJson(s, json);
    return status;
}

int show(const Arguments& args, Streams& s) {
    LoadedFile file = loadTimerFile(args.files[0], s.calls);
    if (reportUnreadable(s, file)) return ExitStatus::Unreadable;
    warnIfIncomplete(s, file);
    ToolNames names = readToolNames(file.path, args.names, s.calls);
    names.judge(file.schedule);
    warnOfNames(names, s.err);
    const ShownList list = showList(file, args.program, args.list);
    // As the window decides: no weekly list without a valid timer, an empty one without entries.
    if (list.kind == ListKind::Week && list.playable == 0) s.err << NoPlayableTimersText << "\n";
    if (!args.json) {
        s.out << listText(list, names);
        return ExitStatus::Ok;
    }
    JsonWriter json;
    json.beginObject().key("command").value("show").key("result");
    writeListJson(json, file, list, names);
    printJson(s, json.endObject());
    return ExitStatus::Ok;
}

int diff(const Arguments& args, Streams& s) {
    const LoadedFile before = loadTimerFile(args.files[0], s.calls);
    const LoadedFile after = loadTimerFile(args.files[1], s.calls);
    // Both messages, when neither file can be read.
    const bool oldUnreadable = reportUnreadable(s, before);
    const bool newUnreadable = reportUnreadable(s, after);
    if (oldUnreadable || newUnreadable) return ExitStatus::Unreadable;
    const DiffNames names = diffFileNames(before, after, args.names, s.calls);
    warnOfNames(names.before, s.err);
    warnOfNames(names.after, s.err);
    const ScheduleDiff d = diffFiles(before, after);
    const bool equal = d.equal() && names.changes.empty();
    const int status = equal ? ExitStatus::Ok : ExitStatus::Findings;
    if (!args.json) {
        s.out << diffReportText(before, after, d, names);
        return status;
    }
    JsonWriter json;
    json.beginObject().key("command").value("diff").key("result");
    writeDiffJson(json, before, after, d, names);
    printJson(s, json.key("status").value(status).endObject());
    return status;
}

// What verify found on the medium.
struct MediumCheck {
    const std::string& root;
    MediumFiles files;
    std::optional<bool> identical;  // nullopt: no machine file to compare with
};

std::vector<std::string> shownNames(const std::vector<std::string>& names) {
    std::vector<std::string> shown;
    for (const std::string& name : names) shown.push_back(displayName(name));
    return shown;
}

void printVerifyJson(Streams& s, const MediumCheck& m, const LoadedFile* onMedium,
                     const LoadedFile& file, const ScheduleDiff* d, int status) {
    JsonWriter json;
    json.beginObject().key("command").value("verify").key("result").beginObject();
    json.key("root").value(displayName(m.root)).key("machineFile");
    if (onMedium)
        json.value(displayName(onMedium->path));
    else
        json.null();
    json.key("otherTimerFiles").strings(shownNames(m.files.otherTimerFiles));
    json.key("identical").value(m.identical.value_or(false)).key("diff");
    if (d)
        writeDiffJson(json, *onMedium, file, *d);
    else
        json.null();
    printJson(s, json.endObject().key("status").value(status).endObject());
}

// The stick's timer file against the file that should be on it: equal only byte for byte, and
// the diff says what writing the file would change.
int verify(const Arguments& args, Streams& s) {
    const LoadedFile file = loadTimerFile(args.files[0], s.calls);
    if (reportUnreadable(s, file)) return ExitStatus::Unreadable;
    MediumCheck m{args.files[1], findMediumFiles(args.files[1], s.calls), std::nullopt};
    if (!m.files.readable) {
        s.err << "错误：" << displayName(m.root) << "：无法读取这个文件夹\n";
        return ExitStatus::Unreadable;
    }
    if (!m.files.otherTimerFiles.empty())
        s.err << "警告：" << displayName(m.root) << "："
              << otherTimerFilesWarning(shownNames(m.files.otherTimerFiles)) << "\n";
    if (m.files.machineFile.empty()) {
        if (args.json)
            printVerifyJson(s, m, nullptr, file, nullptr, ExitStatus::Findings);
        else
            s.out << "不同：" << displayName(m.root) << " 上没有 " << MachineFileName << "\n";
        return ExitStatus::Findings;
    }
    const LoadedFile onMedium = loadTimerFile(childPath(m.root, m.files.machineFile), s.calls);
    if (reportUnreadable(s, onMedium)) return ExitStatus::Unreadable;
    m.identical = sameBytes(onMedium.path, file.path, s.calls);
    if (!m.identical) {
        s.err << "错误：" << displayName(onMedium.path) << "：读取失败\n";
        return ExitStatus::Unreadable;
    }
    const ScheduleDiff d = diffFiles(onMedium, file);
    const int status = *m.identical ? ExitStatus::Ok : ExitStatus::Findings;
    if (args.json) {
        printVerifyJson(s, m, &onMedium, file, &d, status);
        return status;
    }
    const std::string pair = displayName(onMedium.path) + " 与 " + displayName(file.path);
    if (*m.identical) {
        s.out << "相同：" << pair << " 逐字节一致\n";
        return status;
    }
    s.out << "不同：" << pair << "\n";
    s.out << (d.equal() ? "定时和运行程序都相同，只有播放机不读取的字节不同\n" : diffText(d));
    return status;
}

// The file holds all the bytes, or it is gone: a sheet cut short would pass for a whole one.
// Only a regular file under that very name is removed, never a device or what a link leads to.
bool writeOutputFile(const std::string& path, const std::string& bytes) {
    const std::filesystem::path name = fileSystemPath(path);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out.fail()) return true;
    std::error_code error;
    if (std::filesystem::symlink_status(name, error).type() == std::filesystem::file_type::regular)
        std::filesystem::remove(name, error);
    return false;
}

// Two names of one file: the same words, a path that leads to the same place, or one file
// under both names already.
bool sameOutput(const std::string& a, const std::string& b) {
    if (a == b || sameFile(a, b)) return true;
    const auto place = [](const std::string& name, std::error_code& error) {
        const auto full = std::filesystem::absolute(fileSystemPath(name), error);
        return error ? full : std::filesystem::weakly_canonical(full, error);
    };
    std::error_code errorA, errorB;
    const auto placeA = place(a, errorA), placeB = place(b, errorB);
    return !errorA && !errorB && placeA == placeB;
}

// One output and how it is made; make gives false with the reason when it cannot.
struct Output {
    const std::string& path;
    std::string failure;  // what a failed write says
    std::function<bool(std::string& bytes, std::string& error)> make;
};

// Writes one output; false after its message.
bool writeOutput(const std::string& input, Output output, Streams& s) {
    std::string error = output.failure;
    std::string bytes;
    // Writing the sheet over a file the tool reads would destroy that file.
    if (sameFile(input, output.path))
        error = "输出文件就是要读取的定时文件";
    else if (output.make(bytes, error) && writeOutputFile(output.path, bytes))
        return true;
    s.err << "错误：" << displayName(output.path) << "：" << error << "\n";
    return false;
}

// An empty path means that this output was not asked for.
void writePathOrNull(JsonWriter& json, const std::string& path) {
    if (path.empty())
        json.null();
    else
        json.value(displayName(path));
}

void printExportJson(Streams& s, const Arguments& args, const WeekSheet& sheet, int playable,
                     bool written) {
    JsonWriter json;
    json.beginObject().key("command").value("export");
    json.key("path").value(displayName(args.files[0])).key("program").value(sheet.program);
    json.key("rows").value(static_cast<int>(sheet.rows.size())).key("csv");
    writePathOrNull(json, args.csvPath);
    json.key("pdf");
    writePathOrNull(json, args.pdfPath);
    json.key("playable").value(playable);
    printJson(s, json.key("written").value(written).endObject());
}

// Writes the outputs asked for; false once one failed, after its message.
bool writeSheet(const Arguments& args, const SheetSource& source, const WeekSheet& sheet,
                Streams& s, const ToolContext& context) {
    const std::string& input = args.files[0];
    if (!args.csvPath.empty() && !args.pdfPath.empty() && sameOutput(args.csvPath, args.pdfPath)) {
        // The second would take the place of the first.
        s.err << "错误：" << displayName(args.pdfPath) << "：--csv 与 --pdf 不能是同一个文件\n";
        return false;
    }
    bool ok = true;
    if (!args.csvPath.empty())
        ok = writeOutput(input,
                         {args.csvPath, "无法写入",
                          [&](std::string& bytes, std::string&) {
                              bytes = weekSheetCsv(sheet);
                              return true;
                          }},
                         s);
    if (!args.pdfPath.empty())
        ok = writeOutput(input,
                         {args.pdfPath, "无法写入 PDF",
                          [&](std::string& bytes, std::string& error) {
                              return context.writePdf && context.writePdf(source, bytes, error);
                          }},
                         s) &&
             ok;
    return ok;
}

int exportSheet(const Arguments& args, Streams& s, const ToolContext& context) {
    const std::string& input = args.files[0];
    LoadedFile file = loadTimerFile(input, s.calls);
    if (reportUnreadable(s, file)) return ExitStatus::Unreadable;
    warnIfIncomplete(s, file);
    const int program = args.program ? args.program : file.schedule.runProgram();
    ToolNames names = readToolNames(file.path, args.names, s.calls);
    warnOfNames(names, s.err);
    SheetSource source{
        std::move(file.schedule), program, displayName(lastComponent(input)), context.today, {}};
    if (names.used()) source.names = std::move(names.names);
    const WeekAnalysis analysis = analyzeWeek(source.schedule, program);
    const WeekSheet sheet = buildWeekSheet(analysis, source.fileName, source.schedule.runProgram(),
                                           source.date, source.names, source.schedule);
    const int playable = static_cast<int>(analysis.playable.size());
    int status = ExitStatus::Ok;
    // As the window decides: without a valid timer there is no weekly list to put on paper.
    if (playable == 0) {
        s.err << NoPlayableTimersText << "\n";
        status = ExitStatus::Findings;
    } else if (!writeSheet(args, source, sheet, s, context)) {
        status = ExitStatus::Unreadable;
    }
    if (args.json) printExportJson(s, args, sheet, playable, status == ExitStatus::Ok);
    return status;
}

int runCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
               const ToolContext& context) {
    Streams s{out, err, *context.calls};
    const ParsedArguments parsed = parseArguments(words);
    if (!parsed.arguments) {
        // The error may quote a word of the line, which may hold any bytes.
        err << "timer-file：" << displayName(parsed.error) << "\n用 timer-file --help 查看用法。\n";
        return ExitStatus::Usage;
    }
    const Arguments& args = *parsed.arguments;
    switch (args.command) {
        case Command::Help:
            out << toolHelp(args.topic);
            return ExitStatus::Ok;
        case Command::Version:
            out << "timer-file " << context.version << "\n";
            return ExitStatus::Ok;
        case Command::Check:
            return check(args, s);
        case Command::Show:
            return show(args, s);
        case Command::Diff:
            return diff(args, s);
        case Command::Export:
            return exportSheet(args, s, context);
        case Command::Verify:
            return verify(args, s);
        case Command::Dump:
            return dumpText(args, out, err, s.calls);
        case Command::Build:
            return buildFile(args, out, err, s.calls);
        case Command::Plan:
            return planCommand(
                args, out, err,
                {context.today, context.utcSeconds, s.calls, context.writeYearPagePdf});
    }
    return ExitStatus::Usage;
}

}  // namespace

int runTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
            const ToolContext& context) {
    const int status = runCommand(words, out, err, context);
    // A result that never reached its reader (a full disk, a closed pipe) is no result.
    out.flush();
    if (out) return status;
    err << "错误：无法写入标准输出\n";
    return ExitStatus::Unreadable;
}
