/*
 * Synthesizes short sounds from recipes: each voice is an oscillator or noise source run through a
 * low-pass filter and an envelope, then added into a shared float buffer that is scaled, clipped
 * and turned into 16-bit samples. Recipes come from Tone, NoiseBurst or FromJson. Validate guards
 * both FromJson and Render, and the inner helpers rely on its ranges instead of checking again.
 * The same recipe always starts from the same noise seeds.
 */
#include "engine/SoundSynth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Audio.h"

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

bool Finite(float v) { return std::isfinite(v); }

// The envelope's gain at `t` seconds into a voice of `length` seconds.
float EnvelopeAt(const SynthEnvelope& e, float t, float length) {
    // Times of 0.1, 0.1 and 0.2 add up to 0.4; in a voice of 0.2 seconds k is 0.5 and they become
    // 0.05, 0.05 and 0.1.
    float a = e.attack, d = e.decay, r = e.release;
    const float total = a + d + r;
    if (total > length && total > 0.0f) {  // shorten in proportion to fit
        const float k = length / total;
        a *= k;
        d *= k;
        r *= k;
    }
    // With a zero attack or decay these tests cannot pass, so neither division meets a zero.
    if (t < a) return t / a;
    if (t < a + d) return 1.0f + (e.sustain - 1.0f) * ((t - a) / d);
    const float releaseStart = length - r;
    if (t < releaseStart) return e.sustain;
    if (r <= 0.0f) return 0.0f;
    // Release from whatever level the voice had reached, so a short voice does not jump.
    float level = e.sustain;
    if (releaseStart < a)
        level = releaseStart / a;
    else if (releaseStart < a + d)
        level = 1.0f + (e.sustain - 1.0f) * ((releaseStart - a) / d);
    // A straight line down to 0 at the end of the voice: from level 0.5 with a release of 0.2, the
    // gain 0.1 seconds before the end is 0.25.
    return level * std::max(0.0f, (length - t) / r);
}

// Small, fast and the same on every platform.
struct Xorshift {
    std::uint32_t s;
    // A state of 0 would stay 0 through every shift and xor, giving a constant instead of noise,
    // so seed 0 is replaced.
    explicit Xorshift(std::uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    float Next() {  // -1 .. 1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Maps the 32-bit state onto the range: 2147483648 gives 0.
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// Adds one voice to `mix` without clearing it, so voices may overlap. Needs a validated recipe: a
// frequency of 0 would break the glide's division.
void RenderVoice(const SynthVoice& v, int rate, std::uint32_t seed, std::vector<float>& mix) {
    const int first = static_cast<int>(std::lround(v.start * rate));
    const int count = static_cast<int>(std::lround(v.duration * rate));
    const double f0 = v.frequency;
    // An end frequency of 0 means no glide.
    const double f1 = v.endFrequency > 0.0f ? v.endFrequency : v.frequency;
    Xorshift noise(seed);
    double phase = 0.0;
    float held = noise.Next();
    // One-pole low-pass: y += k (x - y).
    const float k = v.lowPassHz > 0.0f ? static_cast<float>(1.0 - std::exp(-kTwoPi * v.lowPassHz / rate)) : 1.0f;
    float filtered = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Runs from 0 at the first sample to exactly 1 at the last; a voice of one sample would
        // divide by zero, so it stays at 0.
        const double along = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
        // Glides by equal ratios, which the ear hears as even steps in pitch: from 200 to 800 Hz
        // the halfway point is 400, not 500.
        double f = f0 * std::pow(f1 / f0, along);
        // Dividing by 12 turns semitones into octaves, so a depth of 12 swings between half and
        // double the frequency.
        if (v.vibratoHz > 0.0f && v.vibratoSemitones != 0.0f)
            f *= std::pow(2.0, v.vibratoSemitones * std::sin(kTwoPi * v.vibratoHz * t) / 12.0);
        float x = 0.0f;
        // The phase counts cycles from 0 to 1, not radians. A duty of 0.25 holds the square wave
        // high for a quarter of each cycle; the triangle climbs from -1 to 1 at phase 0.5 and
        // falls back.
        switch (v.wave) {
            case Waveform::Sine: x = static_cast<float>(std::sin(kTwoPi * phase)); break;
            case Waveform::Square: x = phase < v.duty ? 1.0f : -1.0f; break;
            case Waveform::Triangle: x = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase); break;
            case Waveform::Saw: x = static_cast<float>(2.0 * phase - 1.0); break;
            case Waveform::Noise: x = held; break;
        }
        // Adding up the phase, rather than computing it from the time, keeps the wave continuous
        // while glide and vibrato change the frequency.
        phase += f / rate;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            // Noise draws a new value once per cycle: at a quarter of the sample rate each value
            // lasts four samples, and at the full rate just one.
            if (v.wave == Waveform::Noise) held = noise.Next();
        }
        filtered += k * (x - filtered);
        const std::size_t at = static_cast<std::size_t>(first + i);
        // Start and duration are rounded separately and can overshoot the buffer: 1.5 samples each
        // round to 2 + 2 = 4, while the whole sound has 3. The extra sample is dropped.
        if (at < mix.size()) mix[at] += filtered * v.volume * EnvelopeAt(v.envelope, t, v.duration);
    }
}

