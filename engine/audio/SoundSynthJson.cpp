// The sound recipes' data form: the reader that turns an effect's JSON (its voices, their
// waves, envelopes, sweeps and filters) into a checked `SoundRecipe`. Rendering lives in
// SoundSynth.cpp.
#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/audio/SoundSynth.h"

namespace engine {

namespace {

// Used beside the range tests on `gain` and `duckMusicDb`: NaN compares false against both bounds,
// so a range test alone would let it through.
bool Finite(float v) { return std::isfinite(v); }

// The reader compares the JSON text with these names, so they are the exact, case-sensitive
// spellings a recipe may use. The "?" only answers a value outside the enum and no listed waveform
// yields it.
std::string WaveName(Waveform w) {
    switch (w) {
        case Waveform::Sine:
            return "sine";
        case Waveform::Square:
            return "square";
        case Waveform::Triangle:
            return "triangle";
        case Waveform::Saw:
            return "saw";
        case Waveform::Noise:
            return "noise";
    }
    return "?";
}

// Every fault of this reader leaves through here, so callers get one exception type and one
// message layout. Being [[noreturn]], it lets the code after a failed check rely on the check
// without an else or a return.
[[noreturn]] void Fail(const std::string& where, const std::string& path, const std::string& what) {
    throw std::invalid_argument(fmt::format("{}: {}: {}", where, path, what));
}

// Takes whole and fractional JSON numbers alike, but refuses a numeric string such as "440", and
// true or false. The test comes before `get` so that a wrong type is reported with its key path
// instead of as the JSON library's own exception.
float Number(const nlohmann::json& j, const std::string& where, const std::string& path) {
    if (!j.is_number()) Fail(where, path, "must be a number");
    return j.get<float>();
}

}  // namespace

// Starts from the defaults of `SynthVoice` and overwrites one field for each key found, so an
// absent key keeps its default. The loop checks types and names only; ranges are left to
// `ValidateVoice` once the whole voice has been read.
SynthVoice SoundSynth::VoiceFromJson(const nlohmann::json& jv, const std::string& where,
                                     const std::string& vp, int sampleRate, bool timed) {
    if (!jv.is_object()) Fail(where, vp, "a voice must be an object");
    SynthVoice v;
    bool haveWave = false;
    // A plain nlohmann::json object iterates in sorted key order, not in the order of the text, so
    // with several bad keys the one reported is the first alphabetically.
    for (auto f = jv.begin(); f != jv.end(); ++f) {
        const std::string& key = f.key();
        // The path grows with the nesting: key "duty" of the voice at "/voices/0" is reported as
        // "/voices/0/duty".
        const std::string fp = fmt::format("{}/{}", vp, key);
        // This test stands before the chain of keys because the branches below would otherwise
        // accept these five names for an instrument too.
        if (!timed && (key == "start" || key == "duration" || key == "frequency" || key == "endFrequency" ||
                       key == "sweepSeconds"))
            Fail(where, fp, "is set by each note, not by the instrument");
        if (key == "wave") {
            if (!f->is_string()) Fail(where, fp, "must be a waveform name");
            const std::string name = f->get<std::string>();
            bool found = false;
            // Matching through `WaveName` keeps the spellings in one place. A new waveform needs
            // its name there, an entry in this list and a mention in the fault text below.
            for (Waveform w :
                 {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise})
                if (WaveName(w) == name) {
                    v.wave = w;
                    found = true;
                }
            if (!found) Fail(where, fp, "\"" + name + "\" is not sine, square, triangle, saw or noise");
            // Noted separately because `v.wave` already holds Sine by default, so the field itself
            // can't show whether the key was given.
            haveWave = true;
        } else if (key == "filter") {
            if (!f->is_string()) Fail(where, fp, "must be none, lowpass, bandpass or highpass");
            const std::string name = f->get<std::string>();
            if (name == "none")
                v.filter = FilterMode::None;
            else if (name == "lowpass")
                v.filter = FilterMode::LowPass;
            else if (name == "bandpass")
                v.filter = FilterMode::BandPass;
            else if (name == "highpass")
                v.filter = FilterMode::HighPass;
            else
                Fail(where, fp, "\"" + name + "\" is not none, lowpass, bandpass or highpass");
        } else if (key == "formants") {
            if (!f->is_array()) Fail(where, fp, "must be a list of [hz, q, gain] bands");
            // Checks the shape of each band and converts it; the number of bands isn't limited in
            // this loop. A fault names the element, as in "/voices/0/formants/1/0" for the hz of
            // the second band.
            for (std::size_t b = 0; b < f->size(); ++b) {
                const nlohmann::json& band = (*f)[b];
                const std::string bp = fmt::format("{}/{}", fp, b);
                if (!band.is_array() || band.size() < 2 || band.size() > 3)
                    Fail(where, bp, "a formant is [hz, q] or [hz, q, gain]");
                SynthFormant formant;
                formant.hz = Number(band[0], where, bp + "/0");
                formant.q = Number(band[1], where, bp + "/1");
                // A band of two numbers keeps the default gain of 1, so [730, 6] means the same as
                // [730, 6, 1.0].
                if (band.size() == 3) formant.gain = Number(band[2], where, bp + "/2");
                v.formants.push_back(formant);
            }
        } else if (key == "curve") {
            // The test looks at the JSON type, not the value: 2 passes, while 2.0 is stored as a
            // floating-point number and is refused.
            if (!f->is_number_integer()) Fail(where, fp, "must be a whole number");
            v.envelope.curve = f->get<int>();
        } else if (key == "start")
            v.start = Number(*f, where, fp);
        else if (key == "duration")
            v.duration = Number(*f, where, fp);
        else if (key == "frequency")
            v.frequency = Number(*f, where, fp);
        else if (key == "endFrequency")
            v.endFrequency = Number(*f, where, fp);
        else if (key == "sweepSeconds")
            v.sweepSeconds = Number(*f, where, fp);
        else if (key == "volume")
            v.volume = Number(*f, where, fp);
        else if (key == "duty")
            v.duty = Number(*f, where, fp);
        else if (key == "detuneCents")
            v.detuneCents = Number(*f, where, fp);
        else if (key == "vibratoHz")
            v.vibratoHz = Number(*f, where, fp);
        else if (key == "vibratoSemitones")
            v.vibratoSemitones = Number(*f, where, fp);
        else if (key == "vibratoDelay")
            v.vibratoDelay = Number(*f, where, fp);
        else if (key == "lowPassHz")
            v.lowPassHz = Number(*f, where, fp);
        else if (key == "highPassHz")
            v.highPassHz = Number(*f, where, fp);
        else if (key == "filterHz")
            v.filterHz = Number(*f, where, fp);
        else if (key == "filterEndHz")
            v.filterEndHz = Number(*f, where, fp);
        else if (key == "filterSweepSeconds")
            v.filterSweepSeconds = Number(*f, where, fp);
        else if (key == "filterQ")
            v.filterQ = Number(*f, where, fp);
        else if (key == "attack")
            v.envelope.attack = Number(*f, where, fp);
        else if (key == "decay")
            v.envelope.decay = Number(*f, where, fp);
        else if (key == "sustain")
            v.envelope.sustain = Number(*f, where, fp);
        else if (key == "release")
            v.envelope.release = Number(*f, where, fp);
        else
            Fail(where, fp, timed ? "is not a key of a voice" : "is not a key of an instrument");
    }
    if (!haveWave) Fail(where, vp + "/wave", "is missing");
    // Noise without a rate draws a new value every sample.
    if (v.wave == Waveform::Noise && !jv.contains("frequency")) v.frequency = static_cast<float>(sampleRate);
    // Validation waits until here so that it sees the complete voice, including the noise rate
    // just filled in. `key` receives the name of the faulty field, which turns the fault into a
    // full path such as "/voices/1/duration".
    std::string key;
    if (std::string fault = ValidateVoice(v, sampleRate, &key); !fault.empty())
        Fail(where, vp + "/" + key, fault);
    return v;
}

// Builds the recipe key by key and stops at the first fault by throwing, so a caller never
// receives a half-read recipe. Recipe-wide values are checked here, the voices by `VoiceFromJson`.
SoundRecipe SoundSynth::FromJson(const nlohmann::json& data, const std::string& where) {
    if (!data.is_object()) Fail(where, "/", "a sound recipe must be an object");
    SoundRecipe r;
    // The rate first: the voices' limits depend on it.
    if (auto it = data.find("sampleRate"); it != data.end()) {
        if (!it->is_number_integer()) Fail(where, "/sampleRate", "must be a whole number");
        r.sampleRate = it->get<int>();
        // Checked before any voice is read, since this rate is passed on to each voice's
        // validation and becomes the default frequency of noise. Both ends, 8000 and 96000, are
        // allowed.
        if (r.sampleRate < 8000 || r.sampleRate > 96000)
            Fail(where, "/sampleRate", fmt::format("sampleRate {} must lie in 8000..96000", r.sampleRate));
    }
    bool haveVoices = false;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string path = "/" + it.key();
        // Already read above; it still needs a branch, or it would fall through to the unknown-key
        // fault.
        if (it.key() == "sampleRate") {
            continue;
        } else if (it.key() == "gain") {
            r.gain = Number(*it, where, path);
            if (!Finite(r.gain) || r.gain < 0.0f || r.gain > 4.0f)
                Fail(where, path, fmt::format("gain {} must lie in 0..4", r.gain));
        } else if (it.key() == "duckMusicDb") {
            r.duckMusicDb = Number(*it, where, path);
            if (!Finite(r.duckMusicDb) || r.duckMusicDb < -40.0f || r.duckMusicDb > 0.0f)
                Fail(where, path, fmt::format("duckMusicDb {} must lie in -40..0", r.duckMusicDb));
        } else if (it.key() == "seed") {
            // Parsed JSON text stores whole numbers of 0 or more as unsigned, so 7 passes while -1
            // and 7.0 are refused.
            if (!it->is_number_unsigned()) Fail(where, path, "must be a whole number of 0 or more");
            r.seed = it->get<std::uint32_t>();
        } else if (it.key() == "voices") {
            if (!it->is_array()) Fail(where, path, "must be a list of voices");
            haveVoices = true;
            for (std::size_t i = 0; i < it->size(); ++i) {
                const std::string vp = fmt::format("/voices/{}", i);
                SynthVoice v = VoiceFromJson((*it)[i], where, vp, r.sampleRate, true);
                // `ValidateVoice` doesn't compare times with `kMaxSeconds`, so the end of the
                // voice is tested here. A start of 9.5 with a duration of 0.6 ends at 10.1 s and
                // is refused; ending at exactly 10 s is allowed. The fault is reported on the
                // duration even when a late start causes it.
                if (v.start + v.duration > kMaxSeconds)
                    Fail(where, vp + "/duration",
                         fmt::format("duration {} ends the sound at {} s, past the longest of {} s",
                                     v.duration, v.start + v.duration, kMaxSeconds));
                r.voices.push_back(std::move(v));
            }
        } else {
            Fail(where, path, "is not a key of a sound recipe");
        }
    }
    // A missing key and an empty list are separate faults, so the message tells the author which
    // of the two happened.
    if (!haveVoices) Fail(where, "/voices", "is missing");
    if (r.voices.empty()) Fail(where, "/voices", "voices must hold at least one voice");
    return r;
}

}  // namespace engine
