/*
 * Pairs a label with row texts, for the check list from a timer decoded anew per row, for the
 * weekly list from raw records in run order.
 */
#include "analysis/ListRows.h"

ListRow checkListRow(int row, const Timer& timer) {
    return {checkListLabel(row), rowTexts(timer)};
}

std::vector<ListRow> checkListRows(const TimerLoader& load, Timer& timer) {
    std::vector<ListRow> rows;
    rows.reserve(TimersPerProgram);
    for (int r = 0; r < TimersPerProgram; ++r) {
        load(timer, r + 1);
        // The row is built before the next load reuses the same timer.
        rows.push_back(checkListRow(r, timer));
    }
    return rows;
}

std::vector<ListRow> checkListRows(Schedule& schedule, Timer& timer, std::uint8_t& program) {
    return checkListRows([&](Timer& t, int number) { loadTimer(t, schedule, program, number); },
                         timer);
}

ListRow runOrderRow(int day, int ordinal, const Record& record) {
    return {runOrderLabel(day, ordinal, record[Field::Number]),
            rowTexts(decodeTimer(record.data()))};
}

std::vector<ListRow> runOrderRows(const std::vector<Record>& playable) {
    const auto entries = weeklyRunOrder(playable);
    std::vector<ListRow> rows;
    rows.reserve(entries.size());
    // An entry's index counts within playable, so labels and texts must come from the same vector
    // that was ordered.
    for (const RunEntry& e : entries)
        rows.push_back(runOrderRow(e.day, e.ordinal, playable[static_cast<std::size_t>(e.index)]));
    return rows;
}
