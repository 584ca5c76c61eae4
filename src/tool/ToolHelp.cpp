/*
 * Holds the help texts of the command-line tool and picks one by topic. The texts are constants in
 * Chinese and English, except those of dump, build and plan, which come from functions. toolHelp
 * returns a single command's text for a known topic and otherwise joins the introduction, the
 * usage and all the texts into the full help. Exit codes, defaults and file names stand in them as
 * plain words, so a change in a command's behaviour has to be carried over by hand.
 */
#include "tool/PlanCommand.h"
#include "tool/TextCommands.h"
#include "tool/Tool.h"

namespace {

// Adjacent literals join without a break, so a usage line ends only at a newline escape: the two
// literals for plan print as one line.
constexpr const char* Usage =
    "用法 Usage:\n"
    "  timer-file check [--json] [--no-names] 文件FILE...\n"
    "  timer-file show 文件FILE [--program N] [--list|--week] [--json] [--no-names]\n"
    "  timer-file diff [--json] [--no-names] 旧文件OLD 新文件NEW\n"
    "  timer-file export 文件FILE [--program N] [--csv 输出OUT] [--pdf 输出OUT] [--json]\n"
    "                   [--no-names]\n"
    "  timer-file verify [--json] 文件FILE U盘根文件夹MEDIUM_ROOT\n"
    "  timer-file dump [--no-names] 文件FILE > 文本TEXT\n"
    "  timer-file build [--json] 文本TEXT 输出OUT.mtf\n"
    "  timer-file plan 文件FILE [--date YYYY-MM-DD] [--ics 输出OUT.ics] [--pdf 输出OUT.pdf] "
    "[--json]\n"
    "  timer-file --help | COMMAND --help | --version\n";

// The length and the file name are written out here, not taken from TimerFileSize or
// MachineFileName, so they do not follow those constants.
constexpr const char* Check =
    "check 文件...\n"
    "  检查每个定时文件：长度是否为完整的 81921 字节、运行程序，以及每个程序定义的定时、\n"
    "  无效的定时及原因、一周中的冲突。文件名不是 tltiming.mtf 时给出警告。\n"
    "  只读打开，不加锁，从不写入。\n"
    "  Checks each timer file: complete length (81,921 bytes), run program, and per program\n"
    "  the timers defined, those that never run with their reasons, and the week's clashes.\n"
    "  Warns when the name is not tltiming.mtf. Opens read-only, takes no lock, never writes.\n"
    "  有名称文件时，说明多少条定时有名称，并用编号和名称称呼定时。\n"
    "  With a names file, says how many timers have names and calls timers by number and name.\n"
    "  退出状态 Exit: 0 没有发现 no finding, 1 有发现 findings, 2 有文件无法读取 unreadable.\n";

constexpr const char* Show =
    "show 文件 [--program N] [--list|--week]\n"
    "  以制表符分隔的列输出定时核对列表（--list，默认）或每周定时排序（--week），\n"
    "  文字与窗口中的单元格相同。默认程序为文件的运行程序。\n"
    "  Prints the check list (--list, default) or the weekly run order (--week) as\n"
    "  tab-separated cells, the same texts as the window's. Default program: the run program.\n"
    "  有名称文件时加第六列：定时的名称；--json 的每一行另有一句话说明这条定时。\n"
    "  With a names file, a sixth cell holds the timer's name; with --json each row also says\n"
    "  its timer in one sentence.\n"
    "  退出状态 Exit: 0, 2 无法读取 unreadable.\n";

// Exit status 1 means a difference, not a failure; a script has to test for 2 to learn that a file
// could not be read.
constexpr const char* Diff =
    "diff 旧文件 新文件\n"
    "  列出运行程序以及每个程序每条定时变化的字段，含旧值和新值；没有字段显示的其他\n"
    "  变化字节按其在记录中的偏移列出。有名称文件时用名称称呼定时，并列出改变了的名称和\n"
    "  备注。\n"
    "  Lists the run program and, per program and timer, each changed field, old and new;\n"
    "  any other changed byte of the record by its offset. With names files, calls timers by\n"
    "  their names and lists every name and note that changed.\n"
    "  退出状态 Exit: 0 相同 equal, 1 不同（定时或名称） different (timers or names),\n"
    "  2 无法读取 unreadable.\n";

constexpr const char* Export =
    "export 文件 [--program N] --csv 输出 | --pdf 输出\n"
    "  把定时排序表写成 CSV（UTF-8）或 PDF，不需要显示器。默认程序为运行程序。\n"
    "  Writes the week sheet as CSV (UTF-8) or PDF, without a display. Default program: the\n"
    "  run program.\n"
    "  有名称文件时，表中和第一页用名称称呼定时（--no-names 不用）。\n"
    "  With a names file, the sheet and its first page call timers by name (not with\n"
    "  --no-names).\n"
    "  退出状态 Exit: 0, 1 没有有效的定时 no valid timer, 2 无法读取或写入 unreadable or not\n"
    "  written.\n";

constexpr const char* Verify =
    "verify 文件 U盘根文件夹\n"
    "  把文件与U盘根文件夹中播放机读取的定时文件（tltiming.mtf，不分大小写）逐字节核对；\n"
    "  不同时列出把文件写入U盘会带来的变化。U盘上还有其他 .mtf 文件时给出警告。\n"
    "  Compares the file byte for byte with the timer file the machine reads at the medium's\n"
    "  root (tltiming.mtf in any case); when they differ, lists what writing the file there\n"
    "  would change. Warns of other .mtf files there. Opens read-only, never writes.\n"
    "  退出状态 Exit: 0 相同 equal, 1 不同或没有 different or missing, 2 无法读取 unreadable.\n";

// Appears only in the full help: the text for a single topic leaves out the shared options and
// exit status 64.
constexpr const char* Common =
    "选项 Options:\n"
    "  --json      机器可读的输出 machine-readable output (README: JSON)\n"
    "  --no-names  不读取定时文件旁边的名称文件 do not read the names file beside the timer\n"
    "              file (check, show, diff, dump)\n"
    "  --help, -h  本帮助，出现在命令行任何位置都优先 this help, wherever it stands\n"
    "  --version   版本 version\n"
    "命令行错误的退出状态为 64。Exit status 64: the command line is not understood.\n";

}  // namespace

// A topic must match exactly, in lower case. Anything else, the empty string included, gets the
// full help and no error, so a caller that wants to reject unknown commands has to do so itself.
std::string toolHelp(const std::string& topic) {
    if (topic == "check") return Check;
    if (topic == "show") return Show;
    if (topic == "diff") return Diff;
    if (topic == "export") return Export;
    if (topic == "verify") return Verify;
    if (topic == "dump") return dumpHelp();
    if (topic == "build") return buildHelp();
    if (topic == "plan") return planHelp();
    // The first operand has to be a std::string, since two character pointers cannot be added; the
    // rest of the chain then appends to it.
    return std::string(
               "timer-"
               "file：不用窗口检查、查看、比较、导出和核对定时文件，在定时文件与文本之间转换，"
               "显示年度安排。\n"
               "timer-file: check, show, compare, export and verify timer files without a "
               "window, turn them into text and back, and show the year plan.\n\n") +
           Usage + "\n" + Check + Show + Diff + Export + Verify + dumpHelp() + buildHelp() +
           planHelp() + "\n" + Common;
}
