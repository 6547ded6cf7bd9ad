#include "app/vantor-solve/WorkerPool.h"

#include <algorithm>
#include <thread>

namespace vk::solve {

WorkerPool::WorkerPool(int threads, SimulatorFactory factory)
    : threads_(std::max(1, threads)), factory_(std::move(factory)) {}

std::vector<SimResult> WorkerPool::Run(const std::vector<std::vector<Shot>>& jobs,
                                       const std::function<void(size_t, size_t)>& progress) {
    std::vector<SimResult> results(jobs.size());
    if (jobs.empty()) return results;
    std::atomic<size_t> next{0}, done{0};
    std::vector<double> busy(static_cast<size_t>(threads_), 0.0);
    const int workers = static_cast<int>(std::min<size_t>(static_cast<size_t>(threads_), jobs.size()));

    auto work = [&](int id) {
        auto start = std::chrono::steady_clock::now();
        std::unique_ptr<LevelSimulator> sim = factory_();
        for (size_t i = next++; i < jobs.size(); i = next++) {
            results[i] = sim->Run(jobs[i]);
            ++done;
        }
        sim.reset();
        busy[static_cast<size_t>(id)] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };

    std::vector<std::thread> pool;
    for (int t = 0; t < workers; ++t) pool.emplace_back(work, t);
    if (progress) {
        while (done.load() < jobs.size()) {
            progress(done.load(), jobs.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        progress(jobs.size(), jobs.size());
    }
    for (auto& t : pool) t.join();
    for (double b : busy) busySeconds_ += b;
    return results;
}

}  // namespace vk::solve
