// The year plan as the companion holds it: written one entry a line and read back as the same
// plan, what this version does not know kept in its place, and every damage said with where and
// why while the rest is read.
#include "yearplan/YearPlanJson.h"

#include <gtest/gtest.h>

#include "PlanFixture.h"
#include "platform/JsonValue.h"

namespace {

// A text that does not parse is recorded as a failure with the reader's reason, and a default
// JsonValue comes back so the test runs on. EXPECT rather than ASSERT, because a fatal assertion
// can't be used in a function that returns a value.
JsonValue parsed(const std::string& text) {
    JsonRead read = readJson(text);
    EXPECT_TRUE(read.value) << read.error.reason << " in " << text;
    return read.value.value_or(JsonValue());
}

// The plan member read from a companion's top level that holds it.
PlanRead readFrom(const std::string& planText) {
    // The text is wrapped under the plan's key because readYearPlan takes the companion's whole
    // member list, not the plan's value. The reference m stays good as nothing is added to top
    // after it.
    JsonValue::Members top;
    JsonValue::Member& m = top.emplace_back();
    m.key = YearPlanKey;
    m.value = parsed(planText);
    return readYearPlan(top);
}

// The texts keep the order in which the problems were reported, so comparing whole lists checks
// that order as well.
std::vector<std::string> problemTexts(const PlanRead& read) {
    std::vector<std::string> texts;
    for (const NamesProblem& p : read.problems) texts.push_back(p.text);
    return texts;
}

// Checks the exact text and the way back: the plan goes through storeYearPlan into an empty member
// list, is printed, and is read again from the same list.
TEST(YearPlanJsonTest, APlanIsWrittenOneEntryALineAndReadBackAsItWas) {
    YearPlan plan;
    plan.silentProgram = 8;
    plan.periods = {period("2027-06-21", "2027-06-25", 2, "期中考试周"),
                    silentPeriod("2027-10-01", "2027-10-07", "国庆假期")};
    // Given with October before March on purpose: sortPlan puts 2027-03-10 first, the order the
    // text below expects and the comparison with the plan read back relies on.
    plan.days = {makeUpDay("2027-10-09", 5, 3, "调休上课"), programDay("2027-03-10", 2)};
    sortPlan(plan);
    JsonValue::Members top;
    storeYearPlan(top, plan);
    ASSERT_EQ(top.size(), 1u);
    // A member is written where it has something to say: the silent period has no program, and the
    // day without a name has no name member.
    EXPECT_EQ(
        jsonText(top[0].value, 2),
        "{\n"
        "  \"version\": 1,\n"
        "  \"silentProgram\": 8,\n"
        "  \"periods\": [\n"
        "    {\"start\": \"2027-06-21\", \"end\": \"2027-06-25\", \"program\": 2, \"name\": "
        "\"期中考试周\"},\n"
        "    {\"start\": \"2027-10-01\", \"end\": \"2027-10-07\", \"silent\": true, \"name\": "
        "\"国庆假期\"}\n"
        "  ],\n"
        "  \"days\": [\n"
        "    {\"date\": \"2027-03-10\", \"program\": 2},\n"
        "    {\"date\": \"2027-10-09\", \"behavesAs\": 5, \"carrier\": 3, \"name\": "
        "\"调休上课\"}\n"
        "  ]\n"
        "}\n");
    const PlanRead back = readYearPlan(top);
    EXPECT_FALSE(back.damaged());
    EXPECT_EQ(back.plan, plan);
}

// Unknown members are planted at three levels, in the plan, a period and a day, and must survive
// reading, an edit and storing. The neighbours "later" and "after" show that the plan is replaced
// at its own index instead of being moved to the end.
TEST(YearPlanJsonTest, WhatThisVersionDoesNotKnowIsKeptWhereItWas) {
    JsonValue::Members top;
    top.push_back({"later", parsed("[1]")});
    top.push_back({YearPlanKey, parsed(R"({"version": 1, "colour": "#ff0000",
        "periods": [{"start": "2027-06-21", "end": "2027-06-25", "program": 2, "bell": 1.50}],
        "days": [{"date": "2027-10-09", "program": 1, "reason": {"a": null}}]})")});
    top.push_back({"after", parsed("true")});
    const PlanRead read = readYearPlan(top);
    // front() is evaluated just when the assertion fails, so a plan read without problems does not
    // ask an empty list for its first element.
    ASSERT_FALSE(read.damaged()) << problemTexts(read).front();
    YearPlan plan = read.plan;
    // An edit to a known field, so the entry has to be written anew while its unknown "bell" is
    // carried along.
    plan.periods[0].name = "期中考试周";
    storeYearPlan(top, plan);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[1].key, YearPlanKey);
    EXPECT_EQ(top[2].key, "after");
    // Inside each object the known members come first in a fixed order and the unknown ones
    // follow: "colour" stood before the periods and now ends the plan, and "bell" comes after the
    // new name. The number stays 1.50, not 1.5.
    EXPECT_EQ(jsonText(top[1].value, 0),
              R"({"version": 1, "periods": [{"start": "2027-06-21", "end": "2027-06-25", )"
              R"("program": 2, "name": "期中考试周", "bell": 1.50}], "days": [{"date": )"
              R"("2027-10-09", "program": 1, "reason": {"a": null}}], "colour": "#ff0000"})"
              "\n");
}

// An empty plan adds no member where there was none, and a missing member reads as no damage. Once
// a member exists, storing an empty plan keeps it and empties its periods.
TEST(YearPlanJsonTest, NoPlanIsNoMemberAndAnEmptiedPlanStays) {
    JsonValue::Members top;
    storeYearPlan(top, YearPlan());
    EXPECT_TRUE(top.empty());
    EXPECT_FALSE(readYearPlan(top).damaged());
    YearPlan plan;
    plan.periods = {period("2027-06-21", "2027-06-25", 2)};
    storeYearPlan(top, plan);
    storeYearPlan(top, YearPlan());
    ASSERT_EQ(top.size(), 1u);
    EXPECT_TRUE(readYearPlan(top).plan.periods.empty());
}

TEST(YearPlanJsonTest, DamagedEntriesAreSaidAndTheRestIsRead) {
    const PlanRead read = readFrom(R"({"version": 1, "silentProgram": 9, "periods": [
        {"start": "2027-06-21", "end": "2027-06-25", "program": 2},
        {"start": "2027-06-25", "end": "2027-06-21", "program": 2},
        {"start": "1899-12-31", "end": "2027-06-21", "program": 1},
        {"start": "2027-02-30", "end": "2027-03-01", "program": 1},
        {"start": "2027-06-21", "end": "2027-06-25", "program": 3},
        {"start": "2027-07-01", "end": "2027-07-02", "program": 9},
        {"start": "2027-07-01", "end": "2027-07-02", "program": 1, "silent": true},
        {"start": "2027-07-01", "end": "2027-07-02"},
        {"start": "2027-07-01", "end": "2027-07-02", "program": 1, "name": "a\u0007b"},
        {"start": "2027-07-01", "program": 1},
        {"start": "2027-07-01", "start": "2027-07-02", "end": "2027-07-03", "program": 1},
        "2027-07-01",
        {"start": "2027-08-01", "end": "2027-08-02", "silent": true}
      ],
      "days": [
        {"date": "2027-10-09", "behavesAs": 5},
        {"date": "2027-10-09", "program": 2},
        {"date": "2027-10-10", "behavesAs": 8},
        {"date": "2027-10-11", "silent": true, "program": 2},
        {"date": "2027-10-12"},
        {"date": "2027-10-16", "carrier": 3},
        {"date": "2027-10-13", "behavesAs": 3},
        {"date": "2027-10-14", "program": 2}
      ]})");
    // Entries are numbered from 1 by their place in the file, refused ones included. Period 5
    // counts as a duplicate by its two dates although its program differs. Day 7 is refused like
    // the empty day 5: 2027-10-13 is a Wednesday, so behaving as weekday 3 changes nothing.
    EXPECT_EQ(problemTexts(read),
              (std::vector<std::string>{
                  "yearPlan silentProgram 应当是 1 至 8 的程序号",
                  "yearPlan periods 第 2 项：结束日期 2027-06-21 早于开始日期 2027-06-25",
                  "yearPlan periods 第 3 项：日期 1899-12-31 不在 1900 至 2100 年之间",
                  "yearPlan periods 第 4 项：2027-02-30 不是日历上的日期",
                  "yearPlan periods 第 5 项：与前面的时段日期完全相同，只读了第一个",
                  "yearPlan periods 第 6 项：program 应当是 1 至 8 的整数",
                  "yearPlan periods 第 7 项：静音的时段不带 program",
                  "yearPlan periods 第 8 项：缺少 program 或 silent",
                  "yearPlan periods 第 9 项：名称含有控制字符",
                  "yearPlan periods 第 10 项：缺少 end",
                  "yearPlan periods 第 11 项：键 start 出现了两次",
                  "yearPlan periods 第 12 项：不是对象",
                  "yearPlan days 第 2 项：2027-10-09 前面已有安排，只读了第一个",
                  "yearPlan days 第 3 项：behavesAs 应当是 1 至 7 的整数",
                  "yearPlan days 第 4 项：静音的一天不运行程序，也不按别的星期",
                  "yearPlan days 第 5 项：没有说这一天有什么不同：程序、按哪个星期或静音",
                  "yearPlan days 第 6 项：只有按别的星期运行的一天才需要指定U盘上的程序",
                  "yearPlan days 第 7 项：没有说这一天有什么不同：程序、按哪个星期或静音",
              }));
    // One for silentProgram, eleven for periods 2 to 12 and six for days 2 to 7.
    EXPECT_EQ(read.problemCount, 18u);
    ASSERT_EQ(read.plan.periods.size(), 2u);
    EXPECT_EQ(read.plan.periods[0].program, 2);
    EXPECT_TRUE(read.plan.periods[1].silent);
    ASSERT_EQ(read.plan.days.size(), 2u);
    EXPECT_EQ(read.plan.days[0].behavesAs, 5);
    EXPECT_EQ(read.plan.days[1].date, date("2027-10-14"));
    // Damaged entries alone do not lock the plan, unlike the unreadable plans of the next test.
    EXPECT_TRUE(read.plan.editable());
}

