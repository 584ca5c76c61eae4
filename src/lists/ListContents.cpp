#include "lists/ListContents.h"

#include <filesystem>

#include "analysis/ListRows.h"
#include "analysis/WeekSheet.h"
#include "platform/FileNames.h"
#include "platform/TextFormat.h"

namespace {

constexpr int CheckListRows = TimersPerProgram;

void showRow(ListWindow& window, int row, const ListRow& cells) {
    window.setCell(0, row, cells.label);
    window.setCell(1, row, cells.texts.content);
    if (!cells.texts.detail) return;
    window.setCell(2, row, cells.texts.detail->time);
    window.setCell(3, row, cells.texts.detail->days);
    window.setCell(4, row, cells.texts.detail->zones);
}

void showRows(ListWindow& window, const std::vector<ListRow>& rows) {
    window.setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) showRow(window, static_cast<int>(r), rows[r]);
}

std::string programCaption(const char* title, int program) {
    return std::string(title) + "程序（" + std::to_string(program) + "）";
}

std::string joinLines(const std::string& head, const std::vector<std::string>& lines) {
    std::string text = head;
    for (const std::string& line : lines) text += "\n" + line;
    return text;
}

std::string checkListSummary(const WeekAnalysis& analysis) {
    int defined = 0, neverRun = 0, silent = 0, blank = 0;
    for (int slot = 1; slot <= CheckListRows; ++slot) {
        const TimerVerdict& v = analysis.timer(slot);
        defined += v.defined;
        neverRun += v.defined && !v.runs();
        silent += v.silent;
        blank += v.blank;
    }
    std::string text = "已定义 " + std::to_string(defined) + " 条定时，其中 " +
                       std::to_string(neverRun) + " 条无效";
    if (silent > 0) text += "，" + std::to_string(silent) + " 条整周都被跳过";
    if (blank > 0) text += "；空白定时 " + std::to_string(blank) + " 条";
    // A slot without a defined timer is free for a series or a copy, a blank one's included.
    return text + "；空闲序号 " + std::to_string(CheckListRows - defined) + " 个";
}

// A marked row's tool tip: the mark and why. Most rows have no mark, and the words cost more
// than the row, so they are found for marked rows only.
template <typename Lines>
std::string markToolTip(Mark mark, Lines why) {
    return mark == Mark::None ? std::string() : joinLines(markName(mark), why());
}

// Why a timer is marked: a silent one's skipped starts, then its reasons and notes.
std::vector<std::string> timerLines(const WeekAnalysis& analysis, const TimerVerdict& v) {
    std::vector<std::string> lines;
    if (v.silent) lines = skippedStartLines(analysis, v.slot);
    for (std::string& line : timerExplanations(v)) lines.push_back(std::move(line));
    return lines;
}

// The timers the weekly list leaves out because they never run, each with its reasons, and
// those none of whose starts runs, with why.
std::string leftOutToolTip(const WeekAnalysis& analysis) {
    std::vector<std::string> invalid, silent;
    for (const TimerVerdict& v : analysis.timers) {
        if (v.defined && !v.runs()) {
            std::string reasons;
            for (Reason reason : v.reasons.list())
                reasons += (reasons.empty() ? "" : "，") + reasonText(reason);
            invalid.push_back(timerName(v) + "：" + reasons);
        }
        if (!v.silent) continue;
        for (const std::string& line : skippedStartLines(analysis, v.slot))
            silent.push_back(timerName(v) + "，" + line);
    }
    std::vector<std::string> parts;
    if (!invalid.empty()) parts.push_back(joinLines("无效的定时：", invalid));
    if (!silent.empty()) parts.push_back(joinLines("整周都被跳过的定时：", silent));
    return parts.empty() ? std::string()
                         : joinLines(parts.front(), {parts.begin() + 1, parts.end()});
}

std::string legendToolTip() {
    const std::vector<std::string> lines = legendLines();
    return joinLines(lines.front(), {lines.begin() + 1, lines.end()});
}

}  // namespace

std::string sheetFileName(const std::string& path) {
    if (path.empty()) return "（未保存的新文件）";
    return lastComponent(path);
}

std::string proposedExportName(const std::string& path, int program) {
    std::filesystem::path name = fileSystemPath(path.empty() ? std::string("tltiming.mtf") : path);
    name.replace_filename(
        fileSystemPath(fileNameText(name.stem()) + "-程序" + std::to_string(program) + ".csv"));
    return fileNameText(name);
}

std::string checkListCaption(int program) {
    return programCaption("定时查看－", program);
}

std::string runOrderCaption(int program) {
    return programCaption("定时排序－", program);
}

// A row is written whole: a timer without a type takes away the cells its slot's last timer
// left, so that no row shows the times of a timer that is gone.
void showCheckListRow(ListWindow& window, int row, const Timer& timer) {
    const ListRow cells = checkListRow(row, timer);
    showRow(window, row, cells);
    if (cells.texts.detail) return;
    for (int column = 2; column <= 4; ++column) window.setCell(column, row, "");
}

void fillCheckList(ListWindow& window, const std::vector<ListRow>& rows,
                   const WeekAnalysis& analysis) {
    showRows(window, rows);
    markCheckList(window, analysis);
}

void markCheckList(ListWindow& window, const WeekAnalysis& analysis) {
    if (analysis.timers.empty()) return;
    for (int r = 0; r < CheckListRows; ++r) {
        const TimerVerdict& v = analysis.timer(r + 1);
        window.setRowMark(r, v.mark, markToolTip(v.mark, [&] { return timerLines(analysis, v); }));
    }
    window.setSummary(checkListSummary(analysis),
                      "空闲序号：没有定时或只有空白定时的序号，生成系列和复制定时会用到它们");
    window.setLegend({Mark::NeverRuns, Mark::Silent, Mark::Note}, "", "");
}

void fillRunOrder(ListWindow& window, const WeekAnalysis& analysis) {
    // One row per entry, however many the week has.
    window.setRowCount(static_cast<int>(analysis.entries.size()));
    int row = 0;
    for (const WeekEntry& e : analysis.entries) {
        const Record& record = analysis.playable[static_cast<std::size_t>(e.order.index)];
        showRow(window, row, runOrderRow(e.order.day, e.order.ordinal, record));
        window.setRowMark(row++, e.mark,
                          markToolTip(e.mark, [&] { return entryExplanations(analysis, e); }));
    }
    window.setSummary(summaryText(analysis.summary), leftOutToolTip(analysis));
    window.setLegend({Mark::NotExecuted, Mark::Clash, Mark::Note}, legendLines().back(),
                     legendToolTip());
}
