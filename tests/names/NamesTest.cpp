// The names themselves: what can be named, how a name that no longer fits its timer shows, and
// which texts a name or note may be.
#include "names/Names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the rules that names follow wherever they are used. Keys are tested for their range and
// their display text, timer names for going stale against a schedule's records, and name and note
// texts for length, encoding and control characters. Two tables run each case through a pair of
// functions, so the two answers are checked on the same input.
struct KeyCase {
    NameKey key;
    bool valid;
    const char* text;
};

class NameKeys : public ::testing::TestWithParam<KeyCase> {};

// keyText is checked for invalid keys too, because messages must be able to name a thing that does
// not exist, such as track 1000.
TEST_P(NameKeys, NameOnlyWhatTheMachineHasAndReadAsTheEditorShowsIt) {
    EXPECT_EQ(isValidKey(GetParam().key), GetParam().valid);
    EXPECT_EQ(keyText(GetParam().key), GetParam().text);
}

// Most cases sit at a bound or one step past it. Zones 10 to 16 show as the letters A to G, so
// zone 16 is "分区G", while numbers outside the range show as plain decimals. Amplifier 3 reads like
// amplifier 2 yet is invalid, so the text alone does not prove a key. The last case has a stray
// third field, which makes the track invalid though its text is that of track 5.
INSTANTIATE_TEST_SUITE_P(
    Bounds, NameKeys,
    ::testing::Values(
        KeyCase{timerKey(1, 7), true, "程序 1 定时 07"},
        KeyCase{timerKey(8, 99), true, "程序 8 定时 99"},
        KeyCase{timerKey(1, 100), false, "程序 1 定时 100"},
        KeyCase{timerKey(0, 5), false, "程序 0 定时 05"},
        KeyCase{timerKey(9, 5), false, "程序 9 定时 05"}, KeyCase{trackKey(12), true, "曲目 012"},
        KeyCase{trackKey(999), true, "曲目 999"}, KeyCase{trackKey(1000), false, "曲目 1000"},
        KeyCase{trackKey(0), false, "曲目 000"}, KeyCase{segmentKey(10), true, "录音段落 10"},
        KeyCase{segmentKey(11), false, "录音段落 11"}, KeyCase{stationKey(5), true, "电台 05"},
        KeyCase{stationKey(100), false, "电台 100"}, KeyCase{zoneKey(0, 3), true, "从机 00 分区3"},
        KeyCase{zoneKey(15, 16), true, "从机 15 分区G"},
        KeyCase{zoneKey(0, 10), true, "从机 00 分区A"},
        KeyCase{zoneKey(16, 1), false, "从机 16 分区1"},
        KeyCase{zoneKey(0, 0), false, "从机 00 分区0"},
        KeyCase{zoneKey(0, 200), false, "从机 00 分区200"}, KeyCase{deviceKey(3), true, "外设3"},
        KeyCase{deviceKey(4), false, "外设4"}, KeyCase{amplifierKey(1), true, "功放1/2"},
        KeyCase{amplifierKey(2), true, "功放3/4"}, KeyCase{amplifierKey(3), false, "功放3/4"},
        KeyCase{programKey(8), true, "程序 8"}, KeyCase{programKey(9), false, "程序 9"},
        KeyCase{NameKey{NameKind::Track, 5, 1}, false, "曲目 005"}));

TEST(Names, ANameIsStaleOnceAnyByteOfItsRecordDiffersOrWhenItNeverTookOne) {
    Schedule schedule;
    // Points into the schedule, so both fields must be set before the fingerprint is taken below;
    // a later change would make the name stale at once.
    std::uint8_t* record = schedule.record(2, 5);
    record[Field::Number] = 5;
    record[Field::Type] = toByte(TimerType::Tracks);
    NameEntry entry{"第一节上课", "", recordFingerprint(record), {}};
    EXPECT_FALSE(isStaleName(entry, schedule, 2, 5));
    EXPECT_TRUE(isStaleName(entry, schedule, 2, 6)) << "another slot's record";
    // Three offsets spread over the record, to show that the fingerprint does not cover just its
    // first bytes.
    for (std::size_t i : {std::size_t{0}, Field::StartMinute, Field::Zones + 31}) {
        SCOPED_TRACE(i);
        Schedule changed = schedule;
        // Flipping one bit is sure to change the byte whatever it held. Each pass starts from a
        // fresh copy, so exactly one byte differs.
        changed.record(2, 5)[i] ^= 0x01;
        EXPECT_TRUE(isStaleName(entry, changed, 2, 5));
    }
    // With no fingerprint there is nothing to compare, so the name is stale even though the record
    // is unchanged.
    entry.fingerprint.reset();
    EXPECT_TRUE(isStaleName(entry, schedule, 2, 5));
}

