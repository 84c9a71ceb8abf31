#pragma once
// The device side of the audio system. `AudioSystem` owns exactly one backend and makes every
// decision (which channel, what gain, when a fade ends); a backend only carries the commands out
// on a device, or, for the headless one, writes them down. Gains are linear 0..1 and already
// include every volume, the mute flag and the mixer snapshot. Channels are numbered 0 .. count-1
// for effects; music has two voices of its own, 0 and 1, so that a switch can cross fade.
// All calls come from the main thread. A backend whose device failed stays usable and silent.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound registered by name: mono signed 16-bit samples at a sample rate.
struct AudioClip {
    std::string name;
    std::vector<std::int16_t> samples;
    int sampleRate = 44100;
    // The music's gain while this clip plays as an effect: 1 leaves the music alone, 0.35 lowers
    // it by 9 dB (the mix eases it down and back up).
    float musicDuck = 1.0f;
    // Seconds at normal pitch.
    float Length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

// Identifies a clip between the system and its backend; 0 is no clip.
using AudioClipId = int;

// Devices play effects this much below the gain the audio system sends (about -4.4 dB), so
// that a few loud effects over the music leave room before the final limiter works.
inline constexpr float kEffectHeadroom = 0.6f;

// SoftLimiter: the last stage of a device's mix, so that many sounds at once never clip. Below
// `threshold` it leaves the signal alone; above, it follows the peak (at once going up, over
// `releaseSeconds` coming down) and lowers the gain so that the peak bends smoothly towards
// `ceiling` and never passes it. The SDL backend runs one on the audio thread over each mixed
// buffer; the headless recorder runs one over what it records. Cheap: no look-ahead, one
// multiply-add and a division per frame.
class SoftLimiter {
public:
    explicit SoftLimiter(int sampleRate = 44100, float threshold = 0.7f, float ceiling = 0.95f,
                         float releaseSeconds = 0.12f)
        : threshold_(threshold),
          ceiling_(ceiling),
          release_(static_cast<float>(
              std::exp(-1.0 / (std::max(releaseSeconds, 1e-3f) * std::max(sampleRate, 1))))) {}
    // Limits `frames` interleaved frames of `channels` samples in place (full scale 1); the
    // channels share one gain, so the stereo picture does not move.
    void Process(float* samples, std::size_t frames, int channels) {
        const float span = ceiling_ - threshold_;
        for (std::size_t f = 0; f < frames; ++f) {
            float* frame = samples + f * static_cast<std::size_t>(channels);
            float level = 0.0f;
            for (int c = 0; c < channels; ++c) level = std::max(level, std::fabs(frame[c]));
            peak_ = std::max(level, peak_ * release_);
            if (peak_ <= threshold_) continue;
            const float over = (peak_ - threshold_) / span;
            const float gain = (threshold_ + span * over / (1.0f + over)) / peak_;
            for (int c = 0; c < channels; ++c) frame[c] *= gain;
        }
    }
    float threshold() const { return threshold_; }
    float ceiling() const { return ceiling_; }

private:
    float threshold_, ceiling_, release_;
    float peak_ = 0.0f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // False when nothing is heard: headless, or the device could not be opened.
    virtual bool IsAudible() const = 0;
    // Called before any effect plays, and again if the count changes.
    virtual void SetEffectChannels(int count) = 0;
    // `clip` stays alive and unchanged until UnloadClip(id); the backend may keep a reference.
    virtual void LoadClip(AudioClipId id, const AudioClip& clip) = 0;
    // Stops whatever still plays the clip before letting go of it.
    virtual void UnloadClip(AudioClipId id) = 0;

    // Starts a clip on a channel, replacing what played there. Pitch 1 is normal; 2 is an
    // octave up and twice as short.
    virtual void PlayEffect(int channel, AudioClipId clip, float gain, float pitch) = 0;
    virtual void SetEffectGain(int channel, float gain) = 0;
    virtual void StopEffect(int channel) = 0;

    // Starts a clip on a music voice from its beginning, rising from silence to `gain` over
    // `fadeInSeconds` (0: at once).
    virtual void PlayMusic(int voice, AudioClipId clip, float gain, bool loop, float fadeInSeconds) = 0;
    // Falls to silence over `seconds` and then stops (0: stops at once).
    virtual void FadeOutMusic(int voice, float seconds) = 0;
    // The voice's steady gain; a fade in progress ends at this gain.
    virtual void SetMusicGain(int voice, float gain) = 0;
    // Pauses a voice where it is once it has fallen to silence over `fadeSeconds`, or resumes
    // it, rising over `fadeSeconds` from silence (or from where a pause's fade had got to);
    // 0: at once.
    virtual void PauseMusic(int voice, bool paused, float fadeSeconds) = 0;
    virtual void StopMusic(int voice) = 0;

    // Once per frame, after the system's own update.
    virtual void Update() {}
};

}  // namespace engine
