/*
 * Plays one effect and keeps the player's object active until the clip's length has passed.
 */
#include "platform/Sound.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace rg {

void Sound::Play(const std::string& clip, float volume, float pitch) {
    clip_ = clip;
    engine::AudioSystem& audio = world().audio();
    audioSource = audio.PlayEffect(clip, volume, pitch);
    // Without this, the timer of an earlier clip would deactivate the object during the new one.
    StopSequence(returning_);
    returning_ = StartSequence(ReturnAfter(audio.ClipLength(clip)));
}

engine::Sequence Sound::ReturnAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    returning_ = {};
    gameObject().SetActive(false);
}

}  // namespace rg
