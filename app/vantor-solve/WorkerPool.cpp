/*
 * Spreads a batch of shot sequences over threads that share one job counter. Each worker builds
 * its own simulator, claims the next index, fills that slot of the results and may lower a shared
 * stop index. The calling thread reports progress, joins the workers and only then trims the
 * results and adds to the totals.
 */
#include "app/vantor-solve/WorkerPool.h"

#include <algorithm>
#include <thread>

namespace vk::solve {

WorkerPool::WorkerPool(int threads, SimulatorFactory factory)
    : threads_(std::max(1, threads)), factory_(std::move(factory)) {}

std::vector<SimResult> WorkerPool::Run(const std::vector<std::vector<Shot>>& jobs,
                                       const std::function<void(size_t, size_t)>& progress,
                                       const std::function<bool(const SimResult&)>& stopAt) {
    std::vector<SimResult> results(jobs.size());
    if (jobs.empty()) return results;
    // Jobs are handed out in order, so every job before the stopping one is always run.
    std::atomic<size_t> next{0}, done{0}, stop{jobs.size()};
    std::atomic<long long> runs{0}, steps{0};
    std::vector<double> busy(static_cast<size_t>(threads_), 0.0);
    const int workers = static_cast<int>(std::min<size_t>(static_cast<size_t>(threads_), jobs.size()));

    // Runs on several threads at once, so the factory must bear concurrent calls.
    auto work = [&](int id) {
        auto start = std::chrono::steady_clock::now();
        std::unique_ptr<LevelSimulator> sim = factory_();
        for (size_t i = next++; i < jobs.size() && i < stop.load(); i = next++) {
            results[i] = sim->Run(jobs[i]);
            ++runs;
            steps += results[i].steps;
            if (stopAt && stopAt(results[i])) {
                size_t s = stop.load();
                // The stop index only moves down: if another thread has stored a lower one, the
                // failed exchange reloads s and the loop ends. With jobs 7 and 4 both accepted, 4
                // wins in either order.
                while (i < s && !stop.compare_exchange_weak(s, i)) {
                }
            }
            ++done;
        }
        sim.reset();
        busy[static_cast<size_t>(id)] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    std::vector<std::thread> pool;
    for (int t = 0; t < workers; ++t) pool.emplace_back(work, t);
    if (progress) {
        while (done.load() < std::min(jobs.size(), stop.load() + 1)) {
            progress(done.load(), jobs.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    for (auto& t : pool) t.join();
    if (progress) progress(jobs.size(), jobs.size());
    // Jobs past the stop may have run already; a stop at 4 keeps five results.
    if (stop.load() < jobs.size()) results.resize(stop.load() + 1);
    for (double b : busy) busySeconds_ += b;
    simulations_ += runs.load();
    steps_ += steps.load();
    return results;
}

}  // namespace vk::solve
