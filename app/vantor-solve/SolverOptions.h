#pragma once
// Command line of the level solver.
#include <optional>
#include <string>
#include <vector>

#include "core/GameMode.h"

namespace vk::solve {

struct SolverOptions {
    bool help = false;
    std::optional<GameMode> mode;  // nothing: standard for one level, both catalogues with --all
    std::optional<int> level;      // one level; nothing with --all
    bool all = false;
    int threads = 0;             // 0: one per core
    double budgetSeconds = 0.0;  // per level; 0: no limit
    bool json = false;
    std::string emitScripts;
    bool requireThreeStars = false;

    // The catalogues to play, in order.
    std::vector<GameMode> Modes() const;
};

// Parses argv without the program name; on a bad option returns nothing and sets a one-line error.
std::optional<SolverOptions> ParseSolverOptions(const std::vector<std::string>& args, std::string& error);
const char* SolverHelp();

}  // namespace vk::solve
