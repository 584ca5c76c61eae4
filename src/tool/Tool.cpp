#include "tool/Tool.h"

#include <fstream>
#include <ostream>

#include "analysis/ListRows.h"
#include "analysis/MediumTexts.h"
#include "platform/FileNames.h"
#include "schedule/MediumCopy.h"
#include "tool/CheckReport.h"
#include "tool/DiffReport.h"
#include "tool/ShowReport.h"
#include "tool/TextCommands.h"
#include "tool/ToolArguments.h"

namespace {

// Where the results and messages go, and what the files are read with.
struct Streams {
    std::ostream& out;
    std::ostream& err;
    const SystemCalls& calls;
};

void printJson(Streams& s, const JsonWriter& json) {
    s.out << json.text() << "\n";
}

// The caller has seen the message of an unreadable file on err.
bool reportUnreadable(Streams& s, const LoadedFile& file) {
    if (file.readable()) return false;
    s.err << failureMessage(file) << "\n";
    return true;
}

void warnIfIncomplete(Streams& s, const LoadedFile& file) {
    if (file.complete()) return;
    s.err << "警告：" << displayName(file.path) << "：" << lengthText(file) << "\n";
}

int check(const Arguments& args, Streams& s) {
    int status = ExitStatus::Ok;
    JsonWriter json;
    json.beginObject().key("command").value("check").key("files").beginArray();
    for (const std::string& path : args.files) {
        const FileCheck c = checkFile(path, s.calls);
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
    const ShownList list = showList(file, args.program, args.list);
    // As the window decides: no weekly list without a valid timer, an empty one without entries.
    if (list.kind == ListKind::Week && list.playable == 0) s.err << NoPlayableTimersText << "\n";
    if (!args.json) {
        s.out << listText(list);
        return ExitStatus::Ok;
    }
    JsonWriter json;
    json.beginObject().key("command").value("show").key("result");
    writeListJson(json, file, list);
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
    const ScheduleDiff d = diffFiles(before, after);
    const int status = d.equal() ? ExitStatus::Ok : ExitStatus::Findings;
    if (!args.json) {
        s.out << diffText(d);
        return status;
    }
    JsonWriter json;
    json.beginObject().key("command").value("diff").key("result");
    writeDiffJson(json, before, after, d);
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

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(fileSystemPath(path), std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return !out.fail();
}

// Writes one output; false after its message.
bool writeOutput(const std::string& input, const std::string& path, Streams& s,
                 const std::function<bool(std::string&)>& write) {
    std::string error = "无法写入";
    // Writing the sheet over a file the tool reads would destroy that file.
    if (sameFile(input, path))
        error = "输出文件就是要读取的定时文件";
    else if (write(error))
        return true;
    s.err << "错误：" << displayName(path) << "：" << error << "\n";
    return false;
}

void writePathOrNull(JsonWriter& json, const std::string& path) {
    if (path.empty())
        json.null();
    else
        json.value(displayName(path));
}

void printExportJson(Streams& s, const Arguments& args, const WeekSheet& sheet, bool written) {
    JsonWriter json;
    json.beginObject().key("command").value("export");
    json.key("path").value(displayName(args.files[0])).key("program").value(sheet.program);
    json.key("rows").value(static_cast<int>(sheet.rows.size())).key("csv");
    writePathOrNull(json, args.csvPath);
    json.key("pdf");
    writePathOrNull(json, args.pdfPath);
    printJson(s, json.key("written").value(written).endObject());
}

int exportSheet(const Arguments& args, Streams& s, const ToolContext& context) {
    const std::string& input = args.files[0];
    const LoadedFile file = loadTimerFile(input, s.calls);
    if (reportUnreadable(s, file)) return ExitStatus::Unreadable;
    warnIfIncomplete(s, file);
    const int runProgram = file.schedule.runProgram();
    const WeekSheet sheet =
        buildWeekSheet(analyzeWeek(file.schedule, args.program ? args.program : runProgram),
                       displayName(lastComponent(input)), runProgram, context.today);
    bool ok = true;
    if (!args.csvPath.empty())
        ok = writeOutput(input, args.csvPath, s, [&](std::string&) {
            return writeText(args.csvPath, weekSheetCsv(sheet));
        });
    if (!args.pdfPath.empty())
        ok = writeOutput(input, args.pdfPath, s,
                         [&](std::string& error) {
                             if (!context.writePdf) return false;
                             return context.writePdf(sheet, args.pdfPath, error);
                         }) &&
             ok;
    if (args.json) printExportJson(s, args, sheet, ok);
    return ok ? ExitStatus::Ok : ExitStatus::Unreadable;
}

}  // namespace

int runTool(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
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
    }
    return ExitStatus::Usage;
}
