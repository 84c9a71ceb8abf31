#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {
int MixVolume(float gain) {
    return static_cast<int>(
        std::lround(std::clamp(gain, 0.0f, 1.0f) * SdlAudioBackend::kMixHeadroom * MIX_MAX_VOLUME));
}
int EffectVolume(float gain) { return MixVolume(gain * kEffectHeadroom); }
int Millis(float seconds) { return static_cast<int>(std::lround(std::max(seconds, 0.0f) * 1000.0f)); }
bool gWarnedNoDevice = false;  // a missing device is reported once per run, not per backend
}  // namespace

SdlAudioBackend::SdlAudioBackend(int frequency, int bufferFrames) {
    auto fail = [&](const char* what) {
        if (!gWarnedNoDevice) {
            Log::Warn("audio: {} ({}); the game goes on without sound", what, SDL_GetError());
            gWarnedNoDevice = true;
        }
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
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, bufferFrames) != 0) {
        fail("the audio device could not open");
        return;
    }
    if (Mix_QuerySpec(&frequency_, &format_, &channels_) == 0) {
        Mix_CloseAudio();
        fail("the audio device did not report its format");
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kMusicVoices);
    Mix_ReserveChannels(kMusicVoices);
    limiter_ = SoftLimiter(frequency_);
    postMix_.resize(static_cast<std::size_t>(std::max(bufferFrames, 1)) * std::max(channels_, 1) * 2);
    if (format_ == AUDIO_S16SYS)
        Mix_SetPostMix(&SdlAudioBackend::PostMix, this);
    else
        Log::Warn("audio: the device's format is not 16-bit; the mix goes out without its limiter");
}

void SdlAudioBackend::PostMix(void* self, Uint8* stream, int length) {
    auto& me = *static_cast<SdlAudioBackend*>(self);
    auto* pcm = reinterpret_cast<Sint16*>(stream);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(Sint16);
    if (me.postMix_.size() < count) me.postMix_.resize(count);  // once, for the first buffer
    constexpr float makeUp = 1.0f / (32768.0f * kMixHeadroom);
    for (std::size_t i = 0; i < count; ++i) me.postMix_[i] = pcm[i] * makeUp;
    const int channels = std::max(me.channels_, 1);
    me.limiter_.Process(me.postMix_.data(), count / channels, channels);
    for (std::size_t i = 0; i < count; ++i)
        pcm[i] = static_cast<Sint16>(std::lround(std::clamp(me.postMix_[i], -1.0f, 1.0f) * 32767.0f));
}

SdlAudioBackend::~SdlAudioBackend() {
    if (open_) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [id, clip] : clips_) FreeClip(clip);
        Mix_CloseAudio();
    }
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::SetEffectChannels(int count) {
    effectChannels_ = std::max(count, 0);
    if (!open_) return;
    Mix_AllocateChannels(kMusicVoices + effectChannels_);
    Mix_ReserveChannels(kMusicVoices);
}

void SdlAudioBackend::LoadClip(AudioClipId id, const AudioClip& clip) {
    UnloadClip(id);
    clips_[id].source = &clip;  // chunks are made when first played
}

void SdlAudioBackend::FreeClip(Clip& clip) {
    if (open_) {
        // Halt whatever still plays one of the chunks before the memory goes.
        const int all = Mix_AllocateChannels(-1);
        for (auto& [pitch, chunk] : clip.byPitch)
            for (int ch = 0; ch < all; ++ch)
                if (Mix_GetChunk(ch) == chunk.chunk) Mix_HaltChannel(ch);
    }
    for (auto& [pitch, chunk] : clip.byPitch) Mix_FreeChunk(chunk.chunk);  // QuickLoad: frees the header only
    clip.byPitch.clear();
}

void SdlAudioBackend::UnloadClip(AudioClipId id) {
    auto it = clips_.find(id);
    if (it == clips_.end()) return;
    FreeClip(it->second);
    clips_.erase(it);
}

