#include "StepPool.h"

#include <algorithm>
#include <chrono>

namespace vorb::step {

namespace {

// A worker that finished keeps polling this long before it sleeps: a run of
// generations hands out the next step well within it, and a sleeping thread
// takes tens of microseconds to wake.
constexpr auto kSpin = std::chrono::microseconds(200);

inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

TPool& TPool::Instance() {
    static TPool pool;
    return pool;
}

int TPool::MachineThreads() {
    static const int n = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return n;
}

TPool::~TPool() {
    m_quit.store(true);
    m_epoch.fetch_add(1);
    m_epoch.notify_all();
    for (std::thread& t : m_threads) t.join();
}

void TPool::Start(int workers) {
    while (static_cast<int>(m_threads.size()) < workers) {
        const int index = static_cast<int>(m_threads.size()) + 1;
        const std::uint32_t seen = m_epoch.load();
        m_threads.emplace_back([this, index, seen] { Work(index, seen); });
    }
}

void TPool::Drain(int worker) {
    for (int i = m_next.fetch_add(1); i < m_tasks; i = m_next.fetch_add(1)) {
        try {
            m_task(m_context, i, worker);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(m_errorLock);
            if (!m_error) m_error = std::current_exception();
        }
    }
}

void TPool::Work(int worker, std::uint32_t seen) {
    for (;;) {
        auto until = std::chrono::steady_clock::now() + kSpin;
        std::uint32_t epoch = m_epoch.load(std::memory_order_acquire);
        while (epoch == seen) {
            if (std::chrono::steady_clock::now() > until) {
                m_epoch.wait(seen, std::memory_order_acquire);
            } else {
                for (int k = 0; k < 64; ++k) Relax();
            }
            epoch = m_epoch.load(std::memory_order_acquire);
        }
        seen = epoch;
        if (m_quit.load()) return;
        // Every worker answers every run, so none can miss one; those beyond
        // the run's threads take no task.
        if (worker < m_threadsWanted) Drain(worker);
        m_finished.fetch_add(1, std::memory_order_acq_rel);
    }
}

void TPool::Run(int tasks, int threads, TTask task, void* context) {
    const std::lock_guard<std::mutex> run(m_runLock);
    threads = std::clamp(std::min(threads, tasks), 1, MachineThreads());
    m_task = task;
    m_context = context;
    m_tasks = tasks;
    m_error = nullptr;
    m_next.store(0);
    if (threads > 1) {
        Start(threads - 1);
        m_threadsWanted = threads;
        m_finished.store(0);
        m_epoch.fetch_add(1, std::memory_order_acq_rel);
        m_epoch.notify_all();
    }
    Drain(0);
    if (threads > 1) {
        const int workers = static_cast<int>(m_threads.size());
        while (m_finished.load(std::memory_order_acquire) < workers) Relax();
    }
    if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
}

}  // namespace vorb::step
