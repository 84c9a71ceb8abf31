#pragma once
// SongSynth: renders a looping piece of music from a compact song form, with the voices of
// `SoundSynth`. A song has instruments (one synthesiser voice each, played at the pitch and
// length of every note), drums (a short sound recipe each, one hit), patterns (a line of notes
// for one instrument, or step rows for the drums), sections (which patterns play together, for
// how many bars; a shorter pattern repeats to fill its section) and a form (the order of the
// sections). One tempo, one metre, one swing and one echo hold for the whole song.
//
// The render is circular: whatever rings past the end of the form (a release, a drum's tail,
// the echo) wraps round onto its start, so the clip loops without a click or a gap. The finished
// mix goes through a high-pass at 10 Hz (circular too), so the music never sits off zero. Like
// SoundSynth it is pure and deterministic (and safe to run on a worker thread), and it runs once
// per song at start-up (the sound data loader registers the result with the `AudioSystem`).
// Each different note (instrument, pitch and length) and each drum hit is synthesised once and
// then mixed in wherever it plays; an instrument without sweeps reads every pitch from a
// wavetable made once (`SynthWavetable`), so a long song costs little more than its mixing.
//
// The data form (every key but "bpm", "patterns", "sections" and "form" may be left out):
//   {"sampleRate": 44100, "bpm": 96, "beatsPerBar": 4, "gain": 0.5, "seed": 3,
//    "swing": 0.15, "swingUnit": 0.25, "humanize": 0.05,
//    "echo": {"beats": 0.75, "feedback": 0.35, "lowPassHz": 2500, "level": 0.8},
//    "instruments": {"lead": {"wave": "square", "duty": 0.25, "volume": 0.4, "attack": 0.01,
//                             "release": 0.1, "vibratoHz": 5, "vibratoSemitones": 0.15, "echo": 0.3}},
//    "drums": {"kick": {"volume": 1, "echo": 0, "voices": [{"wave": "sine", "duration": 0.3,
//                       "frequency": 150, "endFrequency": 45, "sweepSeconds": 0.06}]}},
//    "patterns": {"tune": {"instrument": "lead", "notes": "C5:1 E5:.5 G5:.5@0.8 r:1 C5+E5+G5:1 |"},
//                 "beat": {"grid": 4, "steps": {"kick": "X...x...X..x....", "hat": "x.x.x.x.x.x.x.x."}}},
//    "sections": {"A": {"bars": 4, "play": ["tune", "beat"]}},
//    "form": ["A", "A"]}
// An instrument is a voice of the sound recipe form without the keys each note sets (start,
// duration, frequency, endFrequency, sweepSeconds), plus "echo": how much of it goes to the
// echo (0..1). A note sounds for its length and then for its instrument's release.
// A "notes" line or a row of "steps" may also be a list of texts, read one after the other.
// Notes: tokens apart by spaces. "C4:1" is middle C for one beat ("C#4", "Bb3"; octave -1..9);
// "C4+E4+G4:2" a chord; "r:0.5" a rest; "1/3" a length in thirds; "@0.7" a velocity (0..1,
// 1 when left out); a token without a length keeps the one before (a pattern starts at 1
// beat). "|" is a bar line: the notes before it must fill whole bars.
// Steps: one row per drum, `grid` steps a beat (4 when left out), every row the same length.
// "X" hits at velocity 1, "x" at 0.75, "o" at 0.5, "g" (a ghost) at 0.3, "1".."9" at 0.1..0.9;
// "." or "-" is a rest; "|" a bar line as above; spaces are ignored.
// Swing delays every event on an odd multiple of `swingUnit` beats (0.5: eighths, 0.25:
// sixteenths) by `swing` (0..0.5) of that unit. Humanize varies each event's velocity by up to
// that fraction, from the song's seed.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/audio/SoundSynth.h"

namespace engine {

class AudioSystem;

// One note or drum hit of a pattern.
struct SongNote {
    double beat = 0.0;   // from the pattern's start
    double beats = 1.0;  // its length (a drum hit rings its own length whatever this says)
    int pitch = 60;      // a MIDI key (60: middle C) for an instrument; the drum's index for drums
    float velocity = 1.0f;
};

struct SongInstrument {
    std::string name;
    SynthVoice voice;  // start, duration and frequency are set by each note
    float echo = 0.0f;
};

struct SongDrum {
    std::string name;
    std::vector<SynthVoice> voices;  // one hit, as a sound recipe's voices
    float volume = 1.0f;
    float echo = 0.0f;
};

struct SongPattern {
    std::string name;
    bool drums = false;
    int instrument = -1;  // index into `instruments` when not drums
    double beats = 0.0;   // its length
    std::vector<SongNote> notes;
};

struct SongSection {
    std::string name;
    int bars = 1;
    std::vector<int> patterns;  // indices into `patterns`
};

struct SongEcho {
    float beats = 0.75f;     // delay
    float feedback = 0.3f;   // 0..0.95 of each repeat fed back
    float lowPassHz = 3000;  // repeats grow darker
    float level = 1.0f;      // 0..2 of the echo in the mix
};

struct SongRecipe {
    int sampleRate = 44100;
    float bpm = 100.0f;
    int beatsPerBar = 4;
    float swing = 0.0f;
    float swingUnit = 0.5f;
    float gain = 0.5f;
    float humanize = 0.0f;
    std::uint32_t seed = 1;
    SongEcho echo;
    std::vector<SongInstrument> instruments;
    std::vector<SongDrum> drums;
    std::vector<SongPattern> patterns;
    std::vector<SongSection> sections;
    std::vector<int> form;  // indices into `sections`

    // The loop's length: every section of the form, at the tempo.
    double Seconds() const;
};

class SongSynth {
public:
    static constexpr float kMaxSeconds = 300.0f;
    static constexpr float kMaxDrumSeconds = 4.0f;
    static constexpr float kMaxReleaseSeconds = 8.0f;

    // The first fault of a song built in code ("patterns[2].instrument 7 is not an instrument"),
    // or empty.
    static std::string Validate(const SongRecipe& song);
    // One loop of mono PCM at the song's rate. Throws std::invalid_argument for a faulty song.
    static std::vector<std::int16_t> Render(const SongRecipe& song);
    // The same loop as floats (full scale 1), before the conversion to 16 bits.
    static std::vector<float> RenderFloat(const SongRecipe& song);
    // Renders and registers the song under `name`.
    static void RenderInto(AudioSystem& audio, const std::string& name, const SongRecipe& song);

    // Reads the data form above. Throws std::invalid_argument "<where>: <key path>: <problem>"
    // for the first fault, unknown keys, unknown names and bars that do not add up included.
    static SongRecipe FromJson(const nlohmann::json& data, const std::string& where);
    // The MIDI key of a note name ("C4" = 60, "A4" = 69, "Bb2" = 46), or -1.
    static int ParsePitch(const std::string& name);
};

}  // namespace engine
