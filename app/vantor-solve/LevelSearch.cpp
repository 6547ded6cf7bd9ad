#include "app/vantor-solve/LevelSearch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <tuple>

#include "app/vantor-solve/BulletAimSpace.h"
#include "app/vantor-solve/ThrowAimSpace.h"

namespace vk::solve {

namespace {

using Clock = std::chrono::steady_clock;

struct Node {
    std::vector<Shot> shots;
    SimResult result;
};

// Lower is better: wins (more stars first), then open positions, then losses; fewer enemies left;
// nearer misses; then the lower aim, so ties break the same way every time.
auto RankKey(const Node& n) {
    const SimResult& r = n.result;
    int category = r.outcome == Outcome::Win ? 0 : r.outcome == Outcome::Pending ? 1 : 2;
    const Aim aim = n.shots.empty() ? Aim{-1} : AimSpace::AimOf(n.shots.back());
    return std::make_tuple(category, -r.stars, r.enemiesAlive, r.armour, r.closest, aim);
}

bool Better(const Node& a, const Node& b) {
    return RankKey(a) < RankKey(b);
}

// A kill, or armour knocked off.
bool Progress(const SimResult& r, const SimResult& before) {
    return r.enemiesAlive < before.enemiesAlive ||
           (r.enemiesAlive == before.enemiesAlive && r.armour < before.armour);
}

bool SamePrefix(const Node& a, const Node& b) {
    return std::equal(a.shots.begin(), a.shots.end() - 1, b.shots.begin(), b.shots.end() - 1,
                      [](const Shot& x, const Shot& y) { return AimSpace::AimOf(x) == AimSpace::AimOf(y); });
}

std::unique_ptr<AimSpace> SpaceFor(const LevelFacts& facts, const SearchOptions& o) {
    if (facts.thrower) return std::make_unique<ThrowAimSpace>(*facts.thrower, o);
    return std::make_unique<BulletAimSpace>(facts, o);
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
    const long long simsBefore = pool.simulations(), stepsBefore = pool.steps();
    LevelSolution out;
    out.level = facts.level;
    out.goldShots = facts.goldShots;
    out.allShots = facts.allShots;

    const std::unique_ptr<AimSpace> space = SpaceFor(facts, o);
    const int maxShots = std::min(o.maxShots, facts.allShots);
    const int fineSeeds = facts.thrower ? o.throwFineSeeds : o.fineSeeds;

    auto overBudget = [&] {
        if (o.budgetSeconds <= 0) return false;
        return std::chrono::duration<double>(Clock::now() - start).count() >= o.budgetSeconds;
    };

    // One stage: every aim in `aims` after `prefix`, in that order, up to the first win.
    auto runStage = [&](const Node& prefix, const std::vector<Aim>& aims, const std::string& label) {
        std::vector<std::vector<Shot>> jobs;
        jobs.reserve(aims.size());
        for (const Aim& a : aims) {
            auto shots = prefix.shots;
            shots.push_back(space->MakeShot(prefix.result.nextShotTime, a));
            jobs.push_back(std::move(shots));
        }
        std::function<void(size_t, size_t)> report;
        if (progress) report = [&](size_t done, size_t total) { progress(label, done, total); };
        std::vector<SimResult> results =
            pool.Run(jobs, report, [](const SimResult& r) { return r.outcome == Outcome::Win; });
        std::vector<Node> nodes;
        nodes.reserve(results.size());
        for (size_t k = 0; k < results.size(); ++k)
            nodes.push_back({std::move(jobs[k]), std::move(results[k])});
        return nodes;
    };

    auto finish = [&] {
        out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        out.simulations = pool.simulations() - simsBefore;
        const long long searched = pool.steps() - stepsBefore;
        out.steps = facts.steps + searched;
        const double busy = pool.busySeconds() - busyBefore;
        out.stepsPerSecondPerThread = busy > 0 ? static_cast<double>(searched) / busy : 0.0;
        return out;
    };

    Node root;
    root.result.outcome = Outcome::Pending;
    root.result.nextShotTime = facts.firstShotTime;
    root.result.enemiesAlive = facts.enemies;
    root.result.armour = facts.armour;
    root.result.targets = facts.targets;
    std::vector<Node> frontier{root};

    auto solvedBy = [&](const Node& win, int depth) {
        out.solved = true;
        out.fewestShots = depth;
        out.stars = win.result.stars;
        out.threeStars = win.result.stars >= 3;
        out.shots = win.shots;
        return finish();
    };

    // What one prefix has tried at the current depth.
    struct Branch {
        const Node* prefix;
        std::string name;
        std::vector<std::vector<Aim>> rounds;
        std::vector<Node> nodes;
        std::set<Aim> coarse, tried, refined;
    };

    // Runs `aims` after the branch's prefix; true when one of them won.
    auto play = [&](Branch& b, const std::vector<Aim>& aims, const std::string& stage) {
        std::vector<Node> part = runStage(*b.prefix, aims, b.name + ", " + stage);
        for (auto& n : part) b.nodes.push_back(std::move(n));
        return !b.nodes.empty() && b.nodes.back().result.outcome == Outcome::Win;
    };

    // The fine aims round the branch's best coarse samples so far that were not refined yet: the
    // promising ones (progress, or a shot that passed near an enemy); with `fallback`, the two
    // nearest misses even when nothing was promising. A later round refines only what beats the
    // samples already refined.
    auto fineAims = [&](Branch& b, bool fallback) {
        std::vector<const Node*> ranked;
        for (const Node& n : b.nodes)
            if ((n.result.outcome == Outcome::Pending || n.result.outcome == Outcome::LoseNoAmmo) &&
                b.coarse.contains(AimSpace::AimOf(n.shots.back())))
                ranked.push_back(&n);
        std::sort(ranked.begin(), ranked.end(), [](const Node* x, const Node* y) { return Better(*x, *y); });
        std::vector<Aim> fine;
        int seeds = 0;
        for (const Node* n : ranked) {
            if (seeds >= fineSeeds) break;
            const bool promising =
                Progress(n->result, b.prefix->result) || n->result.closest <= o.promiseDistance;
            if (!promising && (!fallback || seeds >= 2)) break;
            ++seeds;
            const Aim seed = AimSpace::AimOf(n->shots.back());
            if (!b.refined.insert(seed).second) continue;
            for (const Aim& a : space->Around(seed))
                if (b.tried.insert(a).second) fine.push_back(a);
        }
        return fine;
    };

    for (int depth = 1; depth <= maxShots && !frontier.empty(); ++depth) {
        std::vector<Branch> branches;
        size_t roundCount = 0;
        for (size_t p = 0; p < frontier.size(); ++p) {
            Branch b{
                &frontier[p], std::to_string(depth) + (depth == 1 ? " shot" : " shots"), {}, {}, {}, {}, {}};
            if (frontier.size() > 1)
                b.name += " (" + std::to_string(p + 1) + "/" + std::to_string(frontier.size()) + ")";
            b.rounds = space->CoarseRounds(frontier[p].result.targets);
            roundCount = std::max(roundCount, b.rounds.size());
            branches.push_back(std::move(b));
        }
        // With shots to spare for three stars, a stage that kills (or breaks armour) is enough to go
        // on from.
        const bool spare = depth < facts.goldShots && depth < maxShots;
        auto killed = [&](const Branch& b) {
            for (const Node& n : b.nodes)
                if (n.result.outcome == Outcome::Pending && Progress(n.result, b.prefix->result)) return true;
            return false;
        };
        // Round by round across the prefixes, so a prefix that makes the rest easy is found early;
        // each round is followed by a closer look round its near misses.
        bool carryOn = false;
        for (size_t round = 0; round <= roundCount && !carryOn; ++round)
            for (size_t p = 0; p < branches.size() && !carryOn; ++p) {
                Branch& b = branches[p];
                if (round > b.rounds.size()) continue;
                if (overBudget()) {
                    out.budgetExhausted = true;
                    return finish();
                }
                if (round < b.rounds.size()) {
                    for (const Aim& a : b.rounds[round]) {
                        b.tried.insert(a);
                        b.coarse.insert(a);
                    }
                    if (play(b, b.rounds[round],
                             "coarse " + std::to_string(round + 1) + "/" + std::to_string(b.rounds.size())))
                        return solvedBy(b.nodes.back(), depth);
                    carryOn = spare && killed(b);
                    if (carryOn) break;
                }
                const std::vector<Aim> fine = fineAims(b, round == b.rounds.size());
                if (fine.empty()) continue;
                if (overBudget()) {
                    out.budgetExhausted = true;
                    return finish();
                }
                if (play(b, fine, "fine")) return solvedBy(b.nodes.back(), depth);
                carryOn = spare && killed(b);
            }
        std::vector<Node> open;  // positions after `depth` shots where play goes on
        for (Branch& b : branches)
            for (auto& n : b.nodes)
                if (n.result.outcome == Outcome::Pending) open.push_back(std::move(n));

        // The next shot follows the positions that got furthest; near-identical aims of the same
        // prefix count once.
        std::sort(open.begin(), open.end(), Better);
        std::vector<Node> next;
        for (auto& n : open) {
            if (static_cast<int>(next.size()) >= o.prefixesPerDepth) break;
            bool duplicate = false;
            for (const Node& m : next)
                if (SamePrefix(m, n) &&
                    space->Near(AimSpace::AimOf(m.shots.back()), AimSpace::AimOf(n.shots.back())))
                    duplicate = true;
            if (!duplicate) next.push_back(std::move(n));
        }
        frontier = std::move(next);
    }
    return finish();
}

}  // namespace vk::solve
