// The changes of the stick as an iCalendar file: lines folded at 75 octets without splitting a
// character, texts escaped, and the whole read back by the distribution's iCalendar library as
// one event per change with its alarm on the working day before.
#include "yearplan/Reminders.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "PlanFixture.h"
#include "yearplan/PlanTexts.h"

#ifdef HAVE_LIBICAL
#include <libical/ical.h>
#endif

namespace {

// The physical lines, each without its CRLF; fails on a line end that is not CRLF.
std::vector<std::string> physicalLines(const std::string& text) {
    // The CRLF ends a line instead of separating two, so text ending in CRLF gives no empty last
    // line: "A\r\nB\r\n" gives A and B.
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find("\r\n", from);
        if (end == std::string::npos) {
            ADD_FAILURE() << "no CRLF after " << text.substr(from);
            break;
        }
        lines.push_back(text.substr(from, end - from));
        // The search above stops only at the CR LF pair, so a bare LF would stay inside a line; it
        // is caught here.
        EXPECT_EQ(lines.back().find('\n'), std::string::npos);
        from = end + 2;
    }
    return lines;
}

// In UTF-8 the bytes after a character's first have 10 as their top bits. 下 is E4 B8 8B: E4 masks
// to C0 and starts the character, B8 and 8B mask to 80 and continue it.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

TEST(RemindersTest, LongLinesAreFoldedAtCharactersAndUnfoldBackToTheLine) {
    // The first 42 octets are ASCII and the next 40 are 0xE4, so the limit of 75 falls among bytes
    // that each look like the start of a character. The Chinese text after them has three octets
    // to a character, where a fold counted in octets alone could split one.
    const std::string line = "DESCRIPTION:" + std::string(30, 'a') + std::string(40, '\xE4') +
                             "下次更换：2027-06-21，程序 2（期中考试周），还有 12 天，" +
                             "请在最后一次定时之后更换U盘，并核对播放机上的时间";
    // A made-up line of stray continuation-looking bytes is folded by octets all the same.
    for (const std::string& text : {line, std::string("X:") + std::string(200, 'b')}) {
        const std::string folded = calendarLine(text);
        std::string unfolded;
        for (const std::string& physical : physicalLines(folded)) {
            // The size is in octets, not characters, and includes the leading space of a folded
            // line but not its CRLF.
            EXPECT_LE(physical.size(), 75u);
            // Nothing unfolded yet means the first physical line, which is taken whole. Each later
            // one starts with a single space that belongs to the fold and is dropped, or the
            // joined text would not equal the input.
            if (!unfolded.empty()) {
                ASSERT_EQ(physical[0], ' ');
                EXPECT_FALSE(isContinuation(static_cast<unsigned char>(physical[1])));
                unfolded += physical.substr(1);
            } else {
                unfolded = physical;
            }
        }
        EXPECT_EQ(unfolded, text);
    }
    EXPECT_EQ(calendarLine("VERSION:2.0"), "VERSION:2.0\r\n");
    EXPECT_EQ(calendarLine(std::string(75, 'x')), std::string(75, 'x') + "\r\n");
    // The limit itself still fits: 75 octets stay on one line, and the 76th moves to a second line
    // behind its space.
    EXPECT_EQ(calendarLine(std::string(76, 'x')), std::string(75, 'x') + "\r\n x\r\n");
}

TEST(RemindersTest, TextsAreEscaped) {
    // A line break becomes the two characters backslash and n, whether it was LF or CRLF. The
    // backslashes added for the comma and semicolon must not be escaped again; only the one from
    // the input is doubled.
    EXPECT_EQ(calendarText("a,b;c\\d\ne\r\nf"), "a\\,b\\;c\\\\d\\ne\\nf");
    EXPECT_EQ(calendarText("程序 2（期中考试周）"), "程序 2（期中考试周）");
}

class RemindersCalendarTest : public ::testing::Test {
protected:
    // Three periods give four changes of the stick, because the term's program returns on
    // 2027-06-26 when the exam week inside it is over. The semicolon and comma in the exam week's
    // name make the escaping matter in the summary.
    RemindersCalendarTest() {
        plan.periods = {period("2027-02-20", "2027-07-10", 1, "第二学期"),
                        period("2027-06-21", "2027-06-25", 2, "期中考试周; 一,二"),
                        silentPeriod("2027-07-11", "2027-08-31", "暑假")};
        sortPlan(plan);
    }
    std::string calendar() const {
        const StickPlan stick(plan, schedule, names);
        // The stamp is a fixed moment, 05:28:20 or second 19700 of the day, not the clock's, so
        // that two calls can be compared as whole texts.
        const UtcTime stamp{date("2027-01-02"), 5 * 3600 + 28 * 60 + 20};
        return remindersCalendar(stick, stickChanges(stick), "tltiming.mtf", stamp);
    }

    Schedule schedule = schoolPrograms();
    Names names;
    YearPlan plan;
};

