/*
 * Plays sound effects and the scenes' music through one mixer. An effect request finds the
 * instance, looks up the sound's details and passes them to Play, which notes the sound, picks a
 * pitch and uses a pooled player or the mixer itself. Music follows the scene events: the mixer
 * fades to the muted snapshot before a load and back after it, when PlayMusic starts or continues
 * the track. Awake defines both snapshots, which the later transitions name.
 */
#include "platform/AudioManager.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "platform/Sound.h"
#include "platform/SoundPool.h"

namespace rg {

void AudioManager::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    engine::AudioSystem& mixer = Mixer();
    // A snapshot the mixer already has keeps its own levels. The two defined here differ only in
    // the first level, 1 against 0.
    if (!mixer.HasSnapshot(kNormalSnapshot)) mixer.DefineSnapshot(kNormalSnapshot, {1.0f, 1.0f});
    if (!mixer.HasSnapshot(kMuteMusicSnapshot)) mixer.DefineSnapshot(kMuteMusicSnapshot, {0.0f, 1.0f});
}

void AudioManager::OnEnable() {
    if (!IsInstance()) return;
    // Either event may be unset. The subscriptions gather in `sceneEvents`, which OnDisable
    // clears, so enabling again does not make a handler run twice.
    if (beforeSceneLoadEvent) sceneEvents += beforeSceneLoadEvent->Subscribe([this] { OnBeforeSceneLoad(); });
    if (afterSceneLoadEvent)
        sceneEvents +=
            afterSceneLoadEvent->Subscribe([this](int stageIndex) { OnAfterSceneLoad(stageIndex); });
}

void AudioManager::OnDisable() { sceneEvents.Clear(); }

void AudioManager::OnDestroy() {
    sceneEvents.Clear();
    Singleton::OnDestroy();
}

// A mixer set on the manager takes precedence over the world's, and the choice is made anew on
// each call.
engine::AudioSystem& AudioManager::Mixer() const { return audioMixer ? *audioMixer : world().audio(); }

void AudioManager::PlaySoundEffect(SoundName soundName) {
    AudioManager* self = Instance();
    if (!self || self->Muted() || !self->soundDetailsListData) return;
    if (const SoundDetails* details = self->soundDetailsListData->Find(soundName)) self->Play(*details);
}

void AudioManager::PlayFarmerSFX() {
    AudioManager* self = Instance();
    if (!self || self->Muted() || !self->soundDetailsListData) return;
    const auto& cries = self->soundDetailsListData->farmerAttackDetailsList;
    // An empty list has no index to pick. Below, Range gets the list's size as its upper bound and
    // must exclude it: three cries allow 0, 1 and 2.
    if (cries.empty()) return;
    self->Play(cries[static_cast<std::size_t>(self->random.Range(0, static_cast<int>(cries.size())))]);
}

void AudioManager::MuteMusic() {
    AudioManager* self = Instance();
    // Unlike NormalMusic, this does not ask Muted(): the music can be silenced in either state,
    // but is not brought back while Muted() holds.
    if (!self) return;
    engine::AudioSystem& mixer = self->Mixer();
    mixer.TransitionTo(kMuteMusicSnapshot, kPauseFadeSeconds);
    // Held only once faded out: a track stopped mid-wave clicks.
    if (mixer.IsMusicPlaying()) mixer.PauseMusic(kPauseFadeSeconds);
}

void AudioManager::NormalMusic() {
    AudioManager* self = Instance();
    if (!self || self->Muted()) return;
    engine::AudioSystem& mixer = self->Mixer();
    mixer.TransitionTo(kNormalSnapshot, kPauseFadeSeconds);
    if (mixer.IsMusicPaused()) mixer.ResumeMusic(kPauseFadeSeconds);
}

void AudioManager::OnBeforeSceneLoad() {
    if (Muted()) return;
    Mixer().TransitionTo(kMuteMusicSnapshot, kSceneFadeSeconds);
}

void AudioManager::OnAfterSceneLoad(int stageIndex) {
    if (Muted()) return;
    // The fade back comes before the lookups, so the level returns even when there is no sound
    // list or track. In that case the music that was playing carries on.
    Mixer().TransitionTo(kNormalSnapshot, kSceneFadeSeconds);
    if (!soundDetailsListData) return;
    // Stage 0, the first battle of a new player, keeps the menu's music.
    const SoundName name = stageIndex == 0 ? SoundName::MenuMusic : SoundName::GameMusic;
    const SoundDetails* details = soundDetailsListData->Find(name);
    if (details && !details->audioClip.empty()) PlayMusic(*details);
}

