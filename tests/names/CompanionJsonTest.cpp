// The names as the companion file holds them: every kind read back as written, what this version
// does not know kept at every level, and each kind of damage said with where and why while the
// rest is still read.
#include "names/CompanionJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks namesText and readNamesText against each other and against fixed texts. A read gives the
// names, the problems kept, their full count and whether the file was unusable. A fault of the
// whole file gives one problem and no names, while a fault in a list or entry is noted and the
// rest still read. Keys that are not known travel with the names, so a later write puts them back.
NameEntry named(std::string name, std::string note = {}) {
    return {std::move(name), std::move(note), std::nullopt, {}};
}

// Holds each of the eight kinds, with keys at the ends of their ranges, such as program 8 slot 99,
// track 999 and unit 15 zone 16, where a reader's bounds would go wrong first.
Names everyKind() {
    Names names;
    names.set(programKey(2), named("考试周", "期中考试的两周"));
    // The note needs escaping for its line break, quotes and backslash. A line break is allowed in
    // a note but not in a name.
    NameEntry bell = named("第三节上课铃", "多行\n备注 \"引号\" \\ 反斜杠");
    bell.fingerprint = 0x0123456789abcdefULL;
    names.set(timerKey(1, 7), bell);
    names.set(timerKey(8, 99), named("最后一个"));
    names.set(trackKey(12), named("眼保健操音乐"));
    names.set(trackKey(999), named("😀 emoji"));
    names.set(segmentKey(2), named("午间广播"));
    names.set(stationKey(5), named("交通台"));
    names.set(zoneKey(0, 3), named("教学楼"));
    names.set(zoneKey(15, 16), named("操场"));
    names.set(deviceKey(1), named("功放电源"));
    names.set(amplifierKey(2), named("三楼功放"));
    return names;
}

TEST(CompanionJson, EveryKindOfNameReadsBackAsWritten) {
    const Names names = everyKind();
    const std::string text = namesText(names);
    const NamesRead read = readNamesText(text);
    EXPECT_FALSE(read.damaged()) << problemsSummary(read);
    EXPECT_EQ(read.names, names);
    // Writing again must give the same bytes, so saving a file that was only read changes nothing
    // in it.
    EXPECT_EQ(namesText(read.names), text);
}

TEST(CompanionJson, WritesOneEntryALineSortedByWhatItNames) {
    Names names;
    // Set as 12 and then 3, yet written as 3 and then 12: the order is by number, not by insertion
    // and not by text, where "12" would come before "3".
    names.set(trackKey(12), named("眼保健操"));
    NameEntry bell = named("第一节上课");
    // A small value shows the padding: 0xf is written as sixteen hex digits. The entries without a
    // note or fingerprint leave those keys out, while empty lists are still written.
    bell.fingerprint = 0xfULL;
    names.set(timerKey(1, 1), bell);
    names.set(trackKey(3), named("起床"));
    EXPECT_EQ(namesText(names), R"({
  "format": "timer-names",
  "version": 1,
  "programs": [],
  "timers": [
    {"program": 1, "slot": 1, "name": "第一节上课", "fingerprint": "fnv1a64:000000000000000f"}
  ],
  "tracks": [
    {"number": 3, "name": "起床"},
    {"number": 12, "name": "眼保健操"}
  ],
  "segments": [],
  "stations": [],
  "zones": [],
  "devices": [],
  "amplifiers": []
}
)");
}

// A later version's keys, at the top and inside entries, come back as they were read, number
// literals and order included.
TEST(CompanionJson, KeysThisVersionDoesNotKnowAreWrittenBackUnchanged) {
    // "1.50" and "1e3" are literals that a conversion to a number and back would change. The keys
    // also stand in another order than the writer's, so the test compares key by key and not the
    // whole text.
    const std::string text = R"({
  "version": 1, "format": "timer-names",
  "yearPlan": {"periods": [{"from": "2027-09-01", "to": "2028-01-20", "program": 1}], "x": 1.50},
  "tracks": [{"colour": "#ff0000", "number": 12, "name": "眼保健操", "tags": ["早", 1e3]}],
  "timers": [{"program": 1, "slot": 2, "name": "a", "later": null}],
  "comment": "written by hand"
})";
    const NamesRead read = readNamesText(text);
    ASSERT_FALSE(read.damaged()) << problemsSummary(read);
    // Both documents are held as values of their own, so the pointers that find returns below stay
    // valid after the parse results are gone.
    const JsonValue written = *readJson(namesText(read.names)).value;
    const JsonValue original = *readJson(text).value;
    for (const char* key : {"yearPlan", "comment"}) {
        ASSERT_NE(written.find(key), nullptr) << key;
        EXPECT_EQ(*written.find(key), *original.find(key)) << key;
    }
    const JsonValue& track = written.find("tracks")->items().at(0);
    EXPECT_EQ(*track.find("colour"), *original.find("tracks")->items()[0].find("colour"));
    // Compares the literal's own text: 1e3 must not come back as 1000.
    EXPECT_EQ(track.find("tags")->items()[1].text(), "1e3");
    EXPECT_EQ(written.find("timers")->items().at(0).find("later")->kind(), JsonValue::Kind::Null);
    // The first write may move known keys to their usual places. From then on, reading and writing
    // must change nothing.
    EXPECT_EQ(namesText(readNamesText(namesText(read.names)).names), namesText(read.names));
}