// Here the plan is refused as a whole: one problem, no periods, not editable. Storing such a plan
// must leave the member in the file untouched, or data of another format would be overwritten.
TEST(YearPlanJsonTest, APlanThatCannotBeReadIsKeptAsItWas) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {R"({"version": 2, "periods": "whatever"})",
         "yearPlan 版本 2 不是本程序能读的版本（1）：年度安排没有读入，原样保留"},
        {R"({"periods": []})", "yearPlan 缺少版本号 version：年度安排没有读入，原样保留"},
        {R"({"version": "1"})", "yearPlan 版本号 version 不是整数：年度安排没有读入，原样保留"},
        {R"([1, 2])", "yearPlan 不是对象：年度安排没有读入，原样保留"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PlanRead read = readFrom(c.text);
        EXPECT_EQ(problemTexts(read), std::vector<std::string>{c.problem});
        EXPECT_FALSE(read.plan.editable());
        EXPECT_TRUE(read.plan.periods.empty());
        JsonValue::Members top;
        top.push_back({YearPlanKey, parsed(c.text)});
        // Copied before the store, so that the comparison is with the value as it was parsed.
        const JsonValue before = top[0].value;
        storeYearPlan(top, read.plan);
        EXPECT_EQ(top[0].value, before);
    }
}

// The two values differ, 7 and 6, so the result shows which member was read.
TEST(YearPlanJsonTest, APlanTwiceIsSaidAndTheFirstRead) {
    JsonValue::Members top;
    top.push_back({YearPlanKey, parsed(R"({"version": 1, "silentProgram": 7})")});
    top.push_back({YearPlanKey, parsed(R"({"version": 1, "silentProgram": 6})")});
    const PlanRead read = readYearPlan(top);
    EXPECT_EQ(read.plan.silentProgram, 7);
    EXPECT_EQ(problemTexts(read), std::vector<std::string>{"键 yearPlan 出现了两次，只读了第一个"});
}

}  // namespace
