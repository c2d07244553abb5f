// SPDX-License-Identifier: MIT
// The worker threads of the generation step: started once, on the first step
// that wants more than one thread, one per core of the machine.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vorb::step {

class TPool {
public:
    using TTask = void (*)(void* context, int task, int worker);

    static TPool& Instance();
    // Threads that can run at once: the workers and the caller, as many as
    // the CPUs the process may run on when it first asks.
    static int MachineThreads();
    // Those CPUs now (taskset, cgroup cpusets), at least 1.
    static int UsableCpus();

    // Runs task(context, i, worker) for i in 0..tasks-1 (at most 65 535) on up
    // to `threads` threads, the caller included, and returns when all are
    // done; worker is below MachineThreads(), 0 for the caller, and no two
    // tasks run on the same worker at once. Tasks go to whichever thread asks first, so a thread
    // the system is slow to run holds up at most the task it took. The first exception a task
    // throws is thrown here after the others end.
    void Run(int tasks, int threads, TTask task, void* context);

    ~TPool();

private:
    TPool() = default;
    void Start(int workers);
    void Work(int worker);
    // Takes and runs tasks of the current run while any are left.
    void Drain(int worker);
    // Takes and runs tasks of one share while any are left.
    void DrainShare(int share, int worker);

    std::mutex m_runLock;  // one Run at a time
    std::vector<std::thread> m_threads;
    // A share of the current run as one word: the run's number (32 bits),
    // the share's end (16 bits) and its next task to take (16 bits). A task is
    // taken by a compare and swap, so a thread that wakes after its run ended
    // takes nothing of it. A cache line each, so that shares are claimed
    // without disturbing each other.
    struct alignas(64) TShare {
        std::atomic<std::uint64_t> Claim{0};
    };
    std::vector<TShare> m_shares{static_cast<std::size_t>(MachineThreads())};
    std::uint32_t m_run = 0;
    std::atomic<std::uint32_t> m_signal{0};  // bumped to wake sleeping workers
    std::atomic<bool> m_quit{false};
    std::atomic<TTask> m_task{nullptr};
    std::atomic<void*> m_context{nullptr};
    std::atomic<int> m_threadsWanted{1};
    std::atomic<int> m_done{0};  // tasks of the current run finished
    std::mutex m_errorLock;
    std::exception_ptr m_error;
};

}  // namespace vorb::step