// FromJson matches against these names, so changing one changes the data format.
std::string WaveName(Waveform w) {
    switch (w) {
        case Waveform::Sine: return "sine";
        case Waveform::Square: return "square";
        case Waveform::Triangle: return "triangle";
        case Waveform::Saw: return "saw";
        case Waveform::Noise: return "noise";
    }
    return "?";
}

}  // namespace

// Returns the first fault found, or an empty string. FromJson takes the message apart, so each
// must begin with the key, after "voices[i]." for a voice, followed by a space.
std::string SoundSynth::Validate(const SoundRecipe& r) {
    if (r.sampleRate < 8000 || r.sampleRate > 96000)
        return fmt::format("sampleRate {} must lie in 8000..96000", r.sampleRate);
    // NaN fails every comparison and would slip through the range tests alone, hence the check for
    // finite values first.
    if (!Finite(r.gain) || r.gain < 0.0f || r.gain > 4.0f) return fmt::format("gain {} must lie in 0..4", r.gain);
    if (r.voices.empty()) return "voices must hold at least one voice";
    const float nyquist = r.sampleRate * 0.5f;
    for (std::size_t i = 0; i < r.voices.size(); ++i) {
        const SynthVoice& v = r.voices[i];
        const std::string at = fmt::format("voices[{}].", i);
        // A tone may go up to half the sample rate, 22050 Hz at 44100. Noise may go up to the full
        // rate, where it already changes on every sample.
        const float maxFrequency = v.wave == Waveform::Noise ? static_cast<float>(r.sampleRate) : nyquist;
        if (static_cast<int>(v.wave) < 0 || static_cast<int>(v.wave) > static_cast<int>(Waveform::Noise))
            return at + "wave is not a known waveform";
        if (!Finite(v.start) || v.start < 0.0f) return at + fmt::format("start {} must be 0 or more", v.start);
        if (!Finite(v.duration) || v.duration <= 0.0f) return at + fmt::format("duration {} must be above 0", v.duration);
        // Also bounds the buffer that Render allocates.
        if (v.start + v.duration > kMaxSeconds)
            return at + fmt::format("duration {} ends the sound at {} s, past the longest of {} s", v.duration,
                                    v.start + v.duration, kMaxSeconds);
        if (!Finite(v.frequency) || v.frequency <= 0.0f || v.frequency > maxFrequency)
            return at + fmt::format("frequency {} must lie above 0 and up to {}", v.frequency, maxFrequency);
        if (!Finite(v.endFrequency) || v.endFrequency < 0.0f || v.endFrequency > maxFrequency)
            return at + fmt::format("endFrequency {} must lie in 0..{}", v.endFrequency, maxFrequency);
        if (!Finite(v.volume) || v.volume < 0.0f || v.volume > 4.0f)
            return at + fmt::format("volume {} must lie in 0..4", v.volume);
        if (!Finite(v.duty) || v.duty <= 0.0f || v.duty >= 1.0f)
            return at + fmt::format("duty {} must lie between 0 and 1", v.duty);
        if (!Finite(v.vibratoHz) || v.vibratoHz < 0.0f || v.vibratoHz > 100.0f)
            return at + fmt::format("vibratoHz {} must lie in 0..100", v.vibratoHz);
        if (!Finite(v.vibratoSemitones) || std::fabs(v.vibratoSemitones) > 12.0f)
            return at + fmt::format("vibratoSemitones {} must lie in -12..12", v.vibratoSemitones);
        if (!Finite(v.lowPassHz) || v.lowPassHz < 0.0f || v.lowPassHz > nyquist)
            return at + fmt::format("lowPassHz {} must lie in 0..{}", v.lowPassHz, nyquist);
        const SynthEnvelope& e = v.envelope;
        for (auto [name, value] : {std::pair{"attack", e.attack}, {"decay", e.decay}, {"release", e.release}})
            if (!Finite(value) || value < 0.0f) return at + fmt::format("{} {} must be 0 or more", name, value);
        if (!Finite(e.sustain) || e.sustain < 0.0f || e.sustain > 1.0f)
            return at + fmt::format("sustain {} must lie in 0..1", e.sustain);
    }
    return {};
}

