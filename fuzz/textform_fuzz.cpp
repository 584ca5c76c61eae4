// Any bytes as a timer file through its text and back: the text builds exactly what the text
// form keeps of the file (the file itself at the machine's size), and writing that again gives
// the same text; with names the bytes choose (beside their timers or not, stale or not, with
// members this version does not know) the names come back whole and the file is the same. The
// same bytes as a text to build: whatever builds is a file whose own text builds it again, names
// and all, and whatever is refused says where.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "schedule/TimerFile.h"
#include "textform/ScheduleText.h"

namespace {

std::string hexByte(std::uint8_t b) {
    const char* digits = "0123456789abcdef";
    return {digits[b >> 4], digits[b & 15]};
}

// A name for something each of the file's first bytes picks, so that the fuzzer steers the names
// as it steers the file.
Names namesFrom(std::string_view file, const Schedule& schedule) {
    Names names;
    const std::size_t count = std::min<std::size_t>(file.size(), 96);
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        const auto b = static_cast<std::uint8_t>(file[i]);
        const auto c = static_cast<std::uint8_t>(file[i + 1]);
        NameEntry entry{"n" + hexByte(b) + hexByte(c), (c & 2) ? "一\n二" : "", std::nullopt, {}};
        if (c == 0x42) entry.unknown.push_back({"later", JsonValue::numberLiteral("1.50")});
        NameKey key;
        switch (b % 4) {
            case 0: {
                const int program = b / 4 % ProgramCount + 1, slot = c % TimersPerProgram + 1;
                key = timerKey(program, slot);
                const RecordFingerprint own = recordFingerprint(schedule.record(program, slot));
                if (c & 1) entry.fingerprint = (c & 4) ? own : own ^ 1;
                break;
            }
            case 1:
                key = programKey(c % ProgramCount + 1);
                break;
            case 2:
                key = trackKey((b << 8 | c) % MaxTrackNumber + 1);
                break;
            default:
                key = zoneKey(c % 16, b % ZonesPerUnit + 1);
                break;
        }
        names.set(key, std::move(entry));
    }
    if (count > 0 && file[0] == 'Y')
        names.unknown().push_back({"yearPlan", JsonValue::string("kept as it is")});
    return names;
}

void fileWithNamesThroughItsText(std::string_view file) {
    const std::string kept = keptFileBytes(file);
    Schedule schedule;
    takeTimerFileBytes(reinterpret_cast<const std::uint8_t*>(kept.data()), TimerFileSize, schedule);
    const Names names = namesFrom(file, schedule);
    const std::string text = scheduleText(file, &names);
    const BuiltFile built = buildFromText(text);
    FUZZ_CHECK(built.ok());
    FUZZ_CHECK(built.bytes == kept);
    FUZZ_CHECK(built.names && *built.names == names);
    FUZZ_CHECK(scheduleText(built.bytes, &*built.names) == text);
}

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
    const Names* names = built.names ? &*built.names : nullptr;
    const BuiltFile again = buildFromText(scheduleText(built.bytes, names));
    FUZZ_CHECK(again.ok() && again.bytes == built.bytes);
    FUZZ_CHECK(again.names.has_value() == (names != nullptr));
    if (names) FUZZ_CHECK(*again.names == *names);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fileThroughItsText(bytes);
    fileWithNamesThroughItsText(bytes);
    bytesAsText(bytes);
    return 0;
}