void AudioManager::Play(const SoundDetails& details) {
    // Noted before the clip is checked, so a sound without a clip still appears in the history.
    Remember(details);
    if (details.audioClip.empty()) return;
    Sound* player = pool ? pool->Take() : nullptr;
    // A random pitch needs a real range: 0.9 to 1.1 varies, while equal or reversed bounds give
    // the minimum.
    const float pitch = details.soundMaxPitch > details.soundMinPitch
                            ? random.Range(details.soundMinPitch, details.soundMaxPitch)
                            : details.soundMinPitch;
    // Without a pool, or when it has no player to give, the mixer plays the effect directly.
    if (player)
        player->Play(details.audioClip, details.volume, pitch);
    else
        Mixer().PlayEffect(details.audioClip, details.volume, pitch);
}

void AudioManager::PlayMusic(const SoundDetails& details) {
    engine::AudioSystem& mixer = Mixer();
    // Maps a volume of 0 to 1 onto -80 to 20 dB: 0.5 gives -30 dB and 0.8 gives 0 dB, which is
    // unchanged loudness. The gain is taken from the stored value, after clamping.
    SetMusicVolumeDb(details.volume * 100.0f - 80.0f);
    const float gain = engine::AudioSystem::DecibelsToGain(musicVolumeDb);
    if (mixer.musicClip() != details.audioClip) {
        mixer.PlayMusic(details.audioClip, {gain, 0.0f, true});
        return;
    }
    // The same clip is not restarted, so the music runs on across scenes. It only takes the new
    // volume, resumes if paused, or starts again if it had stopped.
    mixer.SetMusicTrackVolume(gain);
    if (mixer.IsMusicPaused())
        mixer.ResumeMusic(kPauseFadeSeconds);
    else if (!mixer.IsMusicPlaying())
        mixer.PlayMusic(details.audioClip, {gain, 0.0f, true});
}

void AudioManager::SetMusicVolumeDb(float db) { musicVolumeDb = std::clamp(db, -80.0f, 20.0f); }

const SoundDetails* AudioManager::CurrentMusic() const {
    if (!soundDetailsListData) return nullptr;
    const std::string& clip = Mixer().musicClip();
    if (clip.empty()) return nullptr;
    // Matches by clip, so if both names share one clip the menu's entry is returned.
    for (SoundName name : {SoundName::MenuMusic, SoundName::GameMusic})
        if (const SoundDetails* d = soundDetailsListData->Find(name); d && d->audioClip == clip) return d;
    return nullptr;
}

void AudioManager::Remember(const SoundDetails& details) {
    // A ring: `historyNext` is the slot written next, and once the ring is full that slot holds
    // the oldest entry, which is overwritten.
    history[historyNext] = details.soundName;
    historyNext = (historyNext + 1) % kHistorySize;
    historyCount = std::min(historyCount + 1, kHistorySize);
}

std::vector<std::string> AudioManager::EffectHistory() const {
    std::vector<std::string> names;
    names.reserve(historyCount);
    // The oldest entry lies `historyCount` slots behind the next one. If the size were 8, next 3
    // and count 3 would give 0, and next 3 with count 8 would give 3. Adding the size first keeps
    // the subtraction from going below zero.
    const std::size_t first = (historyNext + kHistorySize - historyCount) % kHistorySize;
    for (std::size_t i = 0; i < historyCount; ++i)
        names.emplace_back(SoundNameText(history[(first + i) % kHistorySize]));
    return names;
}

nlohmann::json AudioManager::ConsoleState() const {
    const engine::AudioSystem& mixer = Mixer();
    nlohmann::json j;
    const std::string& clip = mixer.musicClip();
    j["music"] = clip.empty() ? nlohmann::json(nullptr) : nlohmann::json(clip);
    const SoundDetails* music = CurrentMusic();
    j["musicName"] =
        music ? nlohmann::json(std::string(SoundNameText(music->soundName))) : nlohmann::json(nullptr);
    j["musicPaused"] = mixer.IsMusicPaused();
    j["musicVolumeDb"] = musicVolumeDb;
    j["settings"] = {{"music", mixer.musicVolume()}, {"effects", mixer.effectsVolume()}};
    // An empty snapshot name is reported as the normal one.
    j["mixer"] = mixer.snapshot().empty() ? std::string(kNormalSnapshot) : mixer.snapshot();
    j["effects"] = nlohmann::json(EffectHistory());
    // Counts pooled players only; effects the mixer plays directly are not included.
    j["voices"] = pool ? pool->InUse() : 0;
    j["muted"] = Muted();
    return j;
}

}  // namespace rg
