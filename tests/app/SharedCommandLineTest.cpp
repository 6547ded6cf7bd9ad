// The game, the solver and the save tool read their command lines alike: the same words for a
// missing value (also when the next word is another option) and for an unknown option.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/vantor-solve/SolverOptions.h"
#include "app/vantor/Options.h"
#include "profile/SaveTool.h"

using namespace vk;

namespace {

// Success is turned into the word "accepted", which contains none of the expected messages, so a
// command line that is wrongly accepted fails the comparison.
std::string GameError(const std::vector<std::string>& args) {
    std::string error;
    return ParseOptions(args, error) ? "accepted" : error;
}

std::string SolverError(const std::vector<std::string>& args) {
    std::string error;
    return solve::ParseSolverOptions(args, error) ? "accepted" : error;
}

std::string SaveToolError(const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out, err;
    if (SaveTool::Run(args, in, out, err) == 0) return "accepted";
    // Only the first line counts, without the tool's own name: "vantor-save: unknown option"
    // becomes "unknown option". Without a line break, find returns npos and substr keeps the whole
    // text.
    std::string first = err.str().substr(0, err.str().find('\n'));
    const std::string prefix = "vantor-save: ";
    return first.rfind(prefix, 0) == 0 ? first.substr(prefix.size()) : first;
}

TEST(SharedCommandLine, EveryToolNamesAMissingValueAndAnUnknownOptionAlike) {
    struct Case {
        const char* what;
        std::vector<std::string> game, solver, saveTool;
        std::string error;
    };
    // The save tool's lists start with the command word "show", which the other two parsers do not
    // take.
    const Case cases[] = {
        {"value missing at the end",
         {"--script"},
         {"--emit-scripts"},
         {"show", "--data-dir"},
         "needs a value"},
        {"the next word is an option",
         {"--script", "--headless"},
         {"--emit-scripts", "--all"},
         {"show", "--data-dir", "--help"},
         "needs a value"},
        {"unknown option",
         {"--frobnicate"},
         {"--frobnicate"},
         {"show", "--frobnicate"},
         "unknown option '--frobnicate' (try --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected text may stand anywhere in the message, so a tool can put the option's name
        // in front of "needs a value".
        for (const std::string& error : {GameError(c.game), SolverError(c.solver), SaveToolError(c.saveTool)})
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
