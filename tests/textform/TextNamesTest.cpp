// The names of the companion in the text form: said beside their programs and timers where they
// fit, the rest in "names" as the companion holds it, back whole from the text, and never a byte
// of the timer file changed by them.
#include <gtest/gtest.h>

#include <string>

#include "names/CompanionJson.h"
#include "schedule/Timer.h"
#include "schedule/TimerFile.h"
#include "textform/ScheduleText.h"

namespace {

// Two bells at 08:00 and 08:10 in program 1, nothing else.
std::string twoBells() {
    Schedule schedule;
    schedule.clear();
    Timer bell;
    bell.type = TimerType::Tracks;
    bell.startHour = 0x08;
    bell.tracks[0] = 1;
    bell.weekDays = 0x1F;
    bell.devices = AllDevices;
    bell.zones[0] = 0x03;
    std::uint8_t program = 1;
    for (int slot = 1; slot <= 2; ++slot) {
        bell.number = static_cast<std::uint8_t>(slot);
        // Gives 0x00 and 0x10. As number and minute differ, the two records have different
        // fingerprints, on which the stale name below depends.
        bell.startMinute = toBcd((slot - 1) * 10);
        storeTimer(bell, schedule, program, slot);
    }
    const auto bytes = newTimerFileBytes(schedule);
    return {bytes.begin(), bytes.end()};
}

// The result of the read is not looked at, so pass only whole timer files, such as those built
// here.
Schedule scheduleOf(const std::string& file) {
    Schedule schedule = scheduleBeforeReading();
    takeTimerFileBytes(reinterpret_cast<const std::uint8_t*>(file.data()),
                       static_cast<int>(file.size()), schedule);
    return schedule;
}

// Without a fingerprint the name is tied to no record. Programs, tracks and zones are named this
// way.
NameEntry named(std::string name, std::string note = "") {
    return {std::move(name), std::move(note), std::nullopt, {}};
}

// The fingerprint ties the name to the record's present bytes: the name counts as stale for a slot
// that holds other ones.
NameEntry namedRecord(const Schedule& schedule, int program, int slot, std::string name) {
    NameEntry entry = named(std::move(name));
    entry.fingerprint = recordFingerprint(schedule.record(program, slot));
    return entry;
}

// For valid JSON only: the value is taken without asking whether the text could be read.
JsonValue jsonOf(const std::string& text) {
    return *readJson(text).value;
}

std::string reasonOf(const BuiltFile& built) {
    return std::to_string(built.error.line) + ":" + std::to_string(built.error.column) + " " +
           built.error.reason;
}

TEST(TextNames, SaysNamesBesideTheirTimersAndTheRestAsTheCompanionHoldsIt) {
    const std::string file = twoBells();
    const Schedule schedule = scheduleOf(file);
    Names names;
    names.set(programKey(1), named("上课周"));
    names.set(timerKey(1, 1), namedRecord(schedule, 1, 1, "第一节 上课"));
    // Carries the fingerprint of slot 1 but is set on slot 2. Such a name must not appear beside
    // the timer, where it would seem to fit; it goes to "names" together with its fingerprint.
    NameEntry stale = namedRecord(schedule, 1, 1, "第一节 下课");  // another record's
    names.set(timerKey(1, 2), stale);
    names.set(trackKey(1), named("上课铃"));
    // A member the companion does not know is kept too and is written inside "names" under its own
    // key.
    names.unknown().push_back({"yearPlan", jsonOf(R"({"periods": [{"first": "2027-09-01"}]})")});
    // The whole text is compared, so order and spacing count as well: "name" follows "slot"
    // directly, timers are compact on one line, and the entries in "names" have spaces after
    // colons and commas.
    EXPECT_EQ(
        scheduleText(file, &names),
        "{\n"
        "  \"format\": \"timer-file\",\n"
        "  \"version\": 1,\n"
        "  \"runProgram\": 1,\n"
        "  \"programs\": [\n"
        "    {\n"
        "      \"program\": 1,\n"
        "      \"name\": \"上课周\",\n"
        "      \"timers\": [\n"
        "        {\"slot\":1,\"name\":\"第一节 上课\",\"type\":\"tracks\",\"start\":\"08:00:00\","
        "\"days\":[1,2,3,4,5],\"tracks\":[1],\"zones\":[1,2]},\n"
        "        {\"slot\":2,\"type\":\"tracks\",\"start\":\"08:10:00\",\"days\":[1,2,3,4,5],"
        "\"tracks\":[1],\"zones\":[1,2]}\n"
        "      ]\n"
        "    }\n"
        "  ],\n"
        "  \"names\": {\n"
        "    \"timers\": [\n"
        "      {\"program\": 1, \"slot\": 2, \"name\": \"第一节 下课\", \"fingerprint\": \"" +
            fingerprintText(*stale.fingerprint) +
            "\"}\n"
            "    ],\n"
            "    \"tracks\": [\n"
            "      {\"number\": 1, \"name\": \"上课铃\"}\n"
            "    ],\n"
            "    \"yearPlan\": {\n"
            "      \"periods\": [{\"first\": \"2027-09-01\"}]\n"
            "    }\n"
            "  }\n"
            "}\n");
    // A companion without names says so: the text speaks for them.
    const Names none;
    // A companion that is given but empty is said as an empty object; without a companion, as on
    // the next line, the key is missing. Building from the text keeps the two apart.
    EXPECT_NE(scheduleText(file, &none).find("\"names\": {}\n}"), std::string::npos);
    EXPECT_EQ(scheduleText(file).find("names"), std::string::npos);
}

TEST(TextNames, EveryNameComesBackFromTheTextAndNoByteOfTheFileChanges) {
    const std::string file = twoBells();
    const Schedule schedule = scheduleOf(file);
    Names names;
    names.set(programKey(1), named("上课周", "第一学期"));
    names.set(programKey(5), named("考试周"));  // a program that holds nothing
    names.set(timerKey(1, 1), namedRecord(schedule, 1, 1, "第一节 上课"));
    names.set(timerKey(1, 2), named("手写的名称"));  // without a fingerprint
    // An erased slot has a fingerprint like any other record. There is no timer to put the name
    // beside, so it has to come back through "names".
    names.set(timerKey(1, 7), namedRecord(schedule, 1, 7, "空的位置"));
    // Set on an empty slot of program 2 with the fingerprint of another record, and with a member
    // of its own, which must come back along with the name.
    NameEntry withColour = namedRecord(schedule, 1, 1, "带颜色");
    withColour.unknown.push_back({"colour", jsonOf("\"red\"")});
    names.set(timerKey(2, 3), withColour);
    NameEntry later = named("以后的程序");
    later.unknown.push_back({"icon", jsonOf("12.50")});
    names.set(programKey(2), later);
    // The highest track number: 1000 is refused below. Unit 15 is likewise the last one that can
    // be named.
    names.set(trackKey(999), named("最后一首"));
    names.set(segmentKey(10), named("午间广播"));
    names.set(stationKey(99), named("新闻台"));
    // A line break is allowed in a note but refused in a name.
    names.set(zoneKey(15, 16), named("分区 G", "一楼\n二楼"));
    names.set(deviceKey(3), named("外设三"));
    names.set(amplifierKey(2), named("功放三四"));
    names.unknown().push_back({"later", jsonOf("[1, {\"a\": 1e3}]")});

    const std::string text = scheduleText(file, &names);
    const BuiltFile built = buildFromText(text);
    ASSERT_TRUE(built.ok()) << reasonOf(built);
    EXPECT_TRUE(built.bytes == file);
    ASSERT_TRUE(built.names);
    EXPECT_TRUE(*built.names == names);
    // Compared once as objects and once as the companion's own text, so that saving the names that
    // came back writes the same text as saving the first ones.
    EXPECT_EQ(namesText(*built.names), namesText(names));
    // Saying the rebuilt file and names again gives the same text, so repeated conversion does not
    // drift.
    EXPECT_EQ(scheduleText(built.bytes, &*built.names), text);
    EXPECT_NE(text.find("\"program\": 5,\n      \"name\": \"考试周\",\n      \"timers\": []"),
              std::string::npos)
        << text;
    // The same file said without names builds the same bytes, so the names have no part in them.
    EXPECT_TRUE(buildFromText(scheduleText(file)).bytes == built.bytes);
}

TEST(TextNames, ANameWrittenBesideATimerNamesTheRecordTheTextMakes) {
    // Slot 1 is named beside its timer and slot 2 from the list in "names", without a fingerprint.
    // The \n in the note is a JSON escape inside the raw string and becomes a real line break when
    // read.
    const BuiltFile built = buildFromText(R"({"format": "timer-file", "version": 1,
      "programs": [{"program": 2, "name": "上课周", "timers": [
        {"slot": 1, "name": "第一节 上课", "note": "铃声\n长", "type": "tracks", "start": "8:00",
         "days": [1, 2, 3, 4, 5], "tracks": [1], "zones": [1, 2]},
        {"slot": 2, "type": "tracks", "start": "8:45", "days": [1], "tracks": [2]}]}],
      "names": {"tracks": [{"number": 1, "name": "上课铃"}],
                "timers": [{"program": 2, "slot": 2, "name": "由名称列表命名"}]}})");
    ASSERT_TRUE(built.ok()) << reasonOf(built);
    ASSERT_TRUE(built.names);
    const Schedule schedule = scheduleOf(built.bytes);
    const NameEntry* bell = built.names->find(timerKey(2, 1));
    ASSERT_NE(bell, nullptr);
    EXPECT_EQ(bell->name, "第一节 上课");
    EXPECT_EQ(bell->note, "铃声\n长");
    // The text gives no fingerprint here. The name is current because it takes the one of the
    // record built from the same line.
    EXPECT_FALSE(isStaleName(*bell, schedule, 2, 1));
    // As the companion holds it: without the record it named.
    EXPECT_TRUE(isStaleName(*built.names->find(timerKey(2, 2)), schedule, 2, 2));
    EXPECT_EQ(built.names->nameOf(programKey(2)), "上课周");
    EXPECT_EQ(built.names->nameOf(trackKey(1)), "上课铃");
    // Program 2, its timers 1 and 2, and track 1.
    EXPECT_EQ(built.names->entries().size(), 4u);

