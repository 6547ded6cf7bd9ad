#pragma once
// Runs batches of simulations on worker threads. Each worker owns its own simulator (and through
// it its own runtime); results land at the index of their job, so a batch's answer never depends
// on the number of threads or on which thread finished first.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/vantor-solve/SolverTypes.h"

namespace vk::solve {

using SimulatorFactory = std::function<std::unique_ptr<LevelSimulator>()>;

class WorkerPool {
public:
    WorkerPool(int threads, SimulatorFactory factory);

    int threads() const { return threads_; }
    // Runs every job; `progress(done, total)` is called on the calling thread now and then.
    std::vector<SimResult> Run(const std::vector<std::vector<Shot>>& jobs,
                               const std::function<void(size_t, size_t)>& progress = {});

    // Seconds the workers spent simulating, summed over threads.
    double busySeconds() const { return busySeconds_; }

private:
    int threads_;
    SimulatorFactory factory_;
    double busySeconds_ = 0.0;
};

}  // namespace vk::solve
