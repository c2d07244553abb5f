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
    // Threads that can run at once: the workers and the caller.
    static int MachineThreads();

    // Runs task(context, i, worker) for i in 0..tasks-1 on up to `threads`
    // threads (the caller included) and returns when all are done; worker is
    // 0..threads-1 and no two tasks run on the same worker at once. The first
    // exception a task throws is thrown here after the others end.
    void Run(int tasks, int threads, TTask task, void* context);

    ~TPool();

private:
    TPool() = default;
    void Start(int workers);
    void Work(int worker, std::uint32_t seen);
    void Drain(int worker);

    std::mutex m_runLock;  // one Run at a time
    std::vector<std::thread> m_threads;
    std::atomic<std::uint32_t> m_epoch{0};
    std::atomic<bool> m_quit{false};
    // The current run.
    TTask m_task = nullptr;
    void* m_context = nullptr;
    int m_tasks = 0;
    int m_threadsWanted = 1;  // the caller and workers 1..m_threadsWanted-1
    std::atomic<int> m_next{0};
    std::atomic<int> m_finished{0};  // workers done with this run
    std::mutex m_errorLock;
    std::exception_ptr m_error;
};

}  // namespace vorb::step
