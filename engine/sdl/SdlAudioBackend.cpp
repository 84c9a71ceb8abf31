/*
 * Feeds a software mix to an SDL audio device. The constructor opens the device and starts it;
 * from then on SDL's audio thread calls Fill for each buffer, while the main thread's commands
 * change the same mix under the device lock. Clips are kept by id as plain pointers to the
 * caller's objects. Commands check for an open device before they touch the mix, so a silent
 * backend keeps just its clip table and its effect channel count.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
bool gWarnedNoDevice = false;  // a missing device is reported once per run, not per backend
}  // namespace

// SDL holds this same lock while it runs Fill, so a buffer is mixed wholly before or wholly after
// the change made in the guard's scope.
class SdlAudioBackend::Locked {
public:
    explicit Locked(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Locked() { SDL_UnlockAudioDevice(device_); }
    // A copy would unlock the device a second time.
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_AudioDeviceID device_;
};

SdlAudioBackend::SdlAudioBackend(int frequency, int bufferFrames) {
    auto fail = [&](const char* what) {
        if (!gWarnedNoDevice) {
            Log::Warn("audio: {} ({}); the game goes on without sound", what, SDL_GetError());
            gWarnedNoDevice = true;
        }
        // The subsystem is stopped only if this object started it, and the flag is cleared so that
        // the destructor does not stop it again.
        if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedAudio_ = false;
    };
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            fail("the audio system could not start");
            return;
        }
        startedAudio_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // A request for 100000 frames becomes 8192, which fits SDL's 16-bit field.
    want.samples = static_cast<Uint16>(std::clamp(bufferFrames, 64, 8192));
    want.callback = &SdlAudioBackend::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The device may pick its own rate and channel count (the mix follows); SDL converts the
    // sample format if it must.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        fail("the audio device could not open");
        return;
    }
    // Now divides by the rate and Fill by the channel count, so neither may be zero.
    frequency_ = std::max(have.freq, 1);
    channels_ = std::max<int>(have.channels, 1);
    mix_.SetRate(frequency_);
    buffer_.reserve(static_cast<std::size_t>(std::max<int>(have.samples, 1)) * 2);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("audio: {} Hz, {} channels, {} frames a buffer on driver '{}'", frequency_, channels_,
              have.samples, driver ? driver : "?");
    // SDL opens a device paused. It starts only here, once the rate and the buffer are ready for
    // the audio thread.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the callback to return
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Fill(void* self, Uint8* stream, int length) {
    auto& me = *static_cast<SdlAudioBackend*>(self);
    const auto channels = static_cast<std::size_t>(me.channels_);
    // In stereo, 2048 bytes / (2 bytes * 2 channels) = 512 frames.
    const std::size_t frames = static_cast<std::size_t>(length) / (sizeof(Sint16) * channels);
    me.mix_.Mix(me.Now(), frames, me.buffer_);
    auto* out = reinterpret_cast<Sint16*>(stream);
    for (std::size_t f = 0; f < frames; ++f) {
        const Sint16 v = SoftwareMix::ToPcm16(me.buffer_[f]);
        for (std::size_t c = 0; c < channels; ++c) *out++ = v;
    }
    // Advanced after the mix, so Now gave the time of this buffer's first frame.
    me.played_ += static_cast<std::int64_t>(frames);
}

std::int64_t SdlAudioBackend::framesPlayed() const {
    if (device_ == 0) return 0;
    Locked lock(device_);
    return played_;
}

const AudioClip* SdlAudioBackend::Find(AudioClipId id) const {
    auto it = clips_.find(id);
    return it == clips_.end() ? nullptr : it->second;
}

// The count is kept even without a device. It starts at 0, so ValidEffect turns down every effect
// until this has been called.
void SdlAudioBackend::SetEffectChannels(int count) {
    effectChannels_ = std::max(count, 0);
    if (device_ == 0) return;
    Locked lock(device_);
    mix_.SetEffectChannels(effectChannels_);
}

// Only the address is stored, so the clip must stay alive until it is unloaded or replaced.
// Unloading first makes the mix forget the old clip when an id is used again.
void SdlAudioBackend::LoadClip(AudioClipId id, const AudioClip& clip) {
    UnloadClip(id);
    clips_[id] = &clip;
}

void SdlAudioBackend::UnloadClip(AudioClipId id) {
    auto it = clips_.find(id);
    if (it == clips_.end()) return;
    if (device_ != 0) {
        Locked lock(device_);
        mix_.Forget(it->second);  // before the samples go
    }
    clips_.erase(it);
}

void SdlAudioBackend::PlayEffect(int channel, AudioClipId clip, float gain, float pitch) {
    if (!ValidEffect(channel)) return;
    const AudioClip* source = Find(clip);
    if (!source) return;
    Locked lock(device_);
    mix_.PlayEffect(channel, source, gain, pitch);
}

void SdlAudioBackend::SetEffectGain(int channel, float gain) {
    if (!ValidEffect(channel)) return;
    Locked lock(device_);
    mix_.SetEffectGain(channel, gain);
}

void SdlAudioBackend::StopEffect(int channel) {
    if (!ValidEffect(channel)) return;
    Locked lock(device_);
    mix_.StopEffect(channel);
}

void SdlAudioBackend::PlayMusic(int voice, AudioClipId clip, float gain, bool loop, float fadeInSeconds) {
    if (!ValidVoice(voice)) return;
    const AudioClip* source = Find(clip);
    if (!source) return;
    Locked lock(device_);
    // Now reads played_, which the audio thread writes, so it is called with the lock held.
    mix_.PlayMusic(voice, source, gain, loop, fadeInSeconds, Now());
}

void SdlAudioBackend::FadeOutMusic(int voice, float seconds) {
    if (!ValidVoice(voice)) return;
    Locked lock(device_);
    mix_.FadeOutMusic(voice, seconds, Now());
}

void SdlAudioBackend::SetMusicGain(int voice, float gain) {
    if (!ValidVoice(voice)) return;
    Locked lock(device_);
    mix_.SetMusicGain(voice, gain);
}

void SdlAudioBackend::PauseMusic(int voice, bool paused, float fadeSeconds) {
    if (!ValidVoice(voice)) return;
    Locked lock(device_);
    mix_.PauseMusic(voice, paused, fadeSeconds, Now());
}

void SdlAudioBackend::StopMusic(int voice) {
    if (!ValidVoice(voice)) return;
    Locked lock(device_);
    mix_.StopMusic(voice);
}

}  // namespace engine
