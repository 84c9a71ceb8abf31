#pragma once
// HeadlessAudioBackend: the silent backend of tests, bots and the headless app. It plays
// nothing and writes down what would have been heard: every effect and music start with its
// clip, gain, pitch and real time, plus the current state of each channel and music voice, so
// tests can check what a player would hear. The audio system owns it; tests reach it through
// `AudioSystem::headless()`.

#include <map>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

enum class AudioRecordKind { Effect, Music };

// One start of a sound, as the headless backend saw it.
struct AudioRecord {
    AudioRecordKind kind = AudioRecordKind::Effect;
    std::string clip;
    float volume = 0.0f;      // the gain it started with
    float pitch = 1.0f;
    double time = 0.0;        // Time::unscaledTime when it started
    int channel = 0;          // effect channel or music voice
    float fadeSeconds = 0.0f; // music only: its fade in
    bool loop = false;        // music only
};

class HeadlessAudioBackend : public AudioBackend {
public:
    // What a channel or voice holds now, as last commanded.
    struct Slot {
        std::string clip;  // empty when stopped
        float gain = 0.0f;
        bool paused = false;
        bool fadingOut = false;
    };

    const std::vector<AudioRecord>& records() const { return records_; }
    void ClearRecords() { records_.clear(); }
    // Number of recorded starts of the clip, of either kind.
    int CountPlays(const std::string& clip) const;
    const Slot& effect(int channel) const;
    const Slot& music(int voice) const;
    int effectChannels() const { return static_cast<int>(effects_.size()); }

    bool IsAudible() const override { return false; }
    void SetEffectChannels(int count) override;
    void LoadClip(AudioClipId id, const AudioClip& clip) override;
    void UnloadClip(AudioClipId id) override;
    void PlayEffect(int channel, AudioClipId clip, float gain, float pitch) override;
    void SetEffectGain(int channel, float gain) override;
    void StopEffect(int channel) override;
    void PlayMusic(int voice, AudioClipId clip, float gain, bool loop, float fadeInSeconds) override;
    void FadeOutMusic(int voice, float seconds) override;
    void SetMusicGain(int voice, float gain) override;
    void PauseMusic(int voice, bool paused) override;
    void StopMusic(int voice) override;

private:
    Slot* EffectSlot(int channel);
    Slot* MusicSlot(int voice);

    std::map<AudioClipId, std::string> names_;
    std::vector<AudioRecord> records_;
    std::vector<Slot> effects_;
    Slot music_[2];
};

}  // namespace engine
