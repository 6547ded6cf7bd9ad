/*
 * Turns the argument list into a SolverOptions and supplies the help text. ParseSolverOptions goes
 * through the arguments once from the left and stops at the first bad one; a repeated option
 * overwrites the earlier value. Whether the options fit together is checked after the last
 * argument. Modes then settles which catalogues the mode and all choices stand for.
 */
#include "app/vantor-solve/SolverOptions.h"

#include <charconv>
#include <cmath>

#include "platform/core/CommandLine.h"
#include "session/HeadlessLevelRun.h"

namespace vk::solve {

namespace {

// The whole string has to be a number: "12x" fails because parsing stops at the x, and an empty,
// too large or space-led text fails as well. Range checks are left to the caller.
bool ParseInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// std::stod throws on text without a number or out of range, which the catch turns into false. It
// also takes "inf" and "nan", hence the isfinite test.
bool ParseDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

std::optional<SolverOptions> ParseSolverOptions(const std::vector<std::string>& args, std::string& error) {
    SolverOptions o;
    CommandLine line(args);
    while (line.Next()) {
        const std::string& a = line.current();
        auto value = [&](std::string& out) {
            if (line.Value(out)) return true;
            error = line.error();
            return false;
        };
        std::string v;
        if (line.IsHelp()) {
            o.help = true;
        } else if (a == "--mode") {
            if (!value(v)) return std::nullopt;
            auto mode = HeadlessLevelRun::ParseMode(v);
            // An empty value is refused here whatever ParseMode makes of it.
            if (!mode || v.empty()) {
                error = "--mode must be standard or rocket, not '" + v + "'";
                return std::nullopt;
            }
            o.mode = *mode;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 1) {
                error = "--level needs a level number from 1, not '" + v + "'";
                return std::nullopt;
            }
            o.level = n;
        } else if (a == "--all") {
            o.all = true;
        } else if (a == "--threads") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 1 || n > 256) {
                error = "--threads needs a number from 1 to 256, not '" + v + "'";
                return std::nullopt;
            }
            o.threads = n;
        } else if (a == "--budget-seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseDouble(v, s) || s <= 0) {
                error = "--budget-seconds needs a positive number of seconds, not '" + v + "'";
                return std::nullopt;
            }
            o.budgetSeconds = s;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--emit-scripts") {
            if (!value(v)) return std::nullopt;
            // An empty folder name would look the same as the option not being given.
            if (v.empty()) {
                error = "--emit-scripts needs a folder";
                return std::nullopt;
            }
            o.emitScripts = v;
        } else if (a == "--require-three-stars") {
            o.requireThreeStars = true;
        } else {
            error = line.Unknown();
            return std::nullopt;
        }
    }
    // Help skips the check below, so it needs no level, but a bad option anywhere still fails
    // before this.
    if (o.help) return o;
    // True when both are given or neither is: exactly one of the two must be set.
    if (o.all == o.level.has_value()) {
        error = "give either --level N or --all";
        return std::nullopt;
    }
    return o;
}

// A given mode wins even with --all: --all --mode rocket plays one catalogue, while --all alone
// plays standard, then rocket.
std::vector<GameMode> SolverOptions::Modes() const {
    if (mode) return {*mode};
    if (all) return {GameMode::Standard, GameMode::Rocket};
    return {GameMode::Standard};
}

const char* SolverHelp() {
    return "vantor-solve: plays levels in the game's own runtime and finds winning shots\n"
           "\n"
           "  --mode standard|rocket   level catalogue (default: standard for --level, both for --all)\n"
           "  --level N | --all        one level, or every level of the catalogue(s)\n"
           "  --threads N              worker threads (default: one per core)\n"
           "  --budget-seconds S       search time allowed per level (default: no limit)\n"
           "  --json                   machine-readable results on standard output\n"
           "  --emit-scripts DIR       write DIR/Level<N>.txt (LevelRocket<N>.txt), a script for\n"
           "                           vantor --headless --script\n"
           "  --require-three-stars    fail when a level cannot be won with three stars\n"
           "\n"
           "Exit status: 0 when every level was solved (with three stars when required), 1 when one\n"
           "was not, 2 on a bad command line or a level that cannot be played.\n";
}

}  // namespace vk::solve
