// SPDX-License-Identifier: MIT
#include "StepPool.h"

#include <sched.h>

#include <algorithm>
#include <chrono>

namespace vorb::step {

namespace {

// A worker that ran out of tasks keeps polling this long before it sleeps: a
// run of generations hands out the next step within it, and a sleeping thread
// takes tens of microseconds to wake.
constexpr auto kSpin = std::chrono::microseconds(100);

inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// The run number sits above bit 32, end in bits 16..31 and next in bits 0..15, so claim + 1 takes
// one task. The run number makes a claim word loaded in an earlier run fail the exchange.
constexpr std::uint64_t Claim(std::uint64_t run, std::uint64_t end, std::uint64_t next) {
    return (run << 32) | (end << 16) | next;
}

}  // namespace

TPool& TPool::Instance() {
    static TPool pool;
    return pool;
}

int TPool::UsableCpus() {
    // The machine's count would put threads on CPUs the process may not use,
    // where they only take turns.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int TPool::MachineThreads() {
    static const int n = UsableCpus();
    return n;
}

TPool::~TPool() {
    // Set before the signal, so a worker woken by it sees the flag and returns.
    m_quit.store(true);
    m_signal.fetch_add(1);
    m_signal.notify_all();
    for (std::thread& t : m_threads) t.join();
}

void TPool::Start(int workers) {
    while (static_cast<int>(m_threads.size()) < workers) {
        const int index = static_cast<int>(m_threads.size()) + 1;
        m_threads.emplace_back([this, index] { Work(index); });
    }
}

void TPool::Drain(int worker) {
    const int shares = static_cast<int>(m_shares.size());
    // Own share first, then the rest in a circle: with four shares, worker 2 visits 2, 3, 0, 1.
    for (int k = 0; k < shares; ++k) DrainShare((worker + k) % shares, worker);
}

void TPool::DrainShare(int share, int worker) {
    std::atomic<std::uint64_t>& word = m_shares[static_cast<std::size_t>(share)].Claim;
    std::uint64_t claim = word.load(std::memory_order_acquire);
    for (;;) {
        const auto end = static_cast<std::uint32_t>((claim >> 16) & 0xFFFF);
        const auto next = static_cast<std::uint32_t>(claim & 0xFFFF);
        if (next >= end) return;
        if (!word.compare_exchange_weak(claim, claim + 1, std::memory_order_acq_rel,
                                        std::memory_order_acquire)) {
            continue;
        }
        // The run cannot end before this task does, so its task and context
        // stay as they are.
        try {
            m_task.load(std::memory_order_relaxed)(m_context.load(std::memory_order_relaxed),
                                                   static_cast<int>(next), worker);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(m_errorLock);
            if (!m_error) m_error = std::current_exception();
        }
        // Counted even after a throw, or Run would wait forever. The release makes the task's
        // writes visible to Run.
        m_done.fetch_add(1, std::memory_order_acq_rel);
        claim = word.load(std::memory_order_acquire);
    }
}

void TPool::Work(int worker) {
    std::uint32_t seen = m_signal.load(std::memory_order_acquire);
    for (;;) {
        if (m_quit.load(std::memory_order_acquire)) return;
        if (worker < m_threadsWanted.load(std::memory_order_acquire)) Drain(worker);
        const auto until = std::chrono::steady_clock::now() + kSpin;
        while (m_signal.load(std::memory_order_acquire) == seen) {
            if (std::chrono::steady_clock::now() > until) {
                m_signal.wait(seen, std::memory_order_acquire);
            } else {
                for (int k = 0; k < 64; ++k) Relax();
            }
        }
        // Read before the next Drain, so a signal that comes during it ends the following wait at
        // once.
        seen = m_signal.load(std::memory_order_acquire);
    }
}

void TPool::Run(int tasks, int threads, TTask task, void* context) {
    // Held until the run ends, so a task must not call Run on this pool.
    const std::lock_guard<std::mutex> run(m_runLock);
    tasks = std::clamp(tasks, 0, 0xFFFF);
    // At least 1 even with no tasks, since edge divides by it.
    threads = std::clamp(std::min(threads, tasks), 1, MachineThreads());
    m_error = nullptr;
    m_task.store(task, std::memory_order_relaxed);
    m_context.store(context, std::memory_order_relaxed);
    m_threadsWanted.store(threads, std::memory_order_relaxed);
    m_done.store(0, std::memory_order_relaxed);
    const std::uint64_t number = ++m_run;
    for (int s = 0; s < static_cast<int>(m_shares.size()); ++s) {
        // Shares past the threads wanted are empty; their workers take from the others'.
        const auto edge = [&](int k) {
            // Ten tasks over three threads give edges 0, 3, 6, 10.
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(tasks) * k / threads);
        };
        const std::uint64_t claim =
            s < threads ? Claim(number, edge(s + 1), edge(s)) : Claim(number, 0, 0);
        m_shares[static_cast<std::size_t>(s)].Claim.store(claim, std::memory_order_release);
    }
    if (threads > 1) {
        Start(threads - 1);
        m_signal.fetch_add(1, std::memory_order_acq_rel);
        m_signal.notify_all();
    }
    // Returns when no task is left to claim, though workers may still be running theirs; hence the
    // wait on m_done.
    Drain(0);
    while (m_done.load(std::memory_order_acquire) < tasks) Relax();
    if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
}

}  // namespace vorb::step
