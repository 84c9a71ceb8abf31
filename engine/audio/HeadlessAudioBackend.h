#pragma once
// HeadlessAudioBackend: the silent backend of tests, bots and the headless app. It plays
// nothing and writes down what would have been heard: every effect and music start with its
// clip, gain, pitch and real time, plus the current state of each channel and music voice, so
// tests can check what a player would hear. The audio system owns it; tests reach it through
// `AudioSystem::headless()`.
//
// Recording. After `StartRecording` it also mixes what a device would play, through the same
// `SoftwareMix` as the SDL device: effects at their gain (times `kEffectHeadroom`) and pitch
// (resampled), both music voices with their loop, fade in and out, pause and gain changes, and
// the limiter. It follows `Time::unscaledTime`: every command and every `Update` first mixes up to
// the time now, so a sound started during a frame begins at that frame's time to the sample.
// The recording is mono 16-bit and kept in memory (about 86 KB a second at 44.1 kHz) until
// `SaveWav` writes it, with a marked region for every effect started (its clip's name, as long
// as it plays) and a point where the music started ("music <clip>"), paused ("music pause") and
// resumed ("music resume"), for the level meter (`AudioLevels`) and sound editors. A run whose
// clock goes backwards (a new world) carries on from there without mixing the gap.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoftwareMix.h"
#include "engine/audio/WavFile.h"

namespace engine {

enum class AudioRecordKind { Effect, Music };

// One start of a sound, as the headless backend saw it.
struct AudioRecord {
    AudioRecordKind kind = AudioRecordKind::Effect;
    std::string clip;
    float volume = 0.0f;  // the gain it started with
    float pitch = 1.0f;
    double time = 0.0;         // Time::unscaledTime when it started
    int channel = 0;           // effect channel or music voice
    float fadeSeconds = 0.0f;  // music only: its fade in
    bool loop = false;         // music only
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

    // The starts written down, oldest first: the latest `kMaxRecords` at most (a long run drops
    // the oldest half when the list is full, so memory stays flat).
    static constexpr std::size_t kMaxRecords = 4096;
    const std::vector<AudioRecord>& records() const { return records_; }
    void ClearRecords() { records_.clear(); }
    // Number of recorded starts of the clip, of either kind.
    int CountPlays(const std::string& clip) const;
    const Slot& effect(int channel) const;
    const Slot& music(int voice) const;
    int effectChannels() const { return static_cast<int>(effects_.size()); }

    // Starts mixing from now on, at `sampleRate` (8000..192000), into a fresh recording, keeping
    // the effects and the music apart as well with `keepBuses` (for measuring one against the
    // other). False (and nothing changes) for a rate outside that range.
    bool StartRecording(int sampleRate = 44100, bool keepBuses = false);
    // Mixes up to now and stops; the recording is kept.
    void StopRecording();
    bool recording() const { return recording_; }
    int recordingRate() const { return recordRate_; }
    // The mono samples recorded so far (mixed up to the last command or Update).
    const std::vector<std::int16_t>& recorded() const { return recorded_; }
    // The two buses of the recording before the limiter, full scale 1 (empty unless kept).
    const std::vector<float>& recordedEffects() const { return recordedEffects_; }
    const std::vector<float>& recordedMusic() const { return recordedMusic_; }
    // The regions and points marked in the recording so far.
    const std::vector<WavCue>& cues() const { return cues_; }
    // Writes the recording as a mono 16-bit PCM WAV file, mixing up to now first. False with a
    // reason in `error` when nothing was recorded or the file cannot be written.
    bool SaveWav(const std::string& path, std::string* error = nullptr);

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
    void PauseMusic(int voice, bool paused, float fadeSeconds) override;
    void StopMusic(int voice) override;
    void Update() override;

private:
    Slot* EffectSlot(int channel);
    Slot* MusicSlot(int voice);
    // Mixes (or, not recording, only moves the voices on) up to Time::unscaledTime.
    void CatchUp();
    // Marks the recording here (when recording) with `label`, `seconds` long.
    void Mark(std::string label, double seconds);

    std::map<AudioClipId, std::string> names_;
    std::map<AudioClipId, const AudioClip*> clips_;
    std::vector<AudioRecord> records_;
    void Record(AudioRecord record);
    std::vector<Slot> effects_;
    Slot music_[2];

    SoftwareMix mix_;     // what a device would play, on Time::unscaledTime
    double clock_ = 0.0;  // the time mixed up to
    bool recording_ = false;
    int recordRate_ = 44100;
    double recordStart_ = 0.0;
    std::vector<std::int16_t> recorded_;
    std::vector<WavCue> cues_;
    bool keepBuses_ = false;
    MixBuses buses_;
    std::vector<float> recordedEffects_, recordedMusic_;
    std::vector<float> scratch_;
};

}  // namespace engine