// Equal text includes equal UIDs, by which calendar programs recognise an event they already hold.
TEST_F(RemindersCalendarTest, TheSameChangesMakeTheSameEventsAgain) {
    const std::string first = calendar();
    EXPECT_EQ(first, calendar());
    for (const std::string& line : physicalLines(first)) EXPECT_LE(line.size(), 75u);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix. The 15 below is the length of END:VCALENDAR with its CRLF.
    EXPECT_EQ(first.rfind("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n", 0), 0u);
    EXPECT_EQ(first.substr(first.size() - 15), "END:VCALENDAR\r\n");
}

#ifdef HAVE_LIBICAL
// Freeing the calendar frees the components inside it too, so the event and alarm pointers below
// are only borrowed.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

std::string dateOf(icaltimetype t) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

TEST_F(RemindersCalendarTest, TheLibraryReadsOneEventPerChangeWithItsAlarm) {
    // The text is made first because the local variable declared next hides the fixture's
    // calendar().
    const std::string text = calendar();
    const std::unique_ptr<icalcomponent, ComponentFree> calendar(
        icalparser_parse_string(text.c_str()));
    ASSERT_TRUE(calendar);
    ASSERT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
    // The parser can keep a faulty line as an error within the tree and still return a calendar,
    // so the errors are counted. They are counted again after the restriction check, which can add
    // its own.
    EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0);
    EXPECT_TRUE(icalrestriction_check(calendar.get()));
    EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0);
    // Alarms are at 09:00 on the last working day before the change. 2027-07-11 is a Sunday, so
    // Friday 09:00 is 24 + 15 = 39 hours before its midnight. Its program is 3 because that is the
    // first empty one in schoolPrograms, and so plays nothing.
    const struct {
        const char* start;
        const char* summary;
        int alarmSecondsBefore;
    } expected[] = {
        // Friday 09:00 before a Saturday: 15 hours before its midnight.
        {"2027-02-20", "更换U盘：程序 1 第二学期", 15 * 3600},
        // Friday before a Monday: two days and fifteen hours.
        {"2027-06-21", "更换U盘：程序 2 期中考试周; 一,二", (2 * 24 + 15) * 3600},
        {"2027-06-26", "更换U盘：程序 1 第二学期", 15 * 3600},
        {"2027-07-11", "更换U盘：程序 3 静音 暑假", (24 + 15) * 3600},
    };
    std::vector<std::string> uids;
    std::size_t n = 0;
    for (icalcomponent* e =
             icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
         e; e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT), ++n) {
        // One event too many must stop here, before it indexes past the table; one too few shows
        // in the count after the loop.
        ASSERT_LT(n, std::size(expected));
        SCOPED_TRACE(expected[n].start);
        const icaltimetype start = icalcomponent_get_dtstart(e);
        EXPECT_TRUE(start.is_date);
        EXPECT_EQ(dateOf(start), expected[n].start);
        // The end date of an all-day event is exclusive, so a change on 2027-02-20 ends on
        // 2027-02-21.
        EXPECT_EQ(dateOf(icalcomponent_get_dtend(e)), date(expected[n].start).plus(1)->text());
        EXPECT_STREQ(icalcomponent_get_summary(e), expected[n].summary);
        const std::string description = icalcomponent_get_description(e);
        // The library has turned the escaped line break back into a real one, so the match also
        // shows that the file name's entry starts its own line.
        EXPECT_NE(description.find("\n定时文件：tltiming.mtf"), std::string::npos) << description;
        const icaltimetype stamp = icalcomponent_get_dtstamp(e);
        EXPECT_TRUE(icaltime_is_utc(stamp));
        EXPECT_EQ(stamp.hour * 3600 + stamp.minute * 60 + stamp.second, 5 * 3600 + 28 * 60 + 20);
        uids.push_back(icalcomponent_get_uid(e));
        icalcomponent* alarm = icalcomponent_get_first_component(e, ICAL_VALARM_COMPONENT);
        ASSERT_TRUE(alarm);
        EXPECT_EQ(
            icalproperty_get_action(icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY)),
            ICAL_ACTION_DISPLAY);
        const icaltriggertype trigger = icalproperty_get_trigger(
            icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
        // The trigger is relative to the event's start, and negative means before it: -54000
        // seconds for the first row.
        EXPECT_EQ(icaldurationtype_as_int(trigger.duration), -expected[n].alarmSecondsBefore);
    }
    EXPECT_EQ(n, std::size(expected));
    // std::unique drops only neighbouring duplicates, hence the sort; it returns the end when all
    // UIDs differ.
    std::sort(uids.begin(), uids.end());
    EXPECT_EQ(std::unique(uids.begin(), uids.end()), uids.end());
}
#else
// The same test name in both branches makes a build without the library report a skip instead of
// silently having one test less.
TEST_F(RemindersCalendarTest, TheLibraryReadsOneEventPerChangeWithItsAlarm) {
    GTEST_SKIP() << "no iCalendar library in this build to read the reminders back";
}
#endif

}  // namespace
