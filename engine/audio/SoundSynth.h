#pragma once
// SoundSynth: makes the game's sounds from short recipes, since the game ships no sound files.
// A recipe is a few voices, each a waveform (sine, square, triangle, saw or noise) with a start
// time, a length, a pitch that can sweep, a volume envelope (attack, decay, sustain, release),
// optional vibrato, a second detuned oscillator, and filters: one-pole low- and high-pass, a
// resonant filter whose cutoff can sweep, and a bank of band-passes for vowel-like formants. The
// voices are mixed into mono 16-bit PCM. Rendering is pure and deterministic (noise comes from
// the recipe's own seed), so the same recipe always gives the same samples. The sound data
// loader calls it once per sound at start-up and registers the result with the `AudioSystem`;
// nothing here runs per frame. `SongSynth` renders its notes and drum hits with the same voices.
//
// A voice's signal path: oscillator (plus its detuned twin) -> formant bank (when it has one,
// the sum of its band-passes replaces the signal) -> resonant filter -> one-pole low-pass ->
// one-pole high-pass -> envelope x volume.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class AudioSystem;

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Volume over a voice's length: up over `attack`, down to `sustain` over `decay`, held, and
// down to silence over `release` at the end. Times in seconds; when they add up to more than
// the voice they are shortened in proportion. `curve` bends the decay and the release: 1 is a
// straight line, 2..4 fall fast first and then slowly, like a struck or plucked sound.
struct SynthEnvelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;  // 0..1 of the voice's volume
    float release = 0.05f;
    int curve = 1;
};

enum class FilterMode { None, LowPass, BandPass, HighPass };

// One band of a formant bank: a band-pass at `hz`, `q` sharp, mixed in at `gain`.
struct SynthFormant {
    float hz = 700.0f;
    float q = 5.0f;
    float gain = 1.0f;
};

struct SynthVoice {
    Waveform wave = Waveform::Sine;
    float start = 0.0f;         // seconds into the sound
    float duration = 0.2f;      // seconds, release included
    float frequency = 440.0f;   // Hz at the start; for noise, how often a new random value is drawn
    float endFrequency = 0.0f;  // Hz at the end of the sweep, reached exponentially; 0 keeps `frequency`
    float sweepSeconds = 0.0f;  // how long the pitch sweep takes (then it holds); 0: the whole voice
    float volume = 1.0f;        // 0..4 before the recipe's gain
    float duty = 0.5f;          // square waves: the fraction of the period spent high
    float detuneCents = 0.0f;   // 0: one oscillator; else a twin this many cents above, mixed in equally
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float vibratoDelay = 0.0f;             // seconds over which the vibrato grows from nothing to full depth
    float lowPassHz = 0.0f;                // one-pole low-pass; 0: none
    float highPassHz = 0.0f;               // one-pole high-pass; 0: none
    FilterMode filter = FilterMode::None;  // the resonant filter
    float filterHz = 1000.0f;              // its cutoff (or centre) at the start
    float filterEndHz = 0.0f;              // its cutoff at the end of its sweep; 0 keeps `filterHz`
    float filterSweepSeconds = 0.0f;       // 0: the sweep takes the whole voice
    float filterQ = 0.707f;                // resonance, 0.5..20
    std::vector<SynthFormant> formants;    // at most kMaxFormants
    SynthEnvelope envelope;
};

// One period of a voice's steady sound with its filters already applied, band-limited to the
// sample rate: a note of that voice can be read from it instead of running the oscillators and
// filters sample by sample (see `SoundSynth::MakeWavetable`). Linear filters on a periodic wave
// give a periodic wave, so only the filters' first few milliseconds, which the attack covers,
// differ. Vibrato reads the table faster and slower.
struct SynthWavetable {
    static constexpr int kSize = 2048;
    std::vector<float> samples;  // kSize + 1 (the first repeated at the end); empty: none
    bool empty() const { return samples.empty(); }
};

struct SoundRecipe {
    int sampleRate = 22050;
    float gain = 0.8f;  // the mix is scaled by this and clipped to full scale
    std::uint32_t seed = 1;
    // How far the music is lowered while the sound plays, in dB, -40..0 (0: not at all).
    float duckMusicDb = 0.0f;
    // The music's gain while it plays (1: left alone).
    float MusicDuck() const;
    std::vector<SynthVoice> voices;
};

