// The whole timer file as text: every file of the machine's size comes back byte for byte, any
// other as the editor saves it once opened, a document written by hand builds a valid file, and
// a document that is wrong is refused with the place that is wrong.
#include "textform/ScheduleText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "TempDir.h"
#include "document/Document.h"
#include "platform/FileNames.h"
#include "schedule/Timer.h"
#include "schedule/TimerFile.h"

namespace {

// The C++ standard fixes what mt19937 yields for a seed, so the same size and seed give the same
// bytes on every platform and a failure can be repeated. Only the low byte of each number is used.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// A file the editor writes: a few timers of every kind among erased slots, zero gaps.
std::string editorFile() {
    Schedule schedule;
    // Slots that are not stored below stay erased, so the timers stand among empty records in the
    // file.
    schedule.clear();
    schedule.setRunProgram(2);
    Timer bell;
    bell.type = TimerType::Tracks;
    bell.startHour = 0x08;
    bell.tracks[0] = 1;
    // Bits 0 to 4 are the days 1 to 5. In the same way 0x0F in zones[0] below is zones 1 to 4.
    bell.weekDays = 0x1F;
    bell.devices = AllDevices;
    bell.zones[0] = 0x0F;
    std::uint8_t program = 1;
    for (int slot = 1; slot <= 3; ++slot) {
        bell.number = static_cast<std::uint8_t>(slot);
        // Times are held as BCD: slot 3 starts at minute 30, stored as 0x30 and not as 0x1E.
        bell.startMinute = toBcd(slot * 10);
        storeTimer(bell, schedule, program, slot);
    }
    // The copy keeps the start of the third bell, 08:30, with its days and zones[0]. Together with
    // the Period flag and the end hour this makes the 08:30 to 09:00 that the line test below
    // expects.
    Timer radio = bell;
    radio.number = 4;
    radio.type = TimerType::Radio;
    radio.station = 7;
    radio.modes = ModeFlag::Period;
    radio.endHour = 0x09;
    // Bits 0 and 15, so the text must say zones 1 and 16 of unit 3.
    radio.zones[3] = 0x8001;
    storeTimer(radio, schedule, program, 4);
    // A number and a type are enough to make a timer: without days, tracks or zones it must still
    // be said, with empty lists, and not be taken for an erased slot.
    Timer blank;
    blank.number = 5;
    blank.type = TimerType::Tracks;
    blank.devices = AllDevices;
    program = 2;
    storeTimer(blank, schedule, program, 5);
    const auto bytes = newTimerFileBytes(schedule);
    return {bytes.begin(), bytes.end()};
}

// File to text and back, without names. When the build fails, the place and reason are reported
// here and the bytes come back empty, so the caller's comparison fails too unless it expects an
// empty file.
std::string roundTrip(const std::string& file) {
    const BuiltFile built = buildFromText(scheduleText(file));
    EXPECT_TRUE(built.ok()) << built.error.line << ":" << built.error.column << " "
                            << built.error.reason;
    return built.bytes;
}

TEST(ScheduleText, AFileOfTheMachinesSizeComesBackByteForByte) {
    std::string gaps = editorFile();
    // Only every third sector gets a byte in its gap, so gaps that must be said alternate with
    // zero gaps that are left out.
    for (int k = 0; k < SectorCount; k += 3)
        gaps[static_cast<std::size_t>(k * SectorSize + 1500)] = '\x5A';
    std::string oddRunProgram = editorFile();
    // "runProgram" in the text takes only 1 to 8, so a 9 in the file has to be carried some other
    // way to come back.
    oddRunProgram[RunProgramOffset] = '\x09';
    std::string zeros(TimerFileSize, '\0');
    std::string ones(TimerFileSize, '\xFF');
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"what the editor writes", editorFile()},
        {"bytes in the gaps", gaps},
        {"a run program of 9", oddRunProgram},
        {"all zero", zeros},
        {"all 0xFF", ones},
        {"random bytes", randomBytes(TimerFileSize, 1)},
        {"more random bytes", randomBytes(TimerFileSize, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(roundTrip(c.file) == c.file);
        // A file of the machine's size is also what the editor would keep of it: nothing is
        // padded, cut or corrected, not even the odd run program.
        EXPECT_EQ(keptFileBytes(c.file), c.file);
    }
}

// Every byte of random records: each slot that reads as a timer carries what its fields do not
// explain, so that timers of any damage come back.
TEST(ScheduleText, TimersOfAnyBytesComeBack) {
    std::mt19937 random(7);
    // The rounds move through the programs in turn, round 0 filling program 1 and round 1 program
    // 2, so records at different places in the file are damaged.
    for (int round = 0; round < 50; ++round) {
        std::string file = editorFile();
        for (int slot = 1; slot <= SlotsPerProgram; ++slot) {
            const std::size_t at = fileOffset(1 + round % ProgramCount, slot);
            for (std::size_t i = 0; i < RecordSize; ++i) file[at + i] = static_cast<char>(random());
            // Gives 1 to 254: 0 marks a slot without a timer and 0xFF is the erased byte. With a
            // type of 1 to 4 set below, the slot reads as a timer whatever its other bytes are,
            // and those must then survive through "otherBytes".
            file[at + Field::Number] = static_cast<char>(1 + random() % 254);
            file[at + Field::Type] = static_cast<char>(1 + random() % 4);
        }
        // Stops at the first round that differs. The generator runs on from round to round, so a
        // failing round is reached again only by starting from the seed.
        ASSERT_TRUE(roundTrip(file) == file) << "round " << round;
    }
}

// What the editor leaves in a file of another length once it has opened and saved it.
std::string savedByTheEditor(const std::string& file) {
    TempDir dir("text-form");
    const std::string path = dir.file("t.mtf");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the document opens it. Binary mode keeps newline bytes among the random ones
    // unchanged.
    std::ofstream(fileSystemPath(path), std::ios::binary) << file;
    Document document;
    // Any result but Failed will do, since files of an unusual length are opened here.
    EXPECT_NE(document.open(path), Document::OpenResult::Failed);
    EXPECT_EQ(document.save(), Document::SaveResult::Saved);
    document.close();
    std::ifstream in(fileSystemPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScheduleText, AFileOfAnotherLengthComesBackAsTheEditorSavesIt) {
    // From empty, through files that end early, to files with bytes past the end. The length also
    // serves as the seed, so each case has its own content.
    for (std::size_t length :
         {std::size_t{0}, std::size_t{100}, std::size_t{50000}, std::size_t{81152},
          std::size_t{81920}, std::size_t{81922}, std::size_t{90000}}) {
        SCOPED_TRACE(length);
        std::string file = randomBytes(length, static_cast<unsigned>(length));
        if (length > RunProgramOffset) file[RunProgramOffset] = '\x0C';  // read as 1
        // The real open and save give the expected bytes, so keptFileBytes and the text form are
        // both held to what the editor does and not only to each other.
        const std::string saved = savedByTheEditor(file);
        EXPECT_TRUE(keptFileBytes(file) == saved);
        EXPECT_TRUE(roundTrip(file) == saved);
        // A shorter file is filled up to TimerFileSize, as 0 and 100 bytes are; a longer one keeps
        // its length, so its tail is not cut off.
        EXPECT_EQ(saved.size(), std::max<std::size_t>(length, TimerFileSize));
    }
}

TEST(ScheduleText, SaysEachTimerOnALineOfItsOwn) {
    const std::string text = scheduleText(editorFile());
    // The line breaks at both ends of the timer entries are part of the check: they prove that
    // each timer has a line to itself, indented by eight spaces. Slots 4 and 5 end without a comma
    // because each is the last of its program.
    const char* const lines[] = {
        "  \"format\": \"timer-file\",\n",
        "  \"version\": 1,\n",
        "  \"runProgram\": 2,\n",
        "\n        {\"slot\":1,\"type\":\"tracks\",\"start\":\"08:10:00\",\"days\":[1,2,3,4,5],"
        "\"tracks\":[1],\"zones\":[1,2,3,4]},\n",
        "\n        {\"slot\":4,\"type\":\"radio\",\"start\":\"08:30:00\",\"end\":\"09:00:00\","
        "\"days\":[1,2,3,4,5],\"station\":7,\"zones\":[1,2,3,4],\"unitZones\":"
        "[{\"unit\":3,\"zones\":[1,16]}]}\n",
        "\n        "
        "{\"slot\":5,\"type\":\"tracks\",\"start\":\"00:00:00\",\"days\":[],\"tracks\":[],"
        "\"zones\":[]}\n",
    };
    for (const char* line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(text.find("gaps"), std::string::npos) << "zero gaps are not said";
    EXPECT_EQ(text.find("otherBytes"), std::string::npos) << "nothing unexplained";
}

TEST(ScheduleText, CarriesWhatTheFieldsDoNotExplain) {
    std::string file = editorFile();
    const std::size_t bell = fileOffset(1, 1);
    // 0x9F is the 0x1F of the bell with bit 7 added. "days" has no word for that bit, so the whole
    // byte is repeated under its offset, 27.
    file[bell + Field::WeekDays] = '\x9F';          // weekday bit 7
    // The low digit, 0xA, is not a BCD digit. "start" becomes null, and with it the valid minute
    // loses its place: both bytes go to "otherBytes", 0x2a at offset 1 and 0x10 at offset 2.
    file[bell + Field::StartHour] = '\x2A';         // no hour
    // The rest of the slot is still erased, so its bytes are said as 00 followed by ff under
    // "otherSlots".
    file[fileOffset(3, 7) + Field::Number] = '\0';  // a slot that holds no timer
    file[2 * SectorSize - 1] = '\x01';              // the end of the second gap
    // Bytes past the machine's size are said in hexadecimal: "abc" becomes 616263.
    file += "abc";
    const std::string text = scheduleText(file);
    for (const char* part :
         {"\"start\":null", "\"otherBytes\":{\"1\":\"0x2a\",\"2\":\"0x10\",\"27\":\"0x9f\"}",
          "\"otherSlots\": [\n        {\"slot\":7,\"bytes\":\"00ffffff", "\"tail\": \"616263\""})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // A gap with one byte set is said from its start: 1534 zero digits and "01" are 1536 digits,
    // or 768 bytes. Leading zeros are not shortened, so the byte returns to its own place.
    EXPECT_NE(text.find(std::string(1534, '0') + "01\""), std::string::npos) << "the whole gap";
    const BuiltFile built = buildFromText(text);
    EXPECT_TRUE(built.bytes == file);
}

TEST(ScheduleText, ADocumentWrittenByHandBuildsAValidFile) {
    // Uses the shorter forms a person may write: an hour of one digit, times without seconds, an
    // end without "period", and keys left out altogether.
    const BuiltFile built = buildFromText(R"({
      "format": "timer-file", "version": 1, "runProgram": 3,
      "programs": [{"program": 3, "timers": [
        {"slot": 1, "type": "tracks", "start": "8:00", "days": [1, 2, 3, 4, 5],
         "tracks": [1, 0, 12], "zones": [1, 2]},
        {"slot": 2, "type": "tracks", "start": "12:00", "end": "12:40", "days": [6, 7],
         "range": [10, 30], "random": true, "zones": [1, 2, 3, 4, 5, 6]},
        {"slot": 3, "type": "segment", "start": "10:00:30", "days": [3], "segment": 2},
        {"slot": 99, "type": "device", "start": "07:20", "end": "17:30", "days": [1], "amps": ["1/2"]}
      ]}]})");
    ASSERT_TRUE(built.ok()) << built.error.line << ":" << built.error.column << " "
                            << built.error.reason;
    // Must hold before the read below, which is told TimerFileSize whatever the string really
    // holds.
    ASSERT_EQ(built.bytes.size(), TimerFileSize);
    Schedule schedule = scheduleBeforeReading();
    ASSERT_EQ(takeTimerFileBytes(reinterpret_cast<const std::uint8_t*>(built.bytes.data()),
                                 TimerFileSize, schedule),
              ReadResult::Complete);
    EXPECT_EQ(schedule.runProgram(), 3);
    const Timer bell = decodeTimer(schedule.record(3, 1));
    EXPECT_EQ(bell.number, 1);
    EXPECT_EQ(bell.type, TimerType::Tracks);
    EXPECT_EQ(bell.startHour, 0x08);
    EXPECT_EQ(bell.modes, 0);
    EXPECT_EQ(bell.weekDays, 0x1F);
    // The 0 between 1 and 12 keeps its place: the list is stored position by position and does not
    // close up.
    EXPECT_EQ(bell.tracks[2], 12);
    EXPECT_EQ(bell.zones[0], 0x03);
    EXPECT_EQ(bell.devices, AllDevices) << "as the editor stores every timer";
    const Timer music = decodeTimer(schedule.record(3, 2));
    // The document never says "period"; the flag follows from "end", as Range does from "range".
    EXPECT_EQ(music.modes, ModeFlag::Period | ModeFlag::Range | ModeFlag::Random);
    EXPECT_EQ(music.firstTrack, 10);
    EXPECT_EQ(music.lastTrack, 30);
    EXPECT_EQ(music.endMinute, 0x40);
    EXPECT_EQ(decodeTimer(schedule.record(3, 3)).startSecond, 0x30);
    const Timer device = decodeTimer(schedule.record(3, 99));
    EXPECT_EQ(device.modes, ModeFlag::Period);
    EXPECT_EQ(device.amps, 0x01);
    EXPECT_TRUE(isEmptyRecord(schedule.record(1, 1)));
    EXPECT_EQ(schedule.record(3, 4)[0], EraseByte) << "slots left out are erased";
    // The bytes from SectorDataSize to the end of each sector hold no records. A document without
    // "gaps" must leave them zero, while the slots it leaves out are erased.
    for (int k = 0; k < SectorCount; ++k)
        EXPECT_EQ(built.bytes.substr(static_cast<std::size_t>(k * SectorSize + SectorDataSize),
                                     SectorSize - SectorDataSize),
                  std::string(SectorSize - SectorDataSize, '\0'));
    // The smallest document: an erased schedule, run program 1.
    const BuiltFile empty = buildFromText(R"({"format": "timer-file", "version": 1})");
    ASSERT_TRUE(empty.ok());
    Schedule erased;
    erased.clear();
    const auto expected = newTimerFileBytes(erased);
    EXPECT_TRUE(empty.bytes == std::string(expected.begin(), expected.end()));
}

TEST(ScheduleText, RefusesAWrongDocumentSayingWhere) {
    const std::string head = "{\"format\": \"timer-file\", \"version\": 1,\n";
    const std::string program = head + " \"programs\": [{\"program\": 1, \"timers\": [\n";
    const std::string bell = "{\"slot\": 1, \"type\": \"tracks\", \"start\": \"08:00\"";
    // Lines and columns count from 1. A wrong value is reported where the value starts, an
    // unknown, repeated or misplaced key where the key starts, and a missing key at the brace of
    // its object. With bell and ", " before it, "end" starts at column 49 and its value at 56.
    // Text that breaks off is reported just past its last character: 11 characters give column 12.
    const struct {
        std::string text;
        int line;
        int column;
        const char* reason;
    } cases[] = {
        {"{\"format\": ", 1, 12, "文本在这里意外结束"},
        {"[]", 1, 1, "文档应当是对象 {…}"},
        {"{\"version\": 1}", 1, 1, "缺少键“format”"},
        {"{\"format\": \"other\", \"version\": 1}", 1, 12, "“format”应为“timer-file”"},
        {"{\"format\": \"timer-file\", \"version\": 2}", 1, 37, "“version”应在 1 至 1 之间"},
        {head + " \"colour\": 1}", 2, 2, "不认识的键“colour”"},
        {head + " \"runProgram\": 1, \"runProgram\": 2}", 2, 19, "键“runProgram”重复"},
        {head + " \"runProgram\": 9}", 2, 16, "“runProgram”应在 1 至 8 之间"},
        {head + " \"runProgram\": 1.5}", 2, 16, "“runProgram”应当是整数"},
        {head + " \"runProgram\": \"1\"}", 2, 16, "“runProgram”应当是整数"},
        {head + " \"programs\": [{\"program\": 1}, {\"program\": 1}]}", 2, 43, "程序 1 重复"},
        {program + bell + "}, " + bell + "}]}]}", 3, 59, "程序 1 的定时 1 重复"},
        {program + "{\"slot\": 101, \"type\": \"tracks\", \"start\": \"08:00\"}]}]}", 3, 10,
         "“slot”应在 1 至 100 之间"},
        {program + "{\"slot\": 1, \"start\": \"08:00\"}]}]}", 3, 1, "缺少键“type”"},
        {program + "{\"slot\": 1, \"type\": \"bell\", \"start\": \"08:00\"}]}]}", 3, 21,
         "“type”应是 tracks、device、segment 或 radio"},
        {program + bell + ", \"end\": \"24:00\"}]}]}", 3, 56,
         "“end”应是 00:00 至 23:59:59 之间的时间，如 08:00 或 08:00:00"},
        {program + bell + ", \"days\": [1, 8]}]}]}", 3, 61, "“days”应在 1 至 7 之间"},
        {program + bell + ", \"days\": [1, 1]}]}]}", 3, 61, "“days”中的 1 重复"},
        {program + bell + ", \"tracks\": [70000]}]}]}", 3, 60, "“tracks”应在 0 至 65535 之间"},
        {program + bell + ", \"segment\": 2}]}]}", 3, 49, "“segment”只用于类型为 segment 的定时"},
        {program + bell + ", \"zones\": [17]}]}]}", 3, 59, "“zones”应在 1 至 16 之间"},
        {program + bell + ", \"period\": true}]}]}", 3, 1, "时段需要“end”"},
        {program + bell + ", \"otherBytes\": {\"64\": \"0x00\"}}]}]}", 3, 64,
         "“otherBytes”的键应是 0 至 63 的偏移"},
        {program + bell + ", \"otherBytes\": {\"8\": \"1\"}}]}]}", 3, 69,
         "字节应写成 \"0x00\" 至 \"0xff\""},
        {program + "], \"otherSlots\": [{\"slot\": 2, \"bytes\": \"ff\"}]}]}", 3, 40,
         "“bytes”应当正好是 64 字节"},
        {head + " \"gaps\": [{\"sector\": 0, \"bytes\": \"0g\"}]}", 2, 34,
         "“bytes”应当是十六进制的字节，每字节两位"},
        {head + " \"gaps\": [{\"sector\": 40, \"bytes\": \"\"}]}", 2, 22,
         "“sector”应在 0 至 39 之间"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const BuiltFile built = buildFromText(c.text);
        EXPECT_FALSE(built.ok());
        // A refused document yields no bytes at all, not the part that was built before the error.
        EXPECT_TRUE(built.bytes.empty());
        EXPECT_EQ(built.error.reason, c.reason);
        EXPECT_EQ(built.error.line, c.line);
        EXPECT_EQ(built.error.column, c.column);
    }
}

}  // namespace
