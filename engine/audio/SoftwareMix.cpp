/*
 * Keeps one Playing state per effect channel and music voice and renders them into mono floats.
 * Commands only edit these states; Mix or Skip then moves them through time, and both clear a
 * voice whose clip or fade out has ended. Mix sums effects and music into separate buses, lowers
 * the music by the duck gain, adds the two and limits the result. The duck gain, the limiter and
 * each voice's gliding gain carry over from one Mix to the next, so consecutive stretches should
 * follow on in time.
 */
#include "engine/audio/SoftwareMix.h"

#include <algorithm>
#include <cmath>

namespace engine {

SoftwareMix::SoftwareMix(int sampleRate) { SetRate(sampleRate); }

void SoftwareMix::SetRate(int sampleRate) {
    // At least 1, since the mixing code divides by it. Voices play on undisturbed: their positions
    // count clip samples, not output frames.
    rate_ = std::max(sampleRate, 1);
    limiter_ = SoftLimiter(rate_);
    duck_ = 1.0f;
}

void SoftwareMix::SetEffectChannels(int count) {
    effects_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void SoftwareMix::Forget(const AudioClip* clip) {
    for (Playing& p : effects_)
        if (p.clip == clip) p = Playing{};
    for (Playing& p : music_)
        if (p.clip == clip) p = Playing{};
}

SoftwareMix::Playing* SoftwareMix::Effect(int channel) {
    return channel >= 0 && channel < static_cast<int>(effects_.size())
               ? &effects_[static_cast<std::size_t>(channel)]
               : nullptr;
}

SoftwareMix::Playing* SoftwareMix::Music(int voice) {
    return voice == 0 || voice == 1 ? &music_[voice] : nullptr;
}

void SoftwareMix::PlayEffect(int channel, const AudioClip* clip, float gain, float pitch) {
    Playing* p = Effect(channel);
    if (!p) return;
    *p = Playing{};
    // The channel is already cleared here, so a null or empty clip silences it. Empty clips must
    // not be stored: MixInto reads a sample before it checks the length.
    if (!clip || clip->samples.empty()) return;
    p->clip = clip;
    p->pitch = pitch;
    p->gain = gain;
}

void SoftwareMix::SetEffectGain(int channel, float gain) {
    if (Playing* p = Effect(channel)) p->gain = gain;
}

void SoftwareMix::StopEffect(int channel) {
    if (Playing* p = Effect(channel)) *p = Playing{};
}

void SoftwareMix::PlayMusic(int voice, const AudioClip* clip, float gain, bool loop, float fadeInSeconds,
                            double now) {
    Playing* p = Music(voice);
    if (!p) return;
    *p = Playing{};
    if (!clip || clip->samples.empty()) return;
    p->clip = clip;
    p->gain = gain;
    p->loop = loop;
    // Without a fade in, the defaults (0 seconds, level 1) make FadeLevel return full level at
    // once.
    if (fadeInSeconds > 0.0f) {
        p->fadeStart = now;
        p->fadeSeconds = fadeInSeconds;
        p->fadeFrom = 0.0f;
    }
}

void SoftwareMix::FadeOutMusic(int voice, float seconds, double now) {
    Playing* p = Music(voice);
    if (!p) return;
    if (seconds <= 0.0f) {
        *p = Playing{};
        return;
    }
    // Read before the fade fields are overwritten, so the sound leaves from its present level: 1 s
    // into a 2 s fade in, it falls from 0.5 rather than jumping to 1.
    p->fadeFrom = p->FadeLevel(now);
    p->fadeTo = 0.0f;
    p->fadeStart = now;
    p->fadeSeconds = seconds;
    p->stopAtFadeEnd = true;
}

void SoftwareMix::SetMusicGain(int voice, float gain) {
    if (Playing* p = Music(voice); p && !p->stopAtFadeEnd) p->gain = gain;  // on its way out anyway
}

void SoftwareMix::PauseMusic(int voice, bool paused, float fadeSeconds, double now) {
    Playing* p = Music(voice);
    if (!p || !p->clip || p->stopAtFadeEnd) return;
    // Starting from the present level keeps a reversal smooth: resuming 0.25 s into a 1 s pause
    // fade rises from 0.75.
    const float level = p->paused ? 0.0f : p->FadeLevel(now);
    // A pause without a fade holds at once; with one, the voice plays on until Advance or MixInto
    // reaches the fade's end.
    p->paused = paused && fadeSeconds <= 0.0f;
    p->pauseAtFadeEnd = paused && fadeSeconds > 0.0f;
    p->fadeFrom = level;
    p->fadeTo = paused ? 0.0f : 1.0f;
    p->fadeStart = now;
    p->fadeSeconds = std::max(fadeSeconds, 0.0f);
    if (p->paused) p->fadeSeconds = 0.0f;  // held silent until it resumes
}

void SoftwareMix::Playing::HoldAtFadeEnd() {
    paused = true;
    pauseAtFadeEnd = false;
    // With no fade time left, FadeLevel returns fadeTo, which is silence.
    fadeSeconds = 0.0f;
    fadeTo = 0.0f;
}

void SoftwareMix::StopMusic(int voice) {
    if (Playing* p = Music(voice)) *p = Playing{};
}

float SoftwareMix::Playing::FadeLevel(double now) const {
    // Covers the steady state and avoids dividing by zero.
    if (fadeSeconds <= 0.0f) return fadeTo;
    const float t = static_cast<float>(std::clamp((now - fadeStart) / fadeSeconds, 0.0, 1.0));
    return fadeFrom + (fadeTo - fadeFrom) * t;
}

void SoftwareMix::Advance(Playing& p, double from, double seconds) {
    if (!p.clip || p.paused) return;
    if (p.stopAtFadeEnd && from + seconds >= p.fadeStart + p.fadeSeconds) {
        p = Playing{};
        return;
    }
    if (p.pauseAtFadeEnd && from + seconds >= p.fadeStart + p.fadeSeconds) {
        // Moves on just to the fade's end, so a resume picks up where the sound fell silent: from
        // 9.8 with the fade ending at 10, a 1 s skip advances 0.2 s. This must precede
        // HoldAtFadeEnd, which clears fadeSeconds.
        seconds = std::max(0.0, p.fadeStart + p.fadeSeconds - from);
        p.HoldAtFadeEnd();
    }
    const double length = static_cast<double>(p.clip->samples.size());
    p.position += seconds * p.clip->sampleRate * p.pitch;
    if (p.position < length) return;
    // A skip may span several rounds: position 2500 in a loop of 1000 samples becomes 500.
    if (p.loop)
        p.position = std::fmod(p.position, length);
    else
        p = Playing{};
}

void SoftwareMix::Skip(double from, double seconds) {
    for (Playing& p : effects_) Advance(p, from, seconds);
    for (Playing& p : music_) Advance(p, from, seconds);
}

void SoftwareMix::MixInto(Playing& p, float extraGain, double from, std::size_t frames,
                          std::vector<float>& out) {
    if (!p.clip || p.paused) return;
    const std::vector<std::int16_t>& pcm = p.clip->samples;
    const std::size_t length = pcm.size();
    // Clip samples per output frame: a 22050 Hz clip at pitch 1 mixed at 44100 Hz steps by 0.5.
    const double step = static_cast<double>(p.clip->sampleRate) * p.pitch / rate_;
    const double dt = 1.0 / rate_;
    const bool fades = p.fadeSeconds > 0.0f;
    const float scale = extraGain / 32768.0f;
    // The largest gain change per frame: 1/441 at 44100 Hz, so a change of 0.5 takes about 5 ms.
    const float glide = 1.0f / (kGlideSeconds * static_cast<float>(rate_));
    // A voice's first mix starts at its gain directly, as gliding up from nothing would soften the
    // attack.
    if (p.heard < 0.0f) p.heard = p.gain;
    float fade = p.FadeLevel(from);
    for (std::size_t i = 0; i < frames; ++i) {
        if (fades) {
            const double t = from + static_cast<double>(i) * dt;
            if ((p.stopAtFadeEnd || p.pauseAtFadeEnd) && t >= p.fadeStart + p.fadeSeconds) {
                if (p.stopAtFadeEnd)
                    p = Playing{};
                else
                    p.HoldAtFadeEnd();
                // The rest of `out` keeps what other voices added there.
                return;
            }
            fade = p.FadeLevel(t);
        }
        if (p.heard != p.gain) p.heard += std::clamp(p.gain - p.heard, -glide, glide);
        // Linear interpolation between the two clip samples around the position.
        const std::size_t at = static_cast<std::size_t>(p.position);
        const float frac = static_cast<float>(p.position - static_cast<double>(at));
        // Past the last sample a loop blends into its first, while a one-shot blends towards 0.
        const std::size_t next = at + 1 < length ? at + 1 : (p.loop ? 0 : at);
        const float a = pcm[at], b = next == at && !p.loop ? 0.0f : pcm[next];
        out[i] += (a + (b - a) * frac) * p.heard * scale * fade;
        p.position += step;
        if (p.position >= static_cast<double>(length)) {
            if (!p.loop) {
                p = Playing{};
                return;
            }
            p.position -= static_cast<double>(length);
            // Needed when one step is longer than the whole clip, where a single subtraction is
            // not enough to keep the index in range.
            if (p.position >= static_cast<double>(length))
                p.position = std::fmod(p.position, static_cast<double>(length));
        }
    }
}

// The deepest duck wins; several do not multiply. A clip with musicDuck 0.4 at gain 0.25 asks for
// half its depth of 0.6, giving 0.7.
float SoftwareMix::DuckTarget() const {
    float target = 1.0f;
    for (const Playing& p : effects_) {
        if (!p.clip || p.clip->musicDuck >= 1.0f) continue;
        // As deep as the clip asks from a gain of kDuckFullGain up, shallower below it.
        const float depth =
            (1.0f - std::max(p.clip->musicDuck, 0.0f)) * std::min(1.0f, p.gain / kDuckFullGain);
        target = std::min(target, 1.0f - depth);
    }
    return target;
}

void SoftwareMix::Mix(double from, std::size_t frames, std::vector<float>& out, MixBuses* buses) {
    out.assign(frames, 0.0f);
    musicBus_.assign(frames, 0.0f);
    // The duck follows the effects that play as the stretch starts: commands come between stretches.
    const float target = DuckTarget();
    // MixInto clears effects that finish within the stretch, so the duck target has to be taken
    // before this loop.
    for (Playing& p : effects_) MixInto(p, kEffectHeadroom, from, frames, out);
    for (Playing& p : music_) MixInto(p, 1.0f, from, frames, musicBus_);
    // Per-frame shares of the remaining distance: after one time constant about 63% of the way to
    // the target is covered.
    const float down = 1.0f - std::exp(-1.0f / (kDuckAttackSeconds * static_cast<float>(rate_)));
    const float up = 1.0f - std::exp(-1.0f / (kDuckReleaseSeconds * static_cast<float>(rate_)));
    for (std::size_t i = 0; i < frames; ++i) {
        duck_ += (target - duck_) * (target < duck_ ? down : up);
        musicBus_[i] *= duck_;
    }
    // Copied while `out` still holds the effects alone, before the music is added and the limiter
    // runs.
    if (buses) {
        buses->effects.assign(out.begin(), out.end());
        buses->music.assign(musicBus_.begin(), musicBus_.end());
    }
    for (std::size_t i = 0; i < frames; ++i) out[i] += musicBus_[i];
    limiter_.Process(out.data(), frames, 1);
}

// Clamping first keeps the value within 16 bits; the scale is symmetric, so -1 becomes -32767.
std::int16_t SoftwareMix::ToPcm16(float sample) {
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace engine