class SoundSynth {
public:
    static constexpr float kMaxSeconds = 10.0f;
    static constexpr std::size_t kMaxFormants = 4;

    // The first fault of a recipe, written for a person ("voices[1].duration must be above 0"),
    // or empty when the recipe can be rendered.
    static std::string Validate(const SoundRecipe& recipe);
    // The first fault of one voice at `sampleRate`, or empty; `key` receives the voice's key at
    // fault ("duration", "formants"). Times are not checked against kMaxSeconds here.
    static std::string ValidateVoice(const SynthVoice& voice, int sampleRate, std::string* key = nullptr);

    // Mono PCM at the recipe's sample rate, as long as its last voice. Throws
    // std::invalid_argument with Validate's text for a faulty recipe.
    static std::vector<std::int16_t> Render(const SoundRecipe& recipe);
    // The same mix as floats (full scale 1), scaled by the gain and not clipped.
    static std::vector<float> RenderFloat(const SoundRecipe& recipe);
    // Renders and registers the sound under `name`, with its duck of the music.
    static void RenderInto(AudioSystem& audio, const std::string& name, const SoundRecipe& recipe);
    // Adds one valid voice, from its first sample (its `start` is not applied), to out[0..count);
    // a voice longer than `count` is cut. `scale` multiplies it. For SongSynth's notes.
    // With a `table` made for this voice the oscillators and filters are read from it.
    static void AddVoice(const SynthVoice& voice, int sampleRate, std::uint32_t seed, float scale, float* out,
                         std::size_t count, const SynthWavetable* table = nullptr);
    // True when the voice's sound is periodic once started: a tone without pitch or cutoff sweeps.
    static bool HasSteadyPeriod(const SynthVoice& voice);
    // The voice's wavetable at its `frequency` (empty when it has no steady period).
    static SynthWavetable MakeWavetable(const SynthVoice& voice, int sampleRate);

    // Reads a recipe from its data form:
    //   {"sampleRate": 22050, "gain": 0.8, "seed": 7, "duckMusicDb": -9, "voices": [{"wave": "square",
    //    "start": 0, "duration": 0.1, "frequency": 880, "endFrequency": 440, "sweepSeconds": 0.05,
    //    "volume": 0.5, "duty": 0.25, "detuneCents": 8, "vibratoHz": 6, "vibratoSemitones": 0.3,
    //    "vibratoDelay": 0.1, "lowPassHz": 3000, "highPassHz": 200, "filter": "bandpass",
    //    "filterHz": 1200, "filterEndHz": 400, "filterSweepSeconds": 0.1, "filterQ": 4,
    //    "formants": [[730, 6, 1.0], [1090, 8, 0.5]], "attack": 0.01, "decay": 0.05,
    //    "sustain": 0.5, "release": 0.05, "curve": 2}]}
    // "filter" is "none", "lowpass", "bandpass" or "highpass"; a formant is [hz, q, gain].
    // Every key but "voices" (and a voice's "wave") may be left out. Throws
    // std::invalid_argument "<where>: <key path>: <problem>" for the first fault, unknown keys
    // included (a misspelt key is a fault, not a default).
    static SoundRecipe FromJson(const nlohmann::json& data, const std::string& where);
    // One voice of the data form at `path` (a JSON pointer, for faults). With `timed` false the
    // keys a caller sets itself (start, duration, frequency, endFrequency, sweepSeconds) are
    // faults. Noise without a "frequency" changes every sample of `sampleRate`. Throws like
    // FromJson, also for a value Validate would refuse.
    static SynthVoice VoiceFromJson(const nlohmann::json& data, const std::string& where,
                                    const std::string& path, int sampleRate, bool timed);

    // Shorthands for recipes of one voice.
    static SoundRecipe Tone(Waveform wave, float frequency, float seconds, float endFrequency = 0.0f);
    static SoundRecipe NoiseBurst(float seconds, float lowPassHz = 0.0f);
};

}  // namespace engine
