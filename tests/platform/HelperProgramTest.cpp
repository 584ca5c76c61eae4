#include "platform/HelperProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string helper() {
    return ownProgramFolder() + "/" + ANSWER_HELPER;
}

TEST(HelperProgram, GivesWhatTheHelperAnsweredOnlyWhenItEndedWell) {
    // More than a pipe holds, both ways.
    const std::string big(3 << 20, 'x');
    EXPECT_EQ(runHelperProgram(helper(), "e" + big), big);
    EXPECT_EQ(runHelperProgram(helper(), "e"), "");
    EXPECT_EQ(runHelperProgram(helper(), "f" + big), std::nullopt);
    // A helper that stops reading fails the run, and never this program.
    EXPECT_EQ(runHelperProgram(helper(), "q" + big), std::nullopt);
    EXPECT_EQ(runHelperProgram(ownProgramFolder() + "/no-such-helper", "e"), std::nullopt);
}

}  // namespace
