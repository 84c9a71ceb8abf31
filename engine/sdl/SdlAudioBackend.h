#pragma once
// SdlAudioBackend: the audio device of the windowed app, on SDL_mixer. The app makes one after
// SDL is up and hands it to `AudioSystem::SetBackend`; the audio system then owns it, and it
// closes the device when it dies. Clips become mixer chunks made from our own PCM, converted to
// the device's format once and cached per pitch step (1 %), since the mixer cannot change a
// chunk's pitch. Music plays as a looping chunk on one of two reserved channels (0 and 1, the
// two voices of a cross fade) with the mixer's own fade in and fade out; effects use the
// channels after them. When the device cannot be opened it says so once in the log and stays
// silent; every call is then harmless.
//
// The mix. The device buffer is 512 frames (11.6 ms at 44.1 kHz), so an effect is heard within
// about 25 ms of its call. The mixer adds its channels in 16 bits and clips each sum, so every
// channel plays `kMixHeadroom` lower than asked (effects `kEffectHeadroom` lower again); a
// post-mix hook on the audio thread gives the level back in floating point and runs a
// `SoftLimiter`, so a crowd of effects over the music bends instead of clipping.

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kDefaultBufferFrames = 512;
    // Each channel's share of the 16-bit mix; the post-mix hook makes it up again.
    static constexpr float kMixHeadroom = 0.5f;

    explicit SdlAudioBackend(int frequency = 44100, int bufferFrames = kDefaultBufferFrames);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool IsAudible() const override { return open_; }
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
    void Update() override;

    // Chunks made so far (clips times the pitches asked for), for tests and the debug overlay.
    int chunkCount() const;

private:
    static constexpr int kMusicVoices = 2;
    struct Chunk {
        std::vector<Uint8> data;  // owned PCM in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    struct Clip {
        const AudioClip* source = nullptr;
        std::map<int, Chunk> byPitch;  // key: pitch in hundredths
    };

    Mix_Chunk* ChunkFor(AudioClipId id, float pitch);
    bool ValidEffect(int channel) const { return open_ && channel >= 0 && channel < effectChannels_; }
    bool ValidVoice(int voice) const { return open_ && (voice == 0 || voice == 1); }
    void FreeClip(Clip& clip);
    // Mix_SetPostMix's hook, on the audio thread: make-up gain and the limiter.
    static void PostMix(void* self, Uint8* stream, int length);

    bool open_ = false;
    bool startedAudio_ = false;  // we started SDL's audio subsystem and stop it again
    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    int effectChannels_ = 0;
    std::map<AudioClipId, Clip> clips_;
    float pendingGain_[kMusicVoices] = {-1, -1};  // to set once the mixer's fade in is over
    SoftLimiter limiter_;                         // the audio thread's alone, once the hook is set
    std::vector<float> postMix_;                  // the audio thread's scratch buffer
};

}  // namespace engine
