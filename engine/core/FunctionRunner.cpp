/*
 * Wraps each step so that an empty function is skipped instead of throwing.
 */
#include "engine/core/FunctionRunner.h"

#include <utility>

namespace engine {

Subscription FunctionRunner::Add(std::function<void()> step) {
    return steps.Subscribe([step = std::move(step)] {
        if (step) step();
    });
}

}  // namespace engine
