// SPDX-License-Identifier: MIT
// The step's worker pool: every task runs once, on a worker of its own at a
// time, whatever the shape of the run, and a task's exception reaches the caller.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "StepPool.h"

namespace {

using vorb::step::TPool;

struct TTally {
    std::vector<std::atomic<int>> Runs;
    std::vector<std::atomic<int>> Busy;  // tasks running on each worker now
    std::atomic<bool> Overlap{false};
    std::atomic<bool> BadWorker{false};
    explicit TTally(int tasks)
        : Runs(static_cast<std::size_t>(tasks)),
          Busy(static_cast<std::size_t>(TPool::MachineThreads())) {}
};

void CountTask(void* context, int task, int worker) {
    auto& tally = *static_cast<TTally*>(context);
    if (worker < 0 || worker >= TPool::MachineThreads()) {
        tally.BadWorker = true;
        return;
    }
    if (tally.Busy[worker].fetch_add(1) != 0) tally.Overlap = true;
    tally.Runs[task].fetch_add(1);
    tally.Busy[worker].fetch_sub(1);
}

TEST(StepPool, EveryTaskRunsOnceWhateverTheShapeOfTheRun) {
    const int machine = TPool::MachineThreads();
    // Runs one after another, so a worker still finishing one run meets the next.
    for (int round = 0; round < 50; ++round) {
        for (const auto& [tasks, threads] : std::vector<std::pair<int, int>>{{0, 4},
                                                                             {1, 8},
                                                                             {3, 8},
                                                                             {7, 2},
                                                                             {60, machine},
                                                                             {61, machine + 3},
                                                                             {1000, 3},
                                                                             {5, 1}}) {
            TTally tally(tasks);
            TPool::Instance().Run(tasks, threads, CountTask, &tally);
            for (int t = 0; t < tasks; ++t)
                ASSERT_EQ(tally.Runs[t].load(), 1)
                    << tasks << " tasks on " << threads << ", task " << t;
            EXPECT_FALSE(tally.Overlap.load());
            EXPECT_FALSE(tally.BadWorker.load());
        }
    }
}

TEST(StepPool, ATasksExceptionReachesTheCallerAfterTheOthersEnd) {
    struct TContext {
        std::atomic<int> Done{0};
    } context;
    auto task = [](void* p, int index, int) {
        auto& c = *static_cast<TContext*>(p);
        if (index == 5) throw std::runtime_error("task 5");
        c.Done.fetch_add(1);
    };
    EXPECT_THROW(TPool::Instance().Run(40, 4, task, &context), std::runtime_error);
    EXPECT_EQ(context.Done.load(), 39);
    // The pool stays usable.
    TTally tally(10);
    TPool::Instance().Run(10, 4, CountTask, &tally);
    for (int t = 0; t < 10; ++t) EXPECT_EQ(tally.Runs[t].load(), 1);
}

// The pool counts the CPUs the process may run on, not the machine's: under
// taskset -c 0,1 two threads.
TEST(StepPool, CountsTheCpusTheProcessMayUse) {
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all)) cpus.push_back(c);
    EXPECT_EQ(TPool::UsableCpus(), static_cast<int>(cpus.size()));
    for (const std::size_t allowed : {std::size_t{1}, std::size_t{2}}) {
        if (cpus.size() < allowed) continue;
        cpu_set_t some;
        CPU_ZERO(&some);
        for (std::size_t i = 0; i < allowed; ++i) CPU_SET(cpus[i], &some);
        ASSERT_EQ(::sched_setaffinity(0, sizeof some, &some), 0);
        EXPECT_EQ(TPool::UsableCpus(), static_cast<int>(allowed));
        ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
    }
}

}  // namespace
