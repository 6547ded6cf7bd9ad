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
    // Runs the jobs; `progress(done, total)` is called on the calling thread now and then. With
    // `stopAt`, the batch ends at the first job (in job order) whose result it accepts: later jobs
    // are not started, and the results stop at that job whatever the threads did meanwhile.
    std::vector<SimResult> Run(const std::vector<std::vector<Shot>>& jobs,
                               const std::function<void(size_t, size_t)>& progress = {},
                               const std::function<bool(const SimResult&)>& stopAt = {});

    // Seconds the workers spent simulating, summed over threads.
    double busySeconds() const { return busySeconds_; }
    // Simulations run, counting those a stop made useless.
    long long simulations() const { return simulations_; }
    long long steps() const { return steps_; }

private:
    int threads_;
    SimulatorFactory factory_;
    double busySeconds_ = 0.0;
    long long simulations_ = 0;
    long long steps_ = 0;
};

}  // namespace vk::solve