TEST(CompanionJson, ANameWrittenByHandWithoutFingerprintIsReadAndStale) {
    const NamesRead read =
        readNamesText(R"({"version": 1, "timers": [{"program": 3, "slot": 4, "name": "午休"}]})");
    EXPECT_FALSE(read.damaged());
    ASSERT_NE(read.names.find(timerKey(3, 4)), nullptr);
    // Tests that the optional is empty, not that its value is zero. isStaleName takes a name
    // without a fingerprint as stale, so a name typed by hand is shown as unconfirmed.
    EXPECT_FALSE(read.names.find(timerKey(3, 4))->fingerprint);
}

struct WholeFileCase {
    const char* name;
    std::string text;
    NamesProblemKind kind;
};

class UnusableFiles : public ::testing::TestWithParam<WholeFileCase> {};

// An unusable file also counts as damaged and gives exactly one problem. The size is asserted
// first because the checks below it index the list.
TEST_P(UnusableFiles, GiveNoNamesAndSayWhy) {
    const NamesRead read = readNamesText(GetParam().text);
    EXPECT_TRUE(read.unusable);
    EXPECT_TRUE(read.damaged());
    EXPECT_TRUE(read.names.empty());
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].kind, GetParam().kind);
    EXPECT_FALSE(read.problems[0].text.empty());
}

// The cases part three stages: text that does not parse, JSON that is no names file, and a version
// that cannot be read. "no_version" lacks the format key as well but is still reported as
// NoVersion, so a missing format alone does not rule a file out. The version must be the integer
// 1: neither "1" nor 1.0 will do. The case names become test names, which allow only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFiles,
    ::testing::Values(
        WholeFileCase{"empty", "", NamesProblemKind::NotJson},
        WholeFileCase{"cut_short", R"({"version": 1, "tracks": [{"number": 1,)",
                      NamesProblemKind::NotJson},
        WholeFileCase{"gbk_text",
                      "{\"version\": 1, \"tracks\": [{\"number\": 1, \"name\": "
                      "\"\xD6\xD0\xCE\xC4\"}]}",
                      NamesProblemKind::NotJson},
        WholeFileCase{"array", "[]", NamesProblemKind::NotNamesFile},
        WholeFileCase{"another_format", R"({"format": "playlist", "version": 1})",
                      NamesProblemKind::NotNamesFile},
        WholeFileCase{"no_version", R"({"tracks": []})", NamesProblemKind::NoVersion},
        WholeFileCase{"later_version", R"({"version": 2, "tracks": []})",
                      NamesProblemKind::OtherVersion},
        WholeFileCase{"version_as_text", R"({"version": "1"})", NamesProblemKind::OtherVersion},
        WholeFileCase{"fractional_version", R"({"version": 1.0})", NamesProblemKind::OtherVersion}),
    [](const auto& info) { return std::string(info.param.name); });

// The text gives the version found, 2, and then the one that can be read, 1.
TEST(CompanionJson, TheMessageOfAnotherVersionNamesBoth) {
    EXPECT_EQ(readNamesText(R"({"version": 2})").problems.at(0).text,
              "版本 2 不是本程序能读的版本（1）");
}

struct EntryCase {
    const char* name;
    std::string entry;  // inside the timers list, beside a good entry
    NamesProblemKind kind;
};

class DamagedEntries : public ::testing::TestWithParam<EntryCase> {};

// The damaged entry goes first, so the good timer after it shows that its own list is read on, and
// the track shows that later lists are too. Messages count entries from 1, hence "第 1 项" for index
// 0.
TEST_P(DamagedEntries, AreSaidAndLeftOutWhileTheOthersAreRead) {
    const std::string text = R"({"version": 1, "timers": [)" + GetParam().entry +
                             R"(, {"program": 1, "slot": 1, "name": "好的"}],)"
                             R"( "tracks": [{"number": 5, "name": "也好"}]})";
    const NamesRead read = readNamesText(text);
    EXPECT_FALSE(read.unusable);
    ASSERT_EQ(read.problemCount, 1u);
    EXPECT_EQ(read.problems[0].kind, GetParam().kind);
    EXPECT_NE(read.problems[0].text.find("timers 第 1 项"), std::string::npos)
        << read.problems[0].text;
    EXPECT_EQ(read.names.nameOf(timerKey(1, 1)), "好的");
    EXPECT_EQ(read.names.nameOf(trackKey(5)), "也好");
    // Two entries and no third: the damaged one leaves nothing half-read behind.
    EXPECT_EQ(read.names.entries().size(), 2u);
}

