#include "engine/audio/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace engine {

namespace {
const HeadlessAudioBackend::Slot kEmpty{};

void PutU32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
    out.write(b, 4);
}
void PutU16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
    out.write(b, 2);
}
}  // namespace

void HeadlessAudioBackend::Record(AudioRecord record) {
    if (records_.capacity() < kMaxRecords) records_.reserve(kMaxRecords);
    if (records_.size() >= kMaxRecords)
        records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
    records_.push_back(std::move(record));
}

int HeadlessAudioBackend::CountPlays(const std::string& clip) const {
    int n = 0;
    for (const AudioRecord& r : records_) n += r.clip == clip;
    return n;
}

const HeadlessAudioBackend::Slot& HeadlessAudioBackend::effect(int channel) const {
    return channel >= 0 && channel < effectChannels() ? effects_[channel] : kEmpty;
}

const HeadlessAudioBackend::Slot& HeadlessAudioBackend::music(int voice) const {
    return voice == 0 || voice == 1 ? music_[voice] : kEmpty;
}

HeadlessAudioBackend::Slot* HeadlessAudioBackend::EffectSlot(int channel) {
    if (channel >= 0 && channel < effectChannels()) return &effects_[channel];
    Log::Error("headless audio: effect channel {} does not exist", channel);
    return nullptr;
}

HeadlessAudioBackend::Slot* HeadlessAudioBackend::MusicSlot(int voice) {
    if (voice == 0 || voice == 1) return &music_[voice];
    Log::Error("headless audio: music voice {} does not exist", voice);
    return nullptr;
}

void HeadlessAudioBackend::SetEffectChannels(int count) {
    CatchUp();
    effects_.resize(count > 0 ? count : 0);
    playingEffects_.resize(effects_.size());
}

void HeadlessAudioBackend::LoadClip(AudioClipId id, const AudioClip& clip) {
    names_[id] = clip.name;
    clips_[id] = &clip;
}

void HeadlessAudioBackend::UnloadClip(AudioClipId id) {
    CatchUp();
    if (auto c = clips_.find(id); c != clips_.end()) {
        for (Playing& p : playingEffects_)
            if (p.clip == c->second) p = Playing{};
        for (Playing& p : playingMusic_)
            if (p.clip == c->second) p = Playing{};
        clips_.erase(c);
    }
    auto it = names_.find(id);
    if (it == names_.end()) return;
    for (Slot& s : effects_)
        if (s.clip == it->second) s = Slot{};
    for (Slot& s : music_)
        if (s.clip == it->second) s = Slot{};
    names_.erase(it);
}

void HeadlessAudioBackend::PlayEffect(int channel, AudioClipId clip, float gain, float pitch) {
    CatchUp();
    Slot* s = EffectSlot(channel);
    auto name = names_.find(clip);
    if (!s || name == names_.end()) return;
    *s = Slot{name->second, gain, false, false};
    Record(
        {AudioRecordKind::Effect, name->second, gain, pitch, Time::unscaledTime, channel, 0.0f, false});
    Playing p;
    p.clip = clips_[clip];
    p.pitch = pitch;
    p.gain = gain;
    playingEffects_[channel] = p;
}

void HeadlessAudioBackend::SetEffectGain(int channel, float gain) {
    CatchUp();
    if (Slot* s = EffectSlot(channel)) {
        s->gain = gain;
        playingEffects_[channel].gain = gain;
    }
}

void HeadlessAudioBackend::StopEffect(int channel) {
    CatchUp();
    if (Slot* s = EffectSlot(channel)) {
        *s = Slot{};
        playingEffects_[channel] = Playing{};
    }
}

void HeadlessAudioBackend::PlayMusic(int voice, AudioClipId clip, float gain, bool loop,
                                     float fadeInSeconds) {
    CatchUp();
    Slot* s = MusicSlot(voice);
    auto name = names_.find(clip);
    if (!s || name == names_.end()) return;
    *s = Slot{name->second, gain, false, false};
    Record(
        {AudioRecordKind::Music, name->second, gain, 1.0f, Time::unscaledTime, voice, fadeInSeconds, loop});
    Playing p;
    p.clip = clips_[clip];
    p.gain = gain;
    p.loop = loop;
    if (fadeInSeconds > 0.0f) {
        p.fadeStart = Time::unscaledTime;
        p.fadeSeconds = fadeInSeconds;
        p.fadeFrom = 0.0f;
    }
    playingMusic_[voice] = p;
}

void HeadlessAudioBackend::FadeOutMusic(int voice, float seconds) {
    CatchUp();
    Slot* s = MusicSlot(voice);
    if (!s) return;
    Playing& p = playingMusic_[voice];
    if (seconds <= 0.0f) {
        *s = Slot{};
        p = Playing{};
        return;
    }
    s->fadingOut = true;
    const double now = Time::unscaledTime;
    p.fadeFrom = p.FadeLevel(now);
    p.fadeTo = 0.0f;
    p.fadeStart = now;
    p.fadeSeconds = seconds;
    p.stopAtFadeEnd = true;
}

void HeadlessAudioBackend::SetMusicGain(int voice, float gain) {
    CatchUp();
    if (Slot* s = MusicSlot(voice)) {
        s->gain = gain;
        if (!playingMusic_[voice].stopAtFadeEnd) playingMusic_[voice].gain = gain;  // on its way out anyway
    }
}

void HeadlessAudioBackend::PauseMusic(int voice, bool paused) {
    CatchUp();
    if (Slot* s = MusicSlot(voice); s && !s->clip.empty()) {
        s->paused = paused;
        playingMusic_[voice].paused = paused;
    }
}