TEST(Names, AnEntryWithNothingInItIsNoEntry) {
    Names names;
    names.set(trackKey(12), {"眼保健操", "", std::nullopt, {}});
    EXPECT_EQ(names.nameOf(trackKey(12)), "眼保健操");
    // Setting an empty name and note removes the entry, which is how a name is cleared. A note
    // alone is enough to keep one, as track 13 shows.
    names.set(trackKey(12), {"", "", std::nullopt, {}});
    EXPECT_EQ(names.find(trackKey(12)), nullptr);
    EXPECT_TRUE(names.empty());
    names.set(trackKey(13), {"", "只有备注", std::nullopt, {}});
    EXPECT_NE(names.find(trackKey(13)), nullptr);
}

struct TextCase {
    const char* name;
    std::string text;
    TextProblem asName;
    TextProblem asNote;
};

class NameTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(NameTexts, AreOneLineOfShortUtf8WithoutControlCharactersAndNotesMayBreakLines) {
    EXPECT_EQ(nameProblem(GetParam().text), GetParam().asName);
    EXPECT_EQ(noteProblem(GetParam().text), GetParam().asNote);
}

// Three bytes each in UTF-8, so a name at the limit of 100 characters is 300 bytes long. This
// shows that characters are counted, not bytes.
std::string characters(std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += "铃";
    return text;
}

// A text one over the name limit is still a good note, so notes have a higher limit. The NUL case
// passes its length because the string would otherwise end at "a". The bytes C2 85 are valid UTF-8
// for the control character U+0085, so the check has to look at decoded characters.
INSTANTIATE_TEST_SUITE_P(
    Texts, NameTexts,
    ::testing::Values(
        TextCase{"plain", "第三节上课铃 08:00", TextProblem::None, TextProblem::None},
        TextCase{"longest_name", characters(MaxNameLength), TextProblem::None, TextProblem::None},
        TextCase{"name_too_long", characters(MaxNameLength + 1), TextProblem::TooLong,
                 TextProblem::None},
        TextCase{"hundred_thousand", characters(100000), TextProblem::TooLong,
                 TextProblem::TooLong},
        TextCase{"line_break", "上课\n下课", TextProblem::ControlCharacter, TextProblem::None},
        TextCase{"tab", "a\tb", TextProblem::ControlCharacter, TextProblem::ControlCharacter},
        TextCase{"nul", std::string("a\0b", 3), TextProblem::ControlCharacter,
                 TextProblem::ControlCharacter},
        TextCase{"delete", "a\x7f", TextProblem::ControlCharacter, TextProblem::ControlCharacter},
        TextCase{"c1_control", "a\xC2\x85", TextProblem::ControlCharacter,
                 TextProblem::ControlCharacter},
        TextCase{"not_utf8", "\xD6\xD0\xCE\xC4", TextProblem::NotUtf8, TextProblem::NotUtf8}),
    [](const auto& info) { return std::string(info.param.name); });

// The last argument picks the wording, false for a name and true for a note. The length in the
// message is counted from the text passed in.
TEST(NameTexts, SayWhatIsWrongAndHowLong) {
    EXPECT_EQ(textProblemText(TextProblem::TooLong, characters(100000), false),
              "名称太长（100000 个字符，最多 100 个）");
    EXPECT_EQ(textProblemText(TextProblem::ControlCharacter, "a\tb", true), "备注含有控制字符");
}

}  // namespace
