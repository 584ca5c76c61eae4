// A pasted list of names: one a line, number first, in the forms a school's list comes in.
#include <gtest/gtest.h>

#include "names/NameList.h"

namespace {

using Listed = std::vector<ListedName>;

// A name starts after the number and at most a separator: space, tab, "、", "：", "." or nothing at
// all. The byte order mark and carriage returns are dropped, full-width digits count as digits,
// and blank lines are skipped. Spaces are trimmed outside the name but kept inside it, so "  30：
// 午间 音乐  " gives 30 and "午间 音乐".
TEST(NameListTest, ReadsTheFormsAListComesIn) {
    const NameListRead read = readNameList(
        "\xEF\xBB\xBF"
        "001 上课铃\r\n"
        "2\t下课铃\n"
        "\n"
        "０１２、眼保健操\n"
        "  30：  午间 音乐  \n"
        "31.广播体操\n"
        "40眼保健操音乐",
        NameKind::Track);
    EXPECT_EQ(read.names, (Listed{{1, "上课铃"},
                                  {2, "下课铃"},
                                  {12, "眼保健操"},
                                  {30, "午间 音乐"},
                                  {31, "广播体操"},
                                  {40, "眼保健操音乐"}}));
    EXPECT_TRUE(read.problems.empty());
}

// Each line that names nothing is said with its number and left out; the rest is read.
TEST(NameListTest, SaysEachLineThatNamesNothing) {
    const NameListRead read = readNameList(
        "编号 名称\n"
        "0 无\n"
        "1000 太大\n"
        "12345678901 更大\n"
        "5\n"
        "7 第一首\n"
        "007 又是第七首\n"
        "8 " +
            std::string(101, 'x') +
            "\n"
            "9 响\x07铃",
        NameKind::Track);
    EXPECT_EQ(read.names, (Listed{{7, "第一首"}}));
    EXPECT_EQ(read.problems, (std::vector<std::string>{
                                 "第 1 行：开头不是编号",
                                 "第 2 行：没有曲目 000",
                                 "第 3 行：没有曲目 1000",
                                 "第 4 行：没有这个编号",
                                 "第 5 行：曲目 005 后面没有名称",
                                 "第 7 行：曲目 007 已在第 6 行命名",
                                 "第 8 行：名称太长（101 个字符，最多 100 个）",
                                 "第 9 行：名称含有控制字符",
                             }));
}

// The kind sets the range: segments end at 10 and programs at 8. Empty text and blank lines give
// neither names nor problems.
TEST(NameListTest, EachKindHasItsOwnNumbers) {
    EXPECT_EQ(readNameList("10 午间广播\n11 晚间", NameKind::Segment).names,
              (Listed{{10, "午间广播"}}));
    EXPECT_EQ(readNameList("9 考试周", NameKind::Program).problems,
              std::vector<std::string>{"第 1 行：没有程序 9"});
    EXPECT_TRUE(readNameList("", NameKind::Station).names.empty());
    EXPECT_TRUE(readNameList("\n\n", NameKind::Station).problems.empty());
}

}  // namespace
