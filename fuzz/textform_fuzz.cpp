// Any bytes as a timer file through its text and back: the text builds exactly what the text
// form keeps of the file (the file itself at the machine's size), and writing that again gives
// the same text. The same bytes as a text to build: whatever builds is a file whose own text
// builds it again, and whatever is refused says where.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "schedule/TimerFile.h"
#include "textform/ScheduleText.h"

namespace {

void fileThroughItsText(std::string_view file) {
    const std::string kept = keptFileBytes(file);
    FUZZ_CHECK(kept.size() >= TimerFileSize && kept.size() >= file.size());
    if (file.size() == TimerFileSize) FUZZ_CHECK(kept == file);
    const std::string text = scheduleText(file);
    const BuiltFile built = buildFromText(text);
    FUZZ_CHECK(built.ok());
    FUZZ_CHECK(built.bytes == kept);
    FUZZ_CHECK(scheduleText(built.bytes) == text);
}

void bytesAsText(std::string_view text) {
    const BuiltFile built = buildFromText(text);
    if (!built.ok()) {
        FUZZ_CHECK(built.bytes.empty() && built.error.line >= 1 && built.error.column >= 1);
        return;
    }
    FUZZ_CHECK(built.bytes.size() >= TimerFileSize);
    const BuiltFile again = buildFromText(scheduleText(built.bytes));
    FUZZ_CHECK(again.ok() && again.bytes == built.bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fileThroughItsText(bytes);
    bytesAsText(bytes);
    return 0;
}
