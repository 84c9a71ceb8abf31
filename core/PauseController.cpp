/*
 * Drives the engine-wide time scale, either directly or through one timed sequence tracked by
 * `pauseHandle`.
 */
#include "core/PauseController.h"

#include "engine/base/Time.h"

namespace rg {

void PauseController::Start() { pauseHandle = {}; }

void PauseController::Pause() { engine::Time::timeScale = 0.0f; }

void PauseController::UnPause() { engine::Time::timeScale = 1.0f; }

void PauseController::Pause(float duration) {
    // The old sequence would otherwise resume time too early: `Pause(3)` followed one second later
    // by `Pause(5)` would end after 3 seconds instead of 6.
    StopSequence(pauseHandle);
    pauseHandle = StartSequence(TimedPause(duration));
}

engine::Sequence PauseController::TimedPause(float duration) {
    Pause();
    // Must be real time, since a wait in game seconds would never finish at time scale 0.
    co_await engine::WaitRealSeconds(duration);
    UnPause();
    pauseHandle = {};
}

}  // namespace rg
