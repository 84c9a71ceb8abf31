#pragma once
// Freezes and resumes game time by setting the engine's time scale: 0 while paused, 1 when
// running. A component on the game manager's object for the whole run; the game states call it
// on entry and exit. Waits in real time (the revive countdown, the reward lists) keep running
// while game time stands still.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace rg {

class PauseController : public engine::Component {
public:
    void Pause();
    void UnPause();
    // Pauses for `duration` seconds of real time, replacing a timed pause already running.
    void Pause(float duration);

    bool IsTimedPauseRunning() const { return pauseHandle.IsRunning(); }

protected:
    void Start() override;

private:
    engine::Sequence TimedPause(float duration);

    engine::SequenceHandle pauseHandle;
};

}  // namespace rg
