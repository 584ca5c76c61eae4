// Any bytes as a companion file: read as names or refused with reasons, never more problems kept
// than counted, every name read one that could be given, and whatever was read written back and
// read again as the same names, in the same text. Any JSON the reader takes is written back as
// the same value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "names/CompanionJson.h"
#include "platform/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const JsonRead json = readJson(text);
    FUZZ_CHECK(json.value ||
               (!json.error.reason.empty() && json.error.line >= 1 && json.error.column >= 1));
    if (json.value) {
        for (int depth : {0, 2}) {
            const JsonRead again = readJson(jsonText(*json.value, depth));
            FUZZ_CHECK(again.value && *again.value == *json.value);
        }
    }

    const NamesRead read = readNamesText(text);
    FUZZ_CHECK(read.problems.size() <= MaxKeptProblems);
    FUZZ_CHECK(read.problems.size() <= read.problemCount);
    FUZZ_CHECK(read.damaged() == (read.problemCount > 0));
    FUZZ_CHECK(!read.unusable || read.names.empty());
    FUZZ_CHECK(isUtf8(problemsSummary(read)));
    for (const auto& [key, entry] : read.names.entries()) {
        FUZZ_CHECK(isValidKey(key));
        FUZZ_CHECK(nameProblem(entry.name) == TextProblem::None);
        FUZZ_CHECK(noteProblem(entry.note) == TextProblem::None);
        FUZZ_CHECK(key.kind == NameKind::Timer || !entry.fingerprint);
    }

    const std::string written = namesText(read.names);
    const NamesRead back = readNamesText(written);
    FUZZ_CHECK(!back.damaged());
    FUZZ_CHECK(back.names == read.names);
    FUZZ_CHECK(namesText(back.names) == written);
    return 0;
}
