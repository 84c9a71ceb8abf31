#pragma once
// SoftwareMix: the game's own mix of what a device plays, shared by the audio backends so that
// a window and a recording sound the same to the sample. It holds what each effect channel and
// both music voices play (clip, position, gain, pitch, loop, fade, pause) and mixes them into
// mono floats at its rate: effects at their gain times `kEffectHeadroom` and resampled by their
// pitch (linear interpolation), music with its fades, all through one `SoftLimiter`. A gain
// change glides over at most `kGlideSeconds`, so the steps of a fade done frame by frame do not
// crackle. While an effect whose clip ducks the music plays (`AudioClip::musicDuck`), the music
// falls to that gain within a few milliseconds and comes back over a quarter of a second after.
//
// It keeps no clock of its own: callers hand it the time a command happens at and the time a
// buffer starts at, on whatever clock they follow (the headless recorder: `Time::unscaledTime`;
// the SDL device: the frames it has played). Not thread-safe: the SDL backend holds the device's
// lock around every call. Clips are borrowed; `Forget` a clip before it goes away.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The two buses of a mixed stretch, before the limiter: the effects (headroom included) and the
// music (ducking included).
struct MixBuses {
    std::vector<float> effects;
    std::vector<float> music;
};

class SoftwareMix {
public:
    static constexpr float kGlideSeconds = 0.01f;        // a full-scale gain change at the slowest
    static constexpr float kDuckAttackSeconds = 0.008f;  // time constants of the duck
    static constexpr float kDuckReleaseSeconds = 0.08f;
    static constexpr float kDuckFullGain = 0.5f;  // an effect this loud ducks the music fully

    explicit SoftwareMix(int sampleRate = 44100);

    // Mixes at `sampleRate` from now on, with a fresh limiter.
    void SetRate(int sampleRate);
    int rate() const { return rate_; }
    void SetEffectChannels(int count);
    // Silences every channel and voice playing `clip`.
    void Forget(const AudioClip* clip);

    // Channels and voices out of range are ignored: the backends report them.
    void PlayEffect(int channel, const AudioClip* clip, float gain, float pitch);
    void SetEffectGain(int channel, float gain);
    void StopEffect(int channel);
    void PlayMusic(int voice, const AudioClip* clip, float gain, bool loop, float fadeInSeconds, double now);
    void FadeOutMusic(int voice, float seconds, double now);
    void SetMusicGain(int voice, float gain);
    // As `AudioBackend::PauseMusic`: a pause with a fade holds the voice at the fade's end.
    void PauseMusic(int voice, bool paused, float fadeSeconds, double now);
    void StopMusic(int voice);

    // Moves every channel and voice on by `seconds` from `from` without mixing (nothing heard).
    void Skip(double from, double seconds);
    // Mixes `frames` mono frames from time `from` into `out` (resized to `frames`), limited, full
    // scale 1; `buses`, when given, receive the two buses of the stretch apart.
    void Mix(double from, std::size_t frames, std::vector<float>& out, MixBuses* buses = nullptr);
    // The music's duck gain now (1: not ducked).
    float duck() const { return duck_; }

    // A mixed sample as 16-bit PCM.
    static std::int16_t ToPcm16(float sample);

private:
    struct Playing {
        const AudioClip* clip = nullptr;  // null: silent
        double position = 0.0;            // in the clip's samples
        float pitch = 1.0f;
        float gain = 0.0f;    // steady gain
        float heard = -1.0f;  // the gain gliding towards it (-1: not yet mixed)
        bool loop = false;
        bool paused = false;
        // A fade: the level goes from `fadeFrom` to `fadeTo` over seconds from `fadeStart`; at
        // the end of a fade out the voice stops, or, for a pause, holds where it is.
        double fadeStart = 0.0;
        float fadeSeconds = 0.0f, fadeFrom = 1.0f, fadeTo = 1.0f;
        bool stopAtFadeEnd = false;
        bool pauseAtFadeEnd = false;
        float FadeLevel(double now) const;
        // The end of a pause's fade: holds the voice silent where it is.
        void HoldAtFadeEnd();
    };

    Playing* Effect(int channel);
    Playing* Music(int voice);
    void Advance(Playing& p, double from, double seconds);
    void MixInto(Playing& p, float extraGain, double from, std::size_t frames, std::vector<float>& out);
    // The gain the effects playing now duck the music to.
    float DuckTarget() const;

    int rate_ = 44100;
    std::vector<Playing> effects_;
    Playing music_[2];
    SoftLimiter limiter_;
    float duck_ = 1.0f;
    std::vector<float> musicBus_;
};

}  // namespace engine
