#include "lists/ListContents.h"

#include <filesystem>

#include "analysis/ListRows.h"
#include "analysis/TimerNames.h"
#include "analysis/WeekSheet.h"
#include "platform/FileNames.h"
#include "platform/TextFormat.h"

namespace {

constexpr int CheckListRows = TimersPerProgram;

void showRow(ListWindow& window, int row, const ListRow& cells) {
    window.setCell(0, row, cells.label);
    window.setCell(1, row, cells.texts.content);
    // The detail is optional, and this return also guards the dereferences below.
    if (!cells.texts.detail) return;
    window.setCell(2, row, cells.texts.detail->time);
    window.setCell(3, row, cells.texts.detail->days);
    window.setCell(4, row, cells.texts.detail->zones);
}

// The cells a row writes: columns 2..4 only for a timer with a type.
std::array<const std::string*, 5> writtenCells(const ListRow& cells) {
    const RowDetail* d = cells.texts.detail ? &*cells.texts.detail : nullptr;
    return {&cells.label, &cells.texts.content, d ? &d->time : nullptr, d ? &d->days : nullptr,
            d ? &d->zones : nullptr};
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
    return text;
}

// A slot without a defined timer is free for a series or a copy, a blank one's included.
std::string freeSlotsText(const WeekAnalysis& analysis) {
    int defined = 0;
    for (int slot = 1; slot <= CheckListRows; ++slot) defined += analysis.timer(slot).defined;
    return "空闲序号 " + std::to_string(CheckListRows - defined) + " 个";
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
void showCheckListRow(ListWindow& window, int row, const Timer& timer, const ShownName* name) {
    const ListRow cells = checkListRow(row, timer);
    showRow(window, row, cells);
    window.setName(row, name);
    if (cells.texts.detail) return;
    for (int column = 2; column <= 4; ++column) window.setCell(column, row, "");
}

// The map holds a program's timers side by side: only they are looked at.
std::vector<ShownName> programTimerNames(const Names& names, const Schedule& schedule,
                                         int program) {
    std::vector<ShownName> shown;
    const auto& entries = names.entries();
    for (auto it = entries.lower_bound(timerKey(program, 0));
         it != entries.end() && it->first < timerKey(program + 1, 0); ++it) {
        const int slot = it->first.sub;
        if (slot < 1 || slot > SlotsPerProgram || it->second.name.empty()) continue;
        if (shown.empty()) shown.resize(SlotsPerProgram);
        ShownName& name = shown[static_cast<std::size_t>(slot - 1)];
        name.text = timerNameText(timerNameOf(names, schedule, program, slot));
        name.note = it->second.note;
    }
    return shown;
}

const ShownName* nameOfSlot(const std::vector<ShownName>& names, int slot) {
    if (slot < 1 || slot > static_cast<int>(names.size())) return nullptr;
    const ShownName& name = names[static_cast<std::size_t>(slot - 1)];
    return name.text.empty() ? nullptr : &name;
}

namespace {

std::string timerToolTip(const WeekAnalysis& analysis, const TimerVerdict& v) {
    return markToolTip(v.mark, [&] { return timerLines(analysis, v); });
}

// The free slots after the marks, so that the summary's line keeps room for the selection.
void sumUpCheckList(ListWindow& window, const WeekAnalysis& analysis) {
    window.setSummary(checkListSummary(analysis));
    window.setLegend({Mark::NeverRuns, Mark::Silent, Mark::Note}, freeSlotsText(analysis),
                     "空闲序号：没有定时或只有空白定时的序号，生成系列和复制定时会用到它们");
}

}  // namespace

void fillCheckList(ListWindow& window, const std::vector<ListRow>& rows,
                   const WeekAnalysis& analysis, const std::vector<ShownName>& names) {
    window.setRowCount(static_cast<int>(rows.size()));
    window.showNameColumn(!names.empty());
    const bool judged = !analysis.timers.empty();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        const TimerVerdict* v = judged && row < CheckListRows ? &analysis.timer(row + 1) : nullptr;
        window.setRow(row, writtenCells(rows[r]), v ? v->mark : Mark::None,
                      v ? timerToolTip(analysis, *v) : std::string(), nameOfSlot(names, row + 1));
    }
    if (judged) sumUpCheckList(window, analysis);
}

void markCheckList(ListWindow& window, const WeekAnalysis& analysis) {
    if (analysis.timers.empty()) return;
    for (int r = 0; r < CheckListRows; ++r) {
        const TimerVerdict& v = analysis.timer(r + 1);
        window.setRowMark(r, v.mark, timerToolTip(analysis, v));
    }
    sumUpCheckList(window, analysis);
}

void fillRunOrder(ListWindow& window, const WeekAnalysis& analysis,
                  const std::vector<ShownName>& names) {
    // One row per entry, however many the week has.
    window.setRowCount(static_cast<int>(analysis.entries.size()));
    window.showNameColumn(!names.empty());
    int row = 0;
    for (const WeekEntry& e : analysis.entries) {
        const Record& record = analysis.playable[static_cast<std::size_t>(e.order.index)];
        const ListRow cells = runOrderRow(e.order.day, e.order.ordinal, record);
        window.setRow(row++, writtenCells(cells), e.mark,
                      markToolTip(e.mark, [&] { return entryExplanations(analysis, e); }),
                      nameOfSlot(names, e.slot));
    }
    window.setSummary(summaryText(analysis.summary), leftOutText(analysis));
    window.setLegend({Mark::NotExecuted, Mark::Clash, Mark::Note}, legendLines().back(),
                     legendToolTip());
}
