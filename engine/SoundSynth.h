#pragma once
// SoundSynth: makes the game's sounds from short recipes, since the game ships no sound files.
// A recipe is a few voices, each a waveform (sine, square, triangle, saw or noise) with a start
// time, a length, a pitch that can sweep, a volume envelope (attack, decay, sustain, release),
// optional vibrato and a low-pass filter; the voices are mixed into mono 16-bit PCM. Rendering
// is pure and deterministic (noise comes from the recipe's own seed), so the same recipe always
// gives the same samples. The sound data loader calls it once per sound at start-up and
// registers the result with the `AudioSystem`; nothing here runs per frame.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AudioSystem;

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Volume over a voice's length: up over `attack`, down to `sustain` over `decay`, held, and
// down to silence over `release` at the end. Times in seconds; when they add up to more than
// the voice they are shortened in proportion.
struct SynthEnvelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;  // 0..1 of the voice's volume
    float release = 0.05f;
};

struct SynthVoice {
    Waveform wave = Waveform::Sine;
    float start = 0.0f;        // seconds into the sound
    float duration = 0.2f;     // seconds, release included
    float frequency = 440.0f;  // Hz at the start; for noise, how often a new random value is drawn
    float endFrequency = 0.0f; // Hz at the end, reached along an exponential sweep; 0 keeps `frequency`
    float volume = 1.0f;       // 0..4 before the recipe's gain
    float duty = 0.5f;         // square waves: the fraction of the period spent high
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float lowPassHz = 0.0f;    // 0: no filter
    SynthEnvelope envelope;
};

struct SoundRecipe {
    int sampleRate = 22050;
    float gain = 0.8f;  // the mix is scaled by this and clipped to full scale
    std::uint32_t seed = 1;
    std::vector<SynthVoice> voices;
};

class SoundSynth {
public:
    static constexpr float kMaxSeconds = 10.0f;

    // The first fault of a recipe, written for a person ("voices[1].duration must be above 0"),
    // or empty when the recipe can be rendered.
    static std::string Validate(const SoundRecipe& recipe);
    // Mono PCM at the recipe's sample rate, as long as its last voice. Throws
    // std::invalid_argument with Validate's text for a faulty recipe.
    static std::vector<std::int16_t> Render(const SoundRecipe& recipe);
    // Renders and registers the sound under `name`.
    static void RenderInto(AudioSystem& audio, const std::string& name, const SoundRecipe& recipe);

    // Reads a recipe from its data form:
    //   {"sampleRate": 22050, "gain": 0.8, "seed": 7, "voices": [{"wave": "square",
    //    "start": 0, "duration": 0.1, "frequency": 880, "endFrequency": 440, "volume": 0.5,
    //    "duty": 0.25, "vibratoHz": 6, "vibratoSemitones": 0.3, "lowPassHz": 3000,
    //    "attack": 0.01, "decay": 0.05, "sustain": 0.5, "release": 0.05}]}
    // Every key but "voices" (and a voice's "wave") may be left out. Throws
    // std::invalid_argument naming `where` and the key path of the first fault, unknown keys
    // included (a misspelt key is a fault, not a default).
    static SoundRecipe FromJson(const nlohmann::json& data, const std::string& where);

    // Shorthands for recipes of one voice.
    static SoundRecipe Tone(Waveform wave, float frequency, float seconds, float endFrequency = 0.0f);
    static SoundRecipe NoiseBurst(float seconds, float lowPassHz = 0.0f);
};

}  // namespace engine