// Throws std::invalid_argument on a faulty recipe, before any buffer is made.
std::vector<std::int16_t> SoundSynth::Render(const SoundRecipe& r) {
    if (std::string fault = Validate(r); !fault.empty()) throw std::invalid_argument("sound recipe: " + fault);
    float end = 0.0f;
    for (const SynthVoice& v : r.voices) end = std::max(end, v.start + v.duration);
    // The latest voice end sets the length. At least one sample is kept, even when a tiny duration
    // rounds to none.
    std::vector<float> mix(static_cast<std::size_t>(std::max(1L, std::lround(end * r.sampleRate))), 0.0f);
    // Each voice gets its own seed, so two noise voices do not simply double each other; the first
    // uses the recipe's seed unchanged.
    for (std::size_t i = 0; i < r.voices.size(); ++i)
        RenderVoice(r.voices[i], r.sampleRate, r.seed + static_cast<std::uint32_t>(i) * 7919u, mix);

    std::vector<std::int16_t> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // Voices can add up past full scale: a sum of 1.6 at gain 1 is clipped to 1 and stored as
        // 32767. The lowest value is -32767, which keeps both sides even.
        const float s = std::clamp(mix[i] * r.gain, -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return out;
}

void SoundSynth::RenderInto(AudioSystem& audio, const std::string& name, const SoundRecipe& recipe) {
    audio.RegisterClip(name, Render(recipe), recipe.sampleRate);
}

// Fields not set here keep their defaults. Nothing is checked until the recipe is rendered.
SoundRecipe SoundSynth::Tone(Waveform wave, float frequency, float seconds, float endFrequency) {
    SoundRecipe r;
    SynthVoice v;
    v.wave = wave;
    v.frequency = frequency;
    v.endFrequency = endFrequency;
    v.duration = seconds;
    r.voices.push_back(v);
    return r;
}

SoundRecipe SoundSynth::NoiseBurst(float seconds, float lowPassHz) {
    SoundRecipe r;
    SynthVoice v;
    v.wave = Waveform::Noise;
    // One new random value per sample. It is taken from the default sample rate, so a caller who
    // changes the rate afterwards must set this again.
    v.frequency = static_cast<float>(r.sampleRate);
    v.duration = seconds;
    v.lowPassHz = lowPassHz;
    // Two of the envelope's times are shares of the burst, 0.3 and 0.6, so long and short bursts
    // keep much the same shape.
    v.envelope = {0.002f, seconds * 0.3f, 0.4f, seconds * 0.6f};
    r.voices.push_back(v);
    return r;
}

// ---- the data form ----

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& path, const std::string& what) {
    throw std::invalid_argument(fmt::format("{}: {}: {}", where, path, what));
}

float Number(const nlohmann::json& j, const std::string& where, const std::string& path) {
    if (!j.is_number()) Fail(where, path, "must be a number");
    return j.get<float>();
}

}  // namespace

