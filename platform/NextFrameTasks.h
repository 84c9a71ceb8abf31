#pragma once
// The answers the local platform services give "later": tasks posted in one frame that run in
// the owner's first `RunDue` of a later frame, in the order they were posted, as a real
// platform answers after the call has returned. A task posted while the due ones run waits for
// the next frame. The owning component calls `RunDue` from its Update and `Clear` when it goes.
// Main thread.

#include <functional>
#include <vector>

namespace rg {

class NextFrameTasks {
public:
    void Post(std::function<void()> task);
    // Runs every task posted before this frame. A task may destroy the owner (and this queue):
    // the due tasks are taken out first and nothing here is touched while they run.
    void RunDue();
    // Drops every waiting task unrun.
    void Clear() { pending_.clear(); }
    bool empty() const { return pending_.empty(); }

private:
    struct Task {
        long long frame;  // the frame it was posted in; it runs on a later one
        std::function<void()> run;
    };
    std::vector<Task> pending_;
};

}  // namespace rg
