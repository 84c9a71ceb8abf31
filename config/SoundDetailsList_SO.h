#pragma once
// The game's sound data: for each sound name the clip, its volume and its pitch range, plus the
// soldiers' battle cries drawn at random. The game ships no sound files; every clip is a
// synthesis recipe kept in `clips` under its clip name - a sound effect (`SoundSynth`) or a
// looping song (`SongSynth`) - and rendered once at start-up by `RegisterClips`. Owned by
// `GameData`; the audio manager looks entries up by name.

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "config/SoundName.h"
#include "engine/audio/SongSynth.h"
#include "engine/audio/SoundSynth.h"

namespace engine {
class AudioSystem;
}

namespace rg {

struct SoundDetails {
    SoundName soundName = SoundName::BtnClick;
    std::string audioClip;  // a clip name of `clips`
    float soundMinPitch = 0.8f;
    float soundMaxPitch = 1.0f;
    float volume = 0.8f;  // 0..1
};

// How one clip is made: a sound effect's recipe or a song.
using ClipRecipe = std::variant<engine::SoundRecipe, engine::SongRecipe>;

struct SoundDetailsList_SO {
    std::vector<SoundDetails> soundDetailsList;
    std::vector<SoundDetails> farmerAttackDetailsList;
    // Clip name -> its recipe.
    std::map<std::string, ClipRecipe> clips;

    // The first entry of `soundDetailsList` for `name`, or null.
    const SoundDetails* Find(SoundName name) const;
    // Renders every clip and registers it with the audio system under its clip name (each song
    // renders on a worker thread of its own; all are registered on the calling thread). Throws
    // std::invalid_argument for a recipe that was not validated.
    void RegisterClips(engine::AudioSystem& audio) const;
};

}  // namespace rg
