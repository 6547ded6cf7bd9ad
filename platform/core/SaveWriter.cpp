/*
 * Writes groups of files to the data folder, either at once on the calling thread or through a
 * queue that one worker thread empties in order. A write goes into the calling thread's open group
 * if there is one, and otherwise straight to Submit, which picks the queue or the direct path. The
 * worker's mutex guards the queue, the flags and the failure list, while the open group is per
 * thread and needs no lock.
 */
#include "platform/core/SaveWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace vk::SaveWriter {
namespace {
using Group = std::vector<DataFolder::FileWrite>;

struct Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Group> queue;
    // True while a group has left the queue but is still being written, so an empty queue alone
    // does not mean idle.
    bool busy = false;
    bool stopping = false;
    std::thread thread;
    std::vector<std::string> failures;

    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            wake.notify_one();
        }
        if (thread.joinable()) thread.join();
    }
};

Worker& TheWorker() {
    static Worker w;
    return w;
}

// Counts nested transactions per thread, so a transaction never picks up writes made by another
// thread.
thread_local int tDepth = 0;
thread_local Group tOpen;
std::thread::id gWorkerId;

void Run(Worker& w) {
    std::unique_lock<std::mutex> lock(w.mutex);
    for (;;) {
        w.wake.wait(lock, [&] { return w.stopping || !w.queue.empty(); });
        // Stopping alone does not end the loop: groups still queued are written first.
        if (w.queue.empty()) return;  // stopping, all written
        Group group = std::move(w.queue.front());
        w.queue.pop_front();
        w.busy = true;
        // The disk work runs unlocked, so callers can queue more meanwhile.
        lock.unlock();
        std::string reason;
        const bool ok = DataFolder::WriteTogether(group, &reason);
        lock.lock();
        w.busy = false;
        if (!ok) {
            std::string names;
            for (const auto& f : group) names += (names.empty() ? "" : ", ") + f.name;
            // One line per group: files a and b failing together give "a, b: reason".
            w.failures.push_back(names + ": " + reason);
        }
        if (w.queue.empty()) w.idle.notify_all();
    }
}

bool Submit(Group group) {
    Worker& w = TheWorker();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        if (w.thread.joinable()) {
            w.queue.push_back(std::move(group));
            w.wake.notify_one();
            return true;
        }
    }
    return DataFolder::WriteTogether(group);
}
}  // namespace

void Start() {
    Worker& w = TheWorker();
    std::lock_guard<std::mutex> lock(w.mutex);
    if (w.thread.joinable()) return;
    w.stopping = false;
    w.thread = std::thread([&w] { Run(w); });
    // Set while the mutex is held, which Run needs first, so the worker cannot compare against an
    // unset id.
    gWorkerId = w.thread.get_id();
}

void Stop() {
    Worker& w = TheWorker();
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        if (!w.thread.joinable()) return;
        w.stopping = true;
        w.wake.notify_one();
    }
    // Joined without the mutex, because the worker must take it to finish.
    w.thread.join();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.thread = std::thread();
    gWorkerId = {};
}

bool IsStarted() {
    Worker& w = TheWorker();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.thread.joinable();
}

void Flush() {
    Worker& w = TheWorker();
    std::unique_lock<std::mutex> lock(w.mutex);
    // On the worker, waiting would never end, since only the worker itself clears busy.
    if (!w.thread.joinable() || std::this_thread::get_id() == gWorkerId) return;
    w.idle.wait(lock, [&] { return w.queue.empty() && !w.busy; });
}

bool Write(const std::string& fileName, const std::string& text) {
    if (tDepth > 0) {
        for (auto& f : tOpen)
            if (f.name == fileName) {
                f.text = text;  // the latest text of a file in the group wins
                return true;
            }
        tOpen.push_back({fileName, text});
        return true;
    }
    return Submit({{fileName, text}});
}

std::vector<std::string> TakeFailures() {
    Worker& w = TheWorker();
    std::lock_guard<std::mutex> lock(w.mutex);
    return std::exchange(w.failures, {});
}

Transaction::Transaction() {
    ++tDepth;
}

Transaction::~Transaction() {
    // With two nested transactions, the inner one lowers the depth from 2 to 1 and leaves the
    // group to the outer one.
    if (--tDepth > 0 || tOpen.empty()) return;
    Submit(std::exchange(tOpen, {}));
}

}  // namespace vk::SaveWriter
