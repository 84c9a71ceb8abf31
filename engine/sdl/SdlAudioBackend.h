#pragma once
// SdlAudioBackend: the audio device of the windowed app, on SDL's own audio API. The app makes
// one after SDL is up and hands it to `AudioSystem::SetBackend`; the audio system then owns it,
// and it closes the device when it dies. When the device cannot be opened it says so once in the
// log and stays silent; every call is then harmless.
//
// The mix is the game's own `SoftwareMix`, the same code the headless recorder runs, so what a
// window plays is what `--record-audio` writes. SDL's audio thread asks for each buffer and the
// mix fills it (mono, copied to every device channel); the commands of the main thread change
// the mix under the device's lock, at the device's clock (the frames it has played), so a
// command is heard from the next buffer on. The buffer is 512 frames (11.6 ms at 44.1 kHz): an
// effect is heard within about 25 ms of its call.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoftwareMix.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kDefaultBufferFrames = 512;

    explicit SdlAudioBackend(int frequency = 44100, int bufferFrames = kDefaultBufferFrames);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool IsAudible() const override { return device_ != 0; }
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

    // The device's rate and channel count as opened (0 when silent).
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Frames the device has asked for so far (its clock).
    std::int64_t framesPlayed() const;

private:
    // Holds the device's lock for one change of the mix.
    class Locked;
    // SDL's callback, on the audio thread: the next buffer of the mix.
    static void Fill(void* self, Uint8* stream, int length);
    const AudioClip* Find(AudioClipId id) const;
    double Now() const { return static_cast<double>(played_) / frequency_; }
    bool ValidEffect(int channel) const { return device_ != 0 && channel >= 0 && channel < effectChannels_; }
    bool ValidVoice(int voice) const { return device_ != 0 && (voice == 0 || voice == 1); }

    SDL_AudioDeviceID device_ = 0;
    bool startedAudio_ = false;  // we started SDL's audio subsystem and stop it again
    int frequency_ = 0;
    int channels_ = 0;
    int effectChannels_ = 0;
    std::map<AudioClipId, const AudioClip*> clips_;  // the main thread's alone
    // Under the device's lock:
    SoftwareMix mix_;
    std::int64_t played_ = 0;
    std::vector<float> buffer_;
};

}  // namespace engine