    // A missing "names" and an empty one mean different things: the first leaves built.names
    // unset, the second sets it to a companion that holds no names.
    const BuiltFile unnamed = buildFromText(R"({"format": "timer-file", "version": 1})");
    ASSERT_TRUE(unnamed.ok());
    EXPECT_FALSE(unnamed.names) << "a text without names says nothing of them";
    const BuiltFile emptied =
        buildFromText(R"({"format": "timer-file", "version": 1, "names": {}})");
    ASSERT_TRUE(emptied.ok());
    ASSERT_TRUE(emptied.names);
    EXPECT_TRUE(emptied.names->empty());
}

TEST(TextNames, RefusesANameTheCompanionWouldNotTakeSayingWhere) {
    const std::string head = "{\"format\": \"timer-file\", \"version\": 1,\n";
    const std::string program = head + " \"programs\": [{\"program\": 1, \"timers\": [\n";
    const std::string bell = "{\"slot\": 1, \"type\": \"tracks\", \"start\": \"08:00\"";
    const std::string names = head + " \"names\": ";
    // One character more than the 100 a name may have.
    const std::string tooLong(101, 'x');
    const struct {
        std::string text;
        int line;
        int column;
        const char* reason;
    } cases[] = {
        {program + bell + ", \"name\": 5}]}]}", 3, 57, "“name”应当是字符串"},
        {program + bell + ", \"name\": \"" + tooLong + "\"}]}]}", 3, 57,
         "“name”：名称太长（101 个字符，最多 100 个）"},
        {program + bell + ", \"name\": \"a\\nb\"}]}]}", 3, 57, "“name”：名称含有控制字符"},
        {program + bell + ", \"note\": \"\\u0007\"}]}]}", 3, 57, "“note”：备注含有控制字符"},
        {program +
             "{\"slot\": 100, \"name\": \"x\", \"type\": \"tracks\", \"start\": \"08:00\"}]}]}",
         3, 1, "程序 1 定时 100 不能命名：编辑器只打开第 1 至 99 条"},
        {program + bell +
             ", \"name\": \"x\"}]}],\n \"names\": {\"timers\": [{\"program\": 1, "
             "\"slot\": 1, \"name\": \"y\"}]}}",
         4, 23, "程序 1 定时 01 的名称重复"},
        {names + "[]}", 2, 11, "“names”应当是对象 {…}"},
        {names + "{\"tracks\": {}}}", 2, 22, "“tracks”应当是数组 […]"},
        {names + "{\"tracks\": [1]}}", 2, 23, "名称应当是对象 {…}"},
        {names + "{\"tracks\": [{\"name\": \"x\"}]}}", 2, 23, "缺少键“number”"},
        {names + "{\"tracks\": [{\"number\": \"1\"}]}}", 2, 34, "“number”应当是整数"},
        {names + "{\"tracks\": [{\"number\": 1000}]}}", 2, 23, "曲目 1000：没有这个编号"},
        {names + "{\"zones\": [{\"unit\": 16, \"zone\": 1}]}}", 2, 22,
         "从机 16 分区1：没有这个编号"},
        {names + "{\"tracks\": [{\"number\": 1, \"name\": \"a\", \"name\": \"b\"}]}}", 2, 50,
         "键“name”重复"},
        {names + "{\"tracks\": [{\"number\": 1, \"name\": \"a\"}, {\"number\": 1}]}}", 2, 51,
         "曲目 001 的名称重复"},
        {names + "{\"timers\": [{\"program\": 1, \"slot\": 1, \"fingerprint\": \"fnv1a64:12\"}]}}",
         2, 64, "“fingerprint”应当是 fnv1a64: 和 16 位十六进制数"},
        {names + "{\"version\": 1}}", 2, 12, "“version”不能写在“names”里"},
        {names + "{\"tracks\": [], \"tracks\": []}}", 2, 26, "键“tracks”重复"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const BuiltFile built = buildFromText(c.text);
        EXPECT_FALSE(built.ok());
        EXPECT_TRUE(built.bytes.empty());
        // Names read before the error are dropped as well: in the case of the repeated track the
        // first entry is valid, and still nothing is returned.
        EXPECT_FALSE(built.names);
        EXPECT_EQ(built.error.reason, c.reason);
        EXPECT_EQ(built.error.line, c.line);
        EXPECT_EQ(built.error.column, c.column);
    }
}

}  // namespace
