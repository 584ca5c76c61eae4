#pragma once
// The whole schedule read from its text form (what timer-file dump and the weekly list's
// export write) to replace the document's, and what the replacement would change, timer by
// timer with the marks the week would then give, before it is applied.

#include <string>
#include <string_view>
#include <vector>

#include "import/ImportPreview.h"
#include "platform/JsonValue.h"
#include "schedule/Schedule.h"

// A text that opens a JSON object, blanks and a byte-order mark aside: the text form, never
// a table.
bool looksLikeScheduleText(std::string_view text);

struct ScheduleFromText {
    Schedule schedule;  // as the editor reads the file the text builds
    JsonError error;    // where and why the text was refused
    bool ok() const { return error.reason.empty(); }
};

ScheduleFromText scheduleFromText(std::string_view text);

struct Replacement {
    std::vector<ImportPreviewLine> lines;  // one per timer added, removed or changed
    std::string summary;  // "新增 10 条定时，删除 1 条，修改 2 条；运行程序 1 → 2"
    bool changes = false;
};

Replacement previewReplacement(const Schedule& current, const Schedule& replacement);

// The undo step's name.
inline constexpr const char* ReplacementStepName = "导入定时文本（整个定时文件）";
