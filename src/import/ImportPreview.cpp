/*
 * Joins three views of one import: the plan's rows, the table's rows and the week as previewPlan
 * works it out with the plan's edit. RowLines turns table rows into lines in order, and reaches a
 * timer's cells and mark through the slot that its write goes to. Timers that the preview reports
 * but the import does not write follow after the last row. The views are matched by index and slot
 * number, so the plan must have been made from the same table and schedule that are passed in.
 */
#include "import/ImportPreview.h"

#include <map>

#include "import/CellText.h"
#include "names/Names.h"
#include "platform/TextFormat.h"

namespace {

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

// Called for the three skipped statuses only, so the default case stands for an empty row.
std::string skippedNote(RowStatus status) {
    switch (status) {
        case RowStatus::Title:
            return "标题，不导入";
        case RowStatus::Header:
            return "表头";
        default:
            return "空行";
    }
}

// Leaves kind, slot, row and note to the caller, so that imported and existing timers can share
// it. Without a detail, the time, days and zones are those of a default RowDetail.
void setTimerCells(ImportPreviewLine& line, const PreviewRow& row) {
    line.content = row.row.texts.content;
    const RowDetail detail = row.row.texts.detail.value_or(RowDetail{});
    line.time = detail.time;
    line.days = detail.days;
    line.zones = detail.zones;
    line.mark = row.mark;
    line.explanations = row.explanations;
}

// The lines of one row: one per timer it makes, or one that says why it makes none.
class RowLines final {
public:
    // Keeps references to all three arguments, which must outlive the object.
    RowLines(const ImportPlan& plan, const Preview& preview, std::vector<ImportPreviewLine>& out)
        : m_plan(plan), m_preview(preview), m_out(out) {
        // Only written rows are indexed, so a table row never shows the cells of a timer that was
        // there before. emplace keeps the first entry if a slot came twice.
        for (std::size_t i = 0; i < preview.rows.size(); ++i)
            if (preview.rows[i].written) m_previewOfSlot.emplace(preview.rows[i].slot, i);
    }

    void add(const Table& table, int r) {
        const ImportRow& row = m_plan.rows[static_cast<std::size_t>(r)];
        ImportPreviewLine first;
        first.row = r;
        first.line = std::to_string(row.line);
        first.cells = rowCellsText(table.rows[static_cast<std::size_t>(r)]);
        switch (row.status) {
            case RowStatus::Title:
            case RowStatus::Header:
            case RowStatus::Empty:
                first.kind = LineKind::Skipped;
                first.note = skippedNote(row.status);
                m_out.push_back(std::move(first));
                return;
            case RowStatus::Unreadable:
                first.kind = LineKind::Unreadable;
                first.note = joined(row.problems, "；");
                m_out.push_back(std::move(first));
                return;
            case RowStatus::Read:
                break;
        }
        first.note = joined(row.notes, "；");
        // A refused plan has no timers to index, so its read rows end here with their notes and no
        // slot.
        if (row.timers.empty()) {
            m_out.push_back(std::move(first));
            return;
        }
        for (std::size_t t = 0; t < row.timers.size(); ++t) {
            // Only the first line starts from the row's number, cells and notes. A row with timers
            // {3, 4} gives two lines with the same row index, the second with these left blank.
            ImportPreviewLine line = t == 0 ? first : ImportPreviewLine{};
            line.row = r;
            line.firstOfRow = t == 0;
            addTimer(line, r, row.timers[t]);
            m_out.push_back(std::move(line));
        }
    }

private:
    // timer indexes both the plan's timers and the edit's writes, which run parallel. The timer's
    // list of rows must not be empty, since its front decides who shows it as made.
    void addTimer(ImportPreviewLine& line, int r, int timer) {
        const ImportedTimer& imported = m_plan.timers[static_cast<std::size_t>(timer)];
        const int slot = m_plan.edit.writes[static_cast<std::size_t>(timer)].slot;
        line.slot = twoDigits(slot);
        const auto preview = m_previewOfSlot.find(slot);
        if (preview != m_previewOfSlot.end()) setTimerCells(line, m_preview.rows[preview->second]);
        const int firstRow = imported.rows.front();
        // A timer made from rows {2, 5} is Made on row 2 and Merged on row 5, whose note gives row
        // 2's line number in the source text. The name and its problem appear on the first row
        // only.
        if (firstRow != r) {
            line.kind = LineKind::Merged;
            line.note = addedTo(
                line.note,
                "与第 " + std::to_string(m_plan.rows[static_cast<std::size_t>(firstRow)].line) +
                    " 行合并为定时 " + line.slot + "：只有星期不同");
            return;
        }
        line.kind = LineKind::Made;
        line.name = imported.name;
        const TextProblem problem = nameProblem(imported.name);
        if (problem != TextProblem::None)
            line.note = addedTo(
                line.note, textProblemText(problem, imported.name, false) + "，不会保存这个名称");
    }

    static std::string addedTo(const std::string& note, const std::string& more) {
        return note.empty() ? more : note + "；" + more;
    }

    const ImportPlan& m_plan;
    const Preview& m_preview;
    std::vector<ImportPreviewLine>& m_out;
    std::map<int, std::size_t> m_previewOfSlot;
};

}  // namespace

std::string rowCellsText(const TableRow& row) {
    std::size_t filled = row.cells.size();
    while (filled > 0 && isBlankCell(row.cells[filled - 1])) --filled;
    std::string text;
    for (std::size_t c = 0; c < filled; ++c) {
        if (c > 0) text += " | ";
        // Line breaks and tabs become blanks one for one, to keep the row on a single line. Blank
        // cells between filled ones keep their place: "a", "", "b", "" gives "a |  | b".
        for (char ch : row.cells[c]) text += ch == '\n' || ch == '\r' || ch == '\t' ? ' ' : ch;
    }
    return text;
}

ImportPreview previewImport(const Schedule& schedule, const Table& table, const ImportPlan& plan,
                            int program) {
    ImportPreview result;
    const Preview preview = previewPlan(schedule, plan.edit, program);
    result.freeSlots = preview.freeSlots;
    RowLines rows(plan, preview, result.lines);
    for (std::size_t r = 0; r < plan.rows.size() && r < table.rows.size(); ++r)
        rows.add(table, static_cast<int>(r));
    for (const PreviewRow& row : preview.rows) {
        // Written timers already stand beside their table rows. The others keep row at -1 and have
        // no source line, so the cells column says what they are.
        if (row.written) continue;
        ImportPreviewLine line;
        line.kind = LineKind::Existing;
        line.cells = "（程序中原有的定时）";
        line.slot = twoDigits(row.slot);
        setTimerCells(line, row);
        line.note = "导入后标记改变";
        result.lines.push_back(std::move(line));
    }
    return result;
}
