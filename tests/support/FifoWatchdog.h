#pragma once
// Makes a FIFO at a path for a test, and keeps a read that blocks on it from stalling the suite:
// if a reader is still waiting after a few seconds, the watchdog opens the writing end (which
// lets the reader go on) and `Fired()` tells the test that the read blocked. One per test.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testsupport {

class FifoWatchdog {
public:
    explicit FifoWatchdog(std::string path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        thread_ = std::thread([this] {
            for (int i = 0; i < 50 && !done_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (done_) return;
            // Succeeds only while somebody has the FIFO open for reading.
            int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                fired_ = true;
                ::close(fd);
            }
        });
    }
    ~FifoWatchdog() {
        done_ = true;
        thread_.join();
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    bool Made() const { return made_; }
    // The read had to be let go: it would have hung for good.
    bool Fired() const { return fired_; }

private:
    std::string path_;
    bool made_ = false;
    std::atomic<bool> done_{false};
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

}  // namespace testsupport
