#pragma once
// AudioManager: the game's sound. It plays the named effects of the sound list through the
// sound pool, a random soldier battle cry, and the background music of the menu or the battle,
// and fades the music down around pauses, advertisements and scene changes. The single
// instance lives on an object of the manager scene for the whole run; everything else reaches
// it through the static calls, which do nothing while no instance lives.
//
// The mixer is the world's audio system with two snapshots, "normal" (music heard) and
// "muteMusic" (music silent); the music's level is the exposed "MusicVolume" in decibels, set
// from a music entry's volume as volume x 100 - 80 (0.8 is 0 dB). The save record's sound switch
// (`isMuteSFX`, asked through `isMuteSFX`) silences every effect and keeps the music from coming
// back: with it set, scene loads leave the music as it is and `NormalMusic` does nothing.
//
// Scene loads: from the moment it is active the manager listens to the scene loader's two
// events (handed in as `beforeSceneLoadEvent` and `afterSceneLoadEvent` when the manager scene
// is built): before a load the music fades out over a second and plays on silently; after it,
// the music fades back in and the menu's music plays for the menu and stage 0, the battle
// music for every other stage (the same clip keeps playing without a restart).
//
// It also keeps a short history for the automation console: the last effects played and the
// music parameter. Main thread only.

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "config/SoundDetailsList_SO.h"
#include "engine/base/Event.h"
#include "engine/base/Random.h"

namespace engine {
class AudioSystem;
}

namespace rg {

class SoundPool;

class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr const char* kNormalSnapshot = "normal";
    static constexpr const char* kMuteMusicSnapshot = "muteMusic";
    static constexpr const char* kMusicVolumeParameter = "MusicVolume";
    // Seconds of the music fades: around a pause or an advertisement, and around a scene load.
    static constexpr float kPauseFadeSeconds = 0.5f;
    static constexpr float kSceneFadeSeconds = 1.0f;
    // Effects the console's history keeps.
    static constexpr std::size_t kHistorySize = 20;

    // Set when the manager scene is built.
    const SoundDetailsList_SO* soundDetailsListData = nullptr;
    engine::AudioSystem* audioMixer = nullptr;  // the world's audio unless set
    SoundPool* pool = nullptr;
    // The save record's sound switch; unset counts as sound on.
    std::function<bool()> isMuteSFX;
    // The scene loader's events; subscribed while the manager is active.
    engine::Event<>* beforeSceneLoadEvent = nullptr;
    engine::Event<int>* afterSceneLoadEvent = nullptr;

    // One effect of the sound list; silent when muted or when the name has no entry.
    static void PlaySoundEffect(SoundName soundName);
    // A random battle cry of the soldiers; silent when muted.
    static void PlayFarmerSFX();
    // Fades the music out over half a second and then pauses it.
    static void MuteMusic();
    // Fades the music back in and resumes it, unless the sound switch is off.
    static void NormalMusic();

    // Scene-loader hooks (public for tests; the events call them).
    void OnBeforeSceneLoad();
    void OnAfterSceneLoad(int stageIndex);

    // The music parameter "MusicVolume" in decibels, as last set.
    float MusicVolumeDb() const { return musicVolumeDb; }
    // The music entry playing now, or null.
    const SoundDetails* CurrentMusic() const;
    // The effects played last, oldest first (sound names).
    std::vector<std::string> EffectHistory() const;
    // The console's view: music, its state and level, the mixer snapshot, recent effects and
    // the players in use.
    nlohmann::json ConsoleState() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Muted() const { return isMuteSFX && isMuteSFX(); }
    engine::AudioSystem& Mixer() const;
    void Play(const SoundDetails& details);
    void PlayMusic(const SoundDetails& details);
    void SetMusicVolumeDb(float db);
    void Remember(const SoundDetails& details);

    engine::SubscriptionBag sceneEvents;
    // Pitches and battle cries draw from a source of their own, so that sound never shifts the
    // game's own random draws (a muted game plays the same as a loud one).
    engine::Random random{0x5EEDA0D10ull};
    float musicVolumeDb = 0.0f;
    // The last effects as a ring: an effect costs no allocation; names are made when asked for.
    std::array<SoundName, kHistorySize> history{};
    std::size_t historyCount = 0;  // effects remembered, at most kHistorySize
    std::size_t historyNext = 0;   // where the next one goes
};

}  // namespace rg
