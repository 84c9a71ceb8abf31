#include "config/SoundDetailsList_SO.h"

#include "engine/Audio.h"

namespace rg {

const SoundDetails* SoundDetailsList_SO::Find(SoundName name) const {
    for (const SoundDetails& d : soundDetailsList)
        if (d.soundName == name) return &d;
    return nullptr;
}

void SoundDetailsList_SO::RegisterClips(engine::AudioSystem& audio) const {
    for (const auto& [name, recipe] : clips) engine::SoundSynth::RenderInto(audio, name, recipe);
}

}  // namespace rg