void HeadlessAudioBackend::StopMusic(int voice) {
    CatchUp();
    if (Slot* s = MusicSlot(voice)) {
        *s = Slot{};
        playingMusic_[voice] = Playing{};
    }
}

void HeadlessAudioBackend::Update() { CatchUp(); }

// ---- the software mix ----

float HeadlessAudioBackend::Playing::FadeLevel(double now) const {
    if (fadeSeconds <= 0.0f) return fadeTo;
    const float t = static_cast<float>(std::clamp((now - fadeStart) / fadeSeconds, 0.0, 1.0));
    return fadeFrom + (fadeTo - fadeFrom) * t;
}

void HeadlessAudioBackend::Advance(Playing& p, double seconds) {
    if (!p.clip || p.paused) return;
    if (p.stopAtFadeEnd && clock_ + seconds >= p.fadeStart + p.fadeSeconds) {
        p = Playing{};
        return;
    }
    const double length = static_cast<double>(p.clip->samples.size());
    p.position += seconds * p.clip->sampleRate * p.pitch;
    if (p.position < length) return;
    if (p.loop)
        p.position = std::fmod(p.position, length);
    else
        p = Playing{};
}

void HeadlessAudioBackend::MixInto(Playing& p, float extraGain, double from, std::size_t frames,
                                   std::vector<float>& out) {
    if (!p.clip || p.paused) return;
    const std::vector<std::int16_t>& pcm = p.clip->samples;
    const std::size_t length = pcm.size();
    const double step = static_cast<double>(p.clip->sampleRate) * p.pitch / recordRate_;
    const double dt = 1.0 / recordRate_;
    const bool fades = p.fadeSeconds > 0.0f;
    const float steady = p.gain * extraGain / 32768.0f;
    float level = steady * p.FadeLevel(from);
    for (std::size_t i = 0; i < frames; ++i) {
        if (fades) {
            const double t = from + static_cast<double>(i) * dt;
            if (p.stopAtFadeEnd && t >= p.fadeStart + p.fadeSeconds) {
                p = Playing{};
                return;
            }
            level = steady * p.FadeLevel(t);
        }
        // Linear interpolation between the two clip samples around the position.
        const std::size_t at = static_cast<std::size_t>(p.position);
        const float frac = static_cast<float>(p.position - static_cast<double>(at));
        const std::size_t next = at + 1 < length ? at + 1 : (p.loop ? 0 : at);
        const float a = pcm[at], b = next == at && !p.loop ? 0.0f : pcm[next];
        out[i] += (a + (b - a) * frac) * level;
        p.position += step;
        if (p.position >= static_cast<double>(length)) {
            if (!p.loop) {
                p = Playing{};
                return;
            }
            p.position -= static_cast<double>(length);
            if (p.position >= static_cast<double>(length))
                p.position = std::fmod(p.position, static_cast<double>(length));
        }
    }
}

void HeadlessAudioBackend::CatchUp() {
    const double now = Time::unscaledTime;
    if (now < clock_) {  // a new world started its clock again: carry on from there
        clock_ = now;
        recordStart_ = now - static_cast<double>(recorded_.size()) / recordRate_;
        return;
    }
    if (now == clock_) return;
    if (!recording_) {
        for (Playing& p : playingEffects_) Advance(p, now - clock_);
        for (Playing& p : playingMusic_) Advance(p, now - clock_);
        clock_ = now;
        return;
    }
    const auto target =
        static_cast<std::size_t>(std::max(0LL, std::llround((now - recordStart_) * recordRate_)));
    if (target > recorded_.size()) {
        const std::size_t frames = target - recorded_.size();
        const double from = recordStart_ + static_cast<double>(recorded_.size()) / recordRate_;
        scratch_.assign(frames, 0.0f);
        for (Playing& p : playingEffects_) MixInto(p, kEffectHeadroom, from, frames, scratch_);
        for (Playing& p : playingMusic_) MixInto(p, 1.0f, from, frames, scratch_);
        limiter_.Process(scratch_.data(), frames, 1);
        recorded_.reserve(recorded_.size() + frames);
        for (float x : scratch_)
            recorded_.push_back(
                static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)));
    }
    clock_ = now;
}

bool HeadlessAudioBackend::StartRecording(int sampleRate) {
    if (sampleRate < 8000 || sampleRate > 192000) {
        Log::Error("headless audio: cannot record at {} Hz; 8000..192000 are possible", sampleRate);
        return false;
    }
    CatchUp();
    recording_ = true;
    recordRate_ = sampleRate;
    recordStart_ = Time::unscaledTime;
    recorded_.clear();
    limiter_ = SoftLimiter(sampleRate);
    return true;
}

void HeadlessAudioBackend::StopRecording() {
    CatchUp();
    recording_ = false;
}

bool HeadlessAudioBackend::SaveWav(const std::string& path, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    CatchUp();
    if (recorded_.empty()) return fail("nothing was recorded (start a recording and let time pass first)");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot open '" + path + "' for writing");
    const auto dataBytes = static_cast<std::uint32_t>(recorded_.size() * sizeof(std::int16_t));
    out.write("RIFF", 4);
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<std::uint32_t>(recordRate_));
    PutU32(out, static_cast<std::uint32_t>(recordRate_) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (std::int16_t s : recorded_) PutU16(out, static_cast<std::uint16_t>(s));
    out.flush();
    if (!out) return fail("writing '" + path + "' failed");
    return true;
}

}  // namespace engine