// Strict by design of its checks: an unknown key, a wrong type or a missing wave throws, with the
// source and key path in the message. Other voice keys may be left out and keep their defaults.
SoundRecipe SoundSynth::FromJson(const nlohmann::json& data, const std::string& where) {
    if (!data.is_object()) Fail(where, "/", "a sound recipe must be an object");
    SoundRecipe r;
    bool haveVoices = false;
    // Indices of noise voices to fill in after the loop, so the result does not depend on whether
    // the sample rate is read before the voices.
    std::vector<std::size_t> noiseWithoutRate;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string path = "/" + it.key();
        if (it.key() == "sampleRate") {
            // A value written as 44100.0 is refused, since it parses as a floating-point number.
            if (!it->is_number_integer()) Fail(where, path, "must be a whole number");
            r.sampleRate = it->get<int>();
        } else if (it.key() == "gain") {
            r.gain = Number(*it, where, path);
        } else if (it.key() == "seed") {
            if (!it->is_number_unsigned()) Fail(where, path, "must be a whole number of 0 or more");
            r.seed = it->get<std::uint32_t>();
        } else if (it.key() == "voices") {
            if (!it->is_array()) Fail(where, path, "must be a list of voices");
            haveVoices = true;
            for (std::size_t i = 0; i < it->size(); ++i) {
                const nlohmann::json& jv = (*it)[i];
                const std::string vp = fmt::format("/voices/{}", i);
                if (!jv.is_object()) Fail(where, vp, "a voice must be an object");
                SynthVoice v;
                bool haveWave = false;
                for (auto f = jv.begin(); f != jv.end(); ++f) {
                    const std::string& key = f.key();
                    const std::string fp = vp + "/" + key;
                    if (key == "wave") {
                        if (!f->is_string()) Fail(where, fp, "must be a waveform name");
                        const std::string name = f->get<std::string>();
                        bool found = false;
                        for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw,
                                           Waveform::Noise})
                            if (WaveName(w) == name) {
                                v.wave = w;
                                found = true;
                            }
                        if (!found) Fail(where, fp, "\"" + name + "\" is not sine, square, triangle, saw or noise");
                        haveWave = true;
                    } else if (key == "start") v.start = Number(*f, where, fp);
                    else if (key == "duration") v.duration = Number(*f, where, fp);
                    else if (key == "frequency") v.frequency = Number(*f, where, fp);
                    else if (key == "endFrequency") v.endFrequency = Number(*f, where, fp);
                    else if (key == "volume") v.volume = Number(*f, where, fp);
                    else if (key == "duty") v.duty = Number(*f, where, fp);
                    else if (key == "vibratoHz") v.vibratoHz = Number(*f, where, fp);
                    else if (key == "vibratoSemitones") v.vibratoSemitones = Number(*f, where, fp);
                    else if (key == "lowPassHz") v.lowPassHz = Number(*f, where, fp);
                    else if (key == "attack") v.envelope.attack = Number(*f, where, fp);
                    else if (key == "decay") v.envelope.decay = Number(*f, where, fp);
                    else if (key == "sustain") v.envelope.sustain = Number(*f, where, fp);
                    else if (key == "release") v.envelope.release = Number(*f, where, fp);
                    else Fail(where, fp, "is not a key of a voice");
                }
                if (!haveWave) Fail(where, vp + "/wave", "is missing");
                // Taken before the push, so the current size is the index this voice is about to
                // get.
                if (v.wave == Waveform::Noise && !jv.contains("frequency")) noiseWithoutRate.push_back(r.voices.size());
                r.voices.push_back(v);
            }
        } else {
            Fail(where, path, "is not a key of a sound recipe");
        }
    }
    if (!haveVoices) Fail(where, "/voices", "is missing");
    // Noise without a rate draws a new value every sample.
    for (std::size_t i : noiseWithoutRate) r.voices[i].frequency = static_cast<float>(r.sampleRate);
    // Runs after the noise rates are filled in, so it checks the final values. An empty voice list
    // is caught here too.
    if (std::string fault = Validate(r); !fault.empty()) {
        // Validate speaks of voices[i].key; give the same fault as a key path.
        std::string path = "/";
        // The 7 is the length of "voices[". For "voices[2].duty 1.5 must lie between 0 and 1" the
        // path becomes /voices/2/duty and the fault "duty 1.5 must lie between 0 and 1".
        if (fault.rfind("voices[", 0) == 0) {
            const auto close = fault.find("].");
            const auto space = fault.find(' ', close);
            path = "/voices/" + fault.substr(7, close - 7) + "/" + fault.substr(close + 2, space - close - 2);
            fault = fault.substr(close + 2);
        } else {
            // A fault of the recipe itself starts with its key, so "gain 9 must lie in 0..4" gives
            // /gain.
            path = "/" + fault.substr(0, fault.find(' '));
        }
        Fail(where, path, fault);
    }
    return r;
}

}  // namespace engine
