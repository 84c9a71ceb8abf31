/*
 * Posting stamps a task with the current frame number, and `RunDue` takes out those with a smaller
 * stamp: one posted in frame 10 runs from 11 on.
 */
#include "platform/NextFrameTasks.h"

#include <utility>

#include "engine/base/Time.h"

namespace rg {

void NextFrameTasks::Post(std::function<void()> task) {
    pending_.push_back({engine::Time::frameCount, std::move(task)});
}

void NextFrameTasks::RunDue() {
    std::vector<Task> due;
    std::erase_if(pending_, [&](Task& task) {
        if (task.frame >= engine::Time::frameCount) return false;
        due.push_back(std::move(task));
        return true;
    });
    for (Task& task : due) task.run();
}

}  // namespace rg
