#pragma once
// Sound: one pooled sound player. The sound pool makes a handful of these at start and hands
// out an inactive one for each effect; `Play` starts the clip on the world's audio and keeps
// the player taken for the clip's length in game time, then deactivates its object, which puts
// it back in the pool. While game time stands still (a pause) the player stays taken, so
// effects played during a pause take further players and the pool grows. Owned by its object
// under the pool, in the manager scene. Main thread only.

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace rg {

class Sound : public engine::Component {
public:
    // The effect this player started last (empty before the first).
    engine::AudioHandle audioSource;

    // Starts `clip` at `volume` and `pitch` and holds the player for the clip's length.
    void Play(const std::string& clip, float volume, float pitch);
    // The clip played last.
    const std::string& clip() const { return clip_; }

private:
    engine::Sequence ReturnAfter(float seconds);

    std::string clip_;
    engine::SequenceHandle returning_;
};

}  // namespace rg
