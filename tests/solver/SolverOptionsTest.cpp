/*
 * Checks how command-line arguments turn into solver options. One test parses accepted command
 * lines and reads the fields, one runs a table of refused ones and looks for the option's name in
 * the error text, and the last asks for help. A refused parse returns nothing and explains itself
 * through the string passed in, which the tests print when a parse fails unexpectedly.
 */
#include <gtest/gtest.h>

#include "app/vantor-solve/SolverOptions.h"

using namespace vk;
using namespace vk::solve;

namespace {

TEST(SolverOptions, AcceptsTheDocumentedCommandLine) {
    std::string error;
    auto o = ParseSolverOptions({"--mode", "rocket", "--all", "--threads", "3", "--budget-seconds", "12.5",
                                 "--json", "--emit-scripts", "out", "--require-three-stars"},
                                error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->Modes(), std::vector<GameMode>{GameMode::Rocket});
    EXPECT_TRUE(o->all);
    // --all leaves the level empty rather than zero, so "no level given" stays distinct from a
    // number.
    EXPECT_FALSE(o->level);
    EXPECT_EQ(o->threads, 3);
    EXPECT_DOUBLE_EQ(o->budgetSeconds, 12.5);
    EXPECT_TRUE(o->json);
    EXPECT_EQ(o->emitScripts, "out");
    EXPECT_TRUE(o->requireThreeStars);

    auto one = ParseSolverOptions({"--level", "7"}, error);
    ASSERT_TRUE(one) << error;
    EXPECT_EQ(one->Modes(), std::vector<GameMode>{GameMode::Standard});
    EXPECT_EQ(one->level, 7);
    EXPECT_EQ(one->threads, 0) << "one per core unless told";
    EXPECT_DOUBLE_EQ(one->budgetSeconds, 0.0);

    auto both = ParseSolverOptions({"--all"}, error);
    ASSERT_TRUE(both) << error;
    EXPECT_EQ(both->Modes(), (std::vector<GameMode>{GameMode::Standard, GameMode::Rocket}))
        << "--all alone plays both catalogues";
}

TEST(SolverOptions, RefusesBadCommandLinesNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        // Text the error must contain. An empty command line and one with both --level and --all
        // share a message, since exactly one of the two has to be given.
        const char* mentions;
    } cases[] = {
        {{}, "--level N or --all"},
        {{"--level", "3", "--all"}, "--level N or --all"},
        {{"--level", "0"}, "--level"},
        {{"--level", "x3"}, "--level"},
        {{"--level"}, "--level needs a value"},
        {{"--all", "--mode", "grenade"}, "--mode"},
        {{"--all", "--mode", ""}, "--mode"},
        {{"--all", "--threads", "0"}, "--threads"},
        {{"--all", "--budget-seconds", "-1"}, "--budget-seconds"},
        {{"--all", "--budget-seconds", "inf"}, "--budget-seconds"},
        {{"--all", "--emit-scripts", ""}, "--emit-scripts"},
        {{"--all", "--fast"}, "--fast"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that text left by the previous case cannot satisfy the
        // search below.
        std::string error;
        EXPECT_FALSE(ParseSolverOptions(c.args, error)) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(SolverOptions, HelpNeedsNothingElse) {
    std::string error;
    // Passes without --level or --all, though an empty command line is refused for lacking them.
    auto o = ParseSolverOptions({"--help"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->help);
    EXPECT_NE(std::string(SolverHelp()).find("--require-three-stars"), std::string::npos);
}

}  // namespace
