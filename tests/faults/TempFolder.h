// SPDX-License-Identifier: MIT
// A temporary folder of its own for every test, removed with all it holds,
// and a guard that keeps a FIFO test from hanging.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace vorb::test {

class TTempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vorb-faults-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

    std::string m_dir;
};

// Gives whoever waits in a blocking open() of the FIFO for reading its writer,
// after a grace period in which a loader that does not block has long
// returned; remembers whether it had to.
class TFifoRelease {
public:
    explicit TFifoRelease(std::string path) : m_path(std::move(path)) {
        m_thread = std::thread([this] { Run(); });
    }
    ~TFifoRelease() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    bool Released() const { return m_released; }

private:
    void Run() {
        using namespace std::chrono_literals;
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, 2s, [this] { return m_done; })) return;
        while (!m_done) {
            // Fails (ENXIO) while nobody has the FIFO open for reading.
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                m_released = true;
            }
            m_wake.wait_for(lock, 50ms, [this] { return m_done; });
        }
    }

    std::string m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};

}  // namespace vorb::test