// The character takes three bytes in UTF-8, so 100000 of them make 300000 bytes of name.
std::string longName(std::size_t characters) {
    std::string text;
    for (std::size_t i = 0; i < characters; ++i) text += "长";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DamagedEntries,
    ::testing::Values(
        EntryCase{"not_an_object", "5", NamesProblemKind::BadEntry},
        EntryCase{"no_slot", R"({"program": 1, "name": "x"})", NamesProblemKind::BadEntry},
        EntryCase{"slot_as_text", R"({"program": 1, "slot": "2", "name": "x"})",
                  NamesProblemKind::BadEntry},
        EntryCase{"slot_zero", R"({"program": 1, "slot": 0, "name": "x"})",
                  NamesProblemKind::NoSuchThing},
        EntryCase{"slot_one_hundred", R"({"program": 1, "slot": 100, "name": "x"})",
                  NamesProblemKind::NoSuchThing},
        EntryCase{"program_nine", R"({"program": 9, "slot": 2, "name": "x"})",
                  NamesProblemKind::NoSuchThing},
        EntryCase{"huge_slot", R"({"program": 1, "slot": 1e999999, "name": "x"})",
                  NamesProblemKind::BadEntry},
        EntryCase{"hundred_thousand_characters",
                  R"({"program": 1, "slot": 2, "name": ")" + longName(100000) + "\"}",
                  NamesProblemKind::BadText},
        EntryCase{"control_character", R"({"program": 1, "slot": 2, "name": "a\u0007b"})",
                  NamesProblemKind::BadText},
        EntryCase{"line_break_in_name", R"({"program": 1, "slot": 2, "name": "a\nb"})",
                  NamesProblemKind::BadText},
        EntryCase{"name_not_text", R"({"program": 1, "slot": 2, "name": 5})",
                  NamesProblemKind::BadEntry},
        EntryCase{"bad_fingerprint",
                  R"({"program": 1, "slot": 2, "name": "x", "fingerprint": "md5:00"})",
                  NamesProblemKind::BadFingerprint},
        EntryCase{"name_twice_in_one_entry",
                  R"({"program": 1, "slot": 2, "name": "x", "name": "y"})",
                  NamesProblemKind::Repeated}),
    [](const auto& info) { return std::string(info.param.name); });

// The second entry is reported and does not overwrite the first, so the result follows the order
// in the file.
TEST(CompanionJson, OfTwoEntriesForOneThingTheFirstIsRead) {
    const NamesRead read = readNamesText(
        R"({"version": 1, "tracks": [{"number": 5, "name": "先"}, {"number": 5, "name": "后"}]})");
    EXPECT_EQ(read.names.nameOf(trackKey(5)), "先");
    EXPECT_EQ(read.problems.at(0).kind, NamesProblemKind::Repeated);
}

// The object under "tracks" is not searched for entries, and the fault stays with that one key.
TEST(CompanionJson, AListThatIsNoListIsSaidAndTheOtherListsRead) {
    const NamesRead read = readNamesText(
        R"({"version": 1, "tracks": {"number": 5}, "zones": [{"unit": 0, "zone": 2, "name": "楼"}]})");
    EXPECT_EQ(read.problems.at(0).kind, NamesProblemKind::NotAList);
    EXPECT_EQ(read.names.nameOf(zoneKey(0, 2)), "楼");
}

TEST(CompanionJson, ManyProblemsAreCountedAndTheFirstFewSaid) {
    std::string text = R"({"version": 1, "tracks": [)";
    // Number 0 is no track, so each of the 1000 entries adds one problem. The comma goes before
    // each entry but the first.
    for (int i = 0; i < 1000; ++i) text += std::string(i ? "," : "") + R"({"number": 0})";
    text += "]}";
    const NamesRead read = readNamesText(text);
    EXPECT_EQ(read.problemCount, 1000u);
    // Only the texts kept are capped. problemCount goes on counting, which lets the summary give
    // the true total after its first three items.
    EXPECT_EQ(read.problems.size(), MaxKeptProblems);
    const std::string summary = problemsSummary(read);
    EXPECT_EQ(summary.find("tracks 第 1 项（曲目 000）：没有这个编号；"), 0u) << summary;
    EXPECT_NE(summary.find("tracks 第 3 项"), std::string::npos);
    EXPECT_EQ(summary.find("tracks 第 4 项"), std::string::npos);
    EXPECT_NE(summary.find(" 等 1000 处问题"), std::string::npos);
}

}  // namespace
