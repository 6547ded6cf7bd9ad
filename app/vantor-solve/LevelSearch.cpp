#include "app/vantor-solve/LevelSearch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <tuple>

namespace vk::solve {

namespace {

using Clock = std::chrono::steady_clock;

struct Node {
    std::vector<Shot> shots;
    SimResult result;
};

// Lower is better: wins (more stars first), then open positions, then losses; fewer enemies left;
// nearer misses; then the lower direction, so ties break the same way every time.
auto RankKey(const Node& n) {
    const SimResult& r = n.result;
    int category = r.outcome == Outcome::Win ? 0 : r.outcome == Outcome::Pending ? 1 : 2;
    int angle = n.shots.empty() ? -1 : n.shots.back().angleIndex;
    return std::make_tuple(category, -r.stars, r.enemiesAlive, r.closest, angle);
}

bool Better(const Node& a, const Node& b) {
    return RankKey(a) < RankKey(b);
}

int CircularDistance(int a, int b, int n) {
    int d = std::abs(a - b) % n;
    return std::min(d, n - d);
}

}  // namespace

Vector2 AimPoint(const LevelFacts& facts, int index, double fineStepDeg) {
    const double rad = index * fineStepDeg * std::numbers::pi / 180.0;
    return {facts.aimOrigin.x + static_cast<float>(facts.aimRadius * std::cos(rad)),
            facts.aimOrigin.y + static_cast<float>(facts.aimRadius * std::sin(rad))};
}

LevelSolution SearchLevel(const LevelFacts& facts, WorkerPool& pool, const SearchOptions& o,
                          const SearchProgress& progress) {
    const auto start = Clock::now();
    const double busyBefore = pool.busySeconds();
    LevelSolution out;
    out.level = facts.level;
    out.goldShots = facts.goldShots;
    out.allShots = facts.allShots;
    out.steps = facts.steps;

    const int circle = static_cast<int>(std::lround(360.0 / o.fineStepDeg));
    const int coarse = std::max(1, static_cast<int>(std::lround(o.coarseStepDeg / o.fineStepDeg)));
    const int halfWindow = static_cast<int>(std::lround(o.fineHalfWidthDeg / o.fineStepDeg));
    const int maxShots = std::min(o.maxShots, facts.allShots);

    auto overBudget = [&] {
        if (o.budgetSeconds <= 0) return false;
        return std::chrono::duration<double>(Clock::now() - start).count() >= o.budgetSeconds;
    };

    auto shotAt = [&](const Node& prefix, int index) {
        Shot s;
        s.time = prefix.result.nextShotTime;
        s.angleIndex = ((index % circle) + circle) % circle;
        s.aim = AimPoint(facts, s.angleIndex, o.fineStepDeg);
        return s;
    };

    // One stage: every direction in `indices` after `prefix`.
    auto runStage = [&](const Node& prefix, const std::vector<int>& indices, const std::string& label) {
        std::vector<std::vector<Shot>> jobs;
        jobs.reserve(indices.size());
        for (int i : indices) {
            auto shots = prefix.shots;
            shots.push_back(shotAt(prefix, i));
            jobs.push_back(std::move(shots));
        }
        std::function<void(size_t, size_t)> report;
        if (progress) report = [&](size_t done, size_t total) { progress(label, done, total); };
        std::vector<SimResult> results = pool.Run(jobs, report);
        std::vector<Node> nodes;
        nodes.reserve(results.size());
        for (size_t k = 0; k < results.size(); ++k) {
            out.steps += results[k].steps;
            ++out.simulations;
            nodes.push_back({std::move(jobs[k]), results[k]});
        }
        return nodes;
    };

    auto finish = [&] {
        out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double busy = pool.busySeconds() - busyBefore;
        out.stepsPerSecondPerThread = busy > 0 ? static_cast<double>(out.steps - facts.steps) / busy : 0.0;
        return out;
    };

    Node root;
    root.result.outcome = Outcome::Pending;
    root.result.nextShotTime = facts.firstShotTime;
    root.result.enemiesAlive = facts.enemies;
    std::vector<Node> frontier{root};

    for (int depth = 1; depth <= maxShots && !frontier.empty(); ++depth) {
        std::vector<Node> open;  // positions after `depth` shots where play goes on
        for (size_t p = 0; p < frontier.size(); ++p) {
            const Node& prefix = frontier[p];
            const std::string name = std::to_string(depth) + (depth == 1 ? " shot" : " shots") +
                                     (frontier.size() > 1 ? " (" + std::to_string(p + 1) + "/" +
                                                                std::to_string(frontier.size()) + ")"
                                                          : std::string());
            if (overBudget()) {
                out.budgetExhausted = true;
                return finish();
            }
            auto bestWin = [&](const std::vector<Node>& ns) -> const Node* {
                const Node* best = nullptr;
                for (const Node& n : ns)
                    if (n.result.outcome == Outcome::Win && (!best || Better(n, *best))) best = &n;
                return best;
            };
            // The coarse pass goes round the circle in interleaved rounds (every 4th sample, then
            // the ones between): stars depend only on the number of shots, so the first round with
            // a win ends the search.
            std::vector<Node> nodes;
            const Node* win = nullptr;
            for (int round = 0; round < o.coarseRounds && !win; ++round) {
                if (round > 0 && overBudget()) {
                    out.budgetExhausted = true;
                    return finish();
                }
                std::vector<int> coarseIdx;
                for (int i = round * coarse; i < circle; i += coarse * o.coarseRounds) coarseIdx.push_back(i);
                std::vector<Node> part = runStage(
                    prefix, coarseIdx,
                    name + ", coarse " + std::to_string(round + 1) + "/" + std::to_string(o.coarseRounds));
                for (auto& n : part) nodes.push_back(std::move(n));
                win = bestWin(nodes);
            }
            if (!win) {
                // No win yet: refine around the near misses.
                std::vector<const Node*> ranked;
                for (const Node& n : nodes)
                    if (n.result.outcome == Outcome::Win || n.result.outcome == Outcome::Pending ||
                        n.result.outcome == Outcome::LoseNoAmmo)
                        ranked.push_back(&n);
                std::sort(ranked.begin(), ranked.end(),
                          [](const Node* a, const Node* b) { return Better(*a, *b); });
                std::vector<int> seeds;
                for (const Node* n : ranked) {
                    if (static_cast<int>(seeds.size()) >= o.fineSeeds) break;
                    const bool promising = n->result.outcome == Outcome::Win ||
                                           n->result.enemiesAlive < prefix.result.enemiesAlive ||
                                           n->result.closest <= o.promiseDistance;
                    // With nothing promising, the two nearest misses are still looked at closely.
                    if (!promising && seeds.size() >= 2) break;
                    seeds.push_back(n->shots.back().angleIndex);
                }
                std::vector<int> fineIdx;
                std::sort(seeds.begin(), seeds.end());
                for (int s : seeds)
                    for (int k = -halfWindow; k <= halfWindow; ++k) {
                        int i = ((s + k) % circle + circle) % circle;
                        if (i % coarse != 0) fineIdx.push_back(i);
                    }
                std::sort(fineIdx.begin(), fineIdx.end());
                fineIdx.erase(std::unique(fineIdx.begin(), fineIdx.end()), fineIdx.end());
                if (!fineIdx.empty()) {
                    if (overBudget()) {
                        out.budgetExhausted = true;
                        return finish();
                    }
                    std::vector<Node> fine = runStage(prefix, fineIdx, name + ", fine");
                    for (auto& n : fine) nodes.push_back(std::move(n));
                }
                win = bestWin(nodes);
            }

            if (win) {
                out.solved = true;
                out.fewestShots = depth;
                out.stars = win->result.stars;
                out.threeStars = win->result.stars >= 3;
                out.shots = win->shots;
                return finish();
            }
            for (auto& n : nodes)
                if (n.result.outcome == Outcome::Pending) open.push_back(std::move(n));
        }

        // The next shot follows the positions that got furthest; near-identical directions of the
        // same prefix count once.
        std::sort(open.begin(), open.end(), Better);
        std::vector<Node> next;
        for (auto& n : open) {
            if (static_cast<int>(next.size()) >= o.prefixesPerDepth) break;
            bool duplicate = false;
            for (const Node& m : next) {
                const bool samePrefix =
                    std::equal(m.shots.begin(), m.shots.end() - 1, n.shots.begin(), n.shots.end() - 1,
                               [](const Shot& a, const Shot& b) { return a.angleIndex == b.angleIndex; });
                if (samePrefix && CircularDistance(m.shots.back().angleIndex, n.shots.back().angleIndex,
                                                   circle) <= 2 * halfWindow)
                    duplicate = true;
            }
            if (!duplicate) next.push_back(std::move(n));
        }
        frontier = std::move(next);
    }
    return finish();
}

}  // namespace vk::solve