int SdlAudioBackend::chunkCount() const {
    int n = 0;
    for (const auto& [id, clip] : clips_) n += static_cast<int>(clip.byPitch.size());
    return n;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(AudioClipId id, float pitch) {
    auto it = clips_.find(id);
    if (!open_ || it == clips_.end()) return nullptr;
    Clip& clip = it->second;
    const int step = std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 1, 1000);
    if (auto c = clip.byPitch.find(step); c != clip.byPitch.end()) return c->second.chunk;

    // Played faster is higher: read the samples as if they were recorded at a higher rate.
    const AudioClip& src = *clip.source;
    const int sourceRate = std::max(1, static_cast<int>(std::lround(src.sampleRate * (step / 100.0))));
    if (format_ == AUDIO_S16SYS && channels_ >= 1 && !src.samples.empty()) {
        // Our own linear resampling: SDL's converter takes a sizeable fraction of a second over
        // a minute of music, and this runs on the main thread when a sound first plays.
        const double ratio = static_cast<double>(sourceRate) / frequency_;  // clip samples per frame
        const std::size_t n = src.samples.size();
        const auto frames = static_cast<std::size_t>(static_cast<double>(n - 1) / ratio) + 1;
        Chunk chunk;
        chunk.data.resize(frames * channels_ * sizeof(Sint16));
        auto* out = reinterpret_cast<Sint16*>(chunk.data.data());
        double pos = 0.0;
        for (std::size_t f = 0; f < frames; ++f, pos += ratio) {
            const auto at = static_cast<std::size_t>(pos);
            const float frac = static_cast<float>(pos - static_cast<double>(at));
            const float a = src.samples[at], b = src.samples[std::min(at + 1, n - 1)];
            const auto v = static_cast<Sint16>(std::lround(a + (b - a) * frac));
            for (int c = 0; c < channels_; ++c) *out++ = v;
        }
        chunk.chunk = Mix_QuickLoad_RAW(chunk.data.data(), static_cast<Uint32>(chunk.data.size()));
        if (!chunk.chunk) {
            Log::Warn("audio: clip \"{}\" could not become a mixer chunk: {}", src.name, Mix_GetError());
            return nullptr;
        }
        return clip.byPitch.emplace(step, std::move(chunk)).first->second.chunk;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sourceRate, format_, static_cast<Uint8>(channels_),
                          frequency_) < 0) {
        Log::Warn("audio: clip \"{}\" cannot be converted for the device: {}", src.name, SDL_GetError());
        return nullptr;
    }
    Chunk chunk;
    const std::size_t bytes = src.samples.size() * sizeof(std::int16_t);
    chunk.data.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(chunk.data.data(), src.samples.data(), bytes);
    std::size_t length = bytes;
    if (cvt.needed) {
        cvt.buf = chunk.data.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Warn("audio: clip \"{}\" cannot be converted for the device: {}", src.name, SDL_GetError());
            return nullptr;
        }
        length = static_cast<std::size_t>(cvt.len_cvt);
    }
    const std::size_t frame = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format_) / 8 * channels_);
    length -= length % std::max<std::size_t>(frame, 1);
    chunk.data.resize(length);
    chunk.chunk = Mix_QuickLoad_RAW(chunk.data.data(), static_cast<Uint32>(length));
    if (!chunk.chunk) {
        Log::Warn("audio: clip \"{}\" could not become a mixer chunk: {}", src.name, Mix_GetError());
        return nullptr;
    }
    // The vector's buffer does not move when the Chunk is moved into the map.
    return clip.byPitch.emplace(step, std::move(chunk)).first->second.chunk;
}

void SdlAudioBackend::PlayEffect(int channel, AudioClipId clip, float gain, float pitch) {
    if (!ValidEffect(channel)) return;
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return;
    const int ch = kMusicVoices + channel;
    Mix_Volume(ch, EffectVolume(gain));
    if (Mix_PlayChannel(ch, chunk, 0) < 0) Log::Debug("audio: effect not played: {}", Mix_GetError());
}

void SdlAudioBackend::SetEffectGain(int channel, float gain) {
    if (ValidEffect(channel)) Mix_Volume(kMusicVoices + channel, EffectVolume(gain));
}

void SdlAudioBackend::StopEffect(int channel) {
    if (ValidEffect(channel)) Mix_HaltChannel(kMusicVoices + channel);
}

void SdlAudioBackend::PlayMusic(int voice, AudioClipId clip, float gain, bool loop, float fadeInSeconds) {
    if (!ValidVoice(voice)) return;
    Mix_Chunk* chunk = ChunkFor(clip, 1.0f);
    if (!chunk) return;
    pendingGain_[voice] = -1;
    // The mixer's fade rises to the channel's volume as it is when the fade starts.
    Mix_Volume(voice, MixVolume(gain));
    const int loops = loop ? -1 : 0;
    const int ms = Millis(fadeInSeconds);
    const int result =
        ms > 0 ? Mix_FadeInChannel(voice, chunk, loops, ms) : Mix_PlayChannel(voice, chunk, loops);
    if (result < 0) Log::Warn("audio: music could not start: {}", Mix_GetError());
}

void SdlAudioBackend::FadeOutMusic(int voice, float seconds) {
    if (!ValidVoice(voice)) return;
    pendingGain_[voice] = -1;
    const int ms = Millis(seconds);
    if (ms > 0)
        Mix_FadeOutChannel(voice, ms);
    else
        Mix_HaltChannel(voice);
}

void SdlAudioBackend::SetMusicGain(int voice, float gain) {
    if (!ValidVoice(voice)) return;
    switch (Mix_FadingChannel(voice)) {
        case MIX_FADING_IN:
            pendingGain_[voice] = gain;
            break;  // the fade would overwrite it
        case MIX_FADING_OUT:
            break;  // on its way out anyway
        default:
            Mix_Volume(voice, MixVolume(gain));
            break;
    }
}

void SdlAudioBackend::PauseMusic(int voice, bool paused) {
    if (!ValidVoice(voice)) return;
    if (paused)
        Mix_Pause(voice);
    else
        Mix_Resume(voice);
}

void SdlAudioBackend::StopMusic(int voice) {
    if (!ValidVoice(voice)) return;
    pendingGain_[voice] = -1;
    Mix_HaltChannel(voice);
}

void SdlAudioBackend::Update() {
    if (!open_) return;
    for (int v = 0; v < kMusicVoices; ++v)
        if (pendingGain_[v] >= 0 && Mix_FadingChannel(v) != MIX_FADING_IN) {
            Mix_Volume(v, MixVolume(pendingGain_[v]));
            pendingGain_[v] = -1;
        }
}

}  // namespace engine
