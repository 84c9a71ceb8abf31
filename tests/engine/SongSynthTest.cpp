/*
 * Renders small JSON songs to samples and checks the sound by measurement: loudness over windows
 * placed by beat, means for an offset, and steps between samples for clicks. SmallSong gives a
 * test a fresh document to alter before SongSynth::FromJson turns it into a recipe and RenderFloat
 * into samples. At 8000 samples a second and 120 bpm a beat is 4000 samples and a bar 16000, which
 * the window positions rest on. Faulty songs must throw std::invalid_argument with the place of
 * the fault in its text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/SongSynth.h"

namespace {

using engine::SongRecipe;
using engine::SongSynth;
using nlohmann::json;

constexpr int kRate = 8000;

// A small song at 120 bpm (half a second a beat, 4000 samples): one sine instrument, one drum.
json SmallSong() {
    // Rest, note and rest fill the four beats of a bar; grid 2 makes two steps a beat, so the
    // eight steps fill it too. Attack, decay and release of 0 give hard edges, so windows can sit
    // close to them.
    return json::parse(R"({
        "sampleRate": 8000, "bpm": 120, "gain": 0.5,
        "instruments": {"tone": {"wave": "sine", "attack": 0, "decay": 0, "sustain": 1, "release": 0}},
        "drums": {"tick": {"voices": [{"wave": "square", "duration": 0.01, "frequency": 1000,
                                       "attack": 0, "decay": 0, "sustain": 1, "release": 0}]}},
        "patterns": {"line": {"instrument": "tone", "notes": "r:1 A4:1 r:2 |"},
                     "beat": {"grid": 2, "steps": {"tick": "X.......|"}}},
        "sections": {"A": {"bars": 1, "play": ["line", "beat"]}},
        "form": ["A", "A"]
    })");
}

// The root mean square of samples [from, to).
double Rms(const std::vector<float>& x, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += x[i] * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(SongSynth, PlacesNotesAndHitsOnTheirBeatsAndRepeatsTheForm) {
    SongRecipe song = SongSynth::FromJson(SmallSong(), "test");
    EXPECT_DOUBLE_EQ(song.Seconds(), 4.0) << "two bars of four beats at 120 bpm";
    const std::vector<float> pcm = SongSynth::RenderFloat(song);
    ASSERT_EQ(pcm.size(), 4u * kRate);
    const std::size_t beat = kRate / 2;
    for (std::size_t bar = 0; bar < 2; ++bar) {
        const std::size_t at = bar * 4 * beat;
        SCOPED_TRACE(bar);
        EXPECT_GT(Rms(pcm, at, at + 80), 0.3) << "the drum hits on the bar's first step";
        EXPECT_LT(Rms(pcm, at + 100, at + beat), 1e-3) << "then silence until the note";
        // Peak 0.5 from the song's gain, times the root mean square of a sine, 0.707, gives about
        // 0.354. A hundred samples are left out at either edge.
        EXPECT_NEAR(Rms(pcm, at + beat + 100, at + 2 * beat - 100), 0.5 * std::sqrt(0.5), 0.01)
            << "a full sine";
        EXPECT_LT(Rms(pcm, at + 2 * beat + 10, at + 4 * beat), 1e-3) << "a note ends at its length";
    }
    EXPECT_EQ(SongSynth::Render(song), SongSynth::Render(song)) << "deterministic";
}

TEST(SongSynth, WrapsWhatRingsPastTheEndOntoTheStart) {
    // A note on the last beat with a long release, and an echo: both carry over the loop point.
    json j = SmallSong();
    // A quarter second is 2000 samples: the note ends with the bar at 16000, and its release runs
    // on into 0 to 2000.
    j["instruments"]["tone"]["release"] = 0.25;
    j["patterns"]["line"]["notes"] = "r:3 A4:1 |";
    j["patterns"]["beat"]["steps"]["tick"] = "........";
    j["form"] = {"A"};
    std::vector<float> pcm = SongSynth::RenderFloat(SongSynth::FromJson(j, "test"));
    ASSERT_EQ(pcm.size(), 2u * kRate);
    EXPECT_GT(Rms(pcm, 0, 400), 0.05) << "the release sounds at the start of the loop";
    // Starts 100 samples after the release is over and stops at 12000, where the note begins.
    EXPECT_LT(Rms(pcm, 2100, 2 * kRate - 4000), 1e-3) << "and is gone well before the note comes round";
    // Seamless: the step across the loop point is as small as any step inside the note.
    float largest = 0.0f;
    for (std::size_t i = 3 * kRate / 2 + 1; i < pcm.size(); ++i)
        largest = std::max(largest, std::fabs(pcm[i] - pcm[i - 1]));
    EXPECT_LE(std::fabs(pcm.front() - pcm.back()), largest + 1e-4f);

    j["echo"] = {{"beats", 1}, {"feedback", 0}, {"level", 1}};
    j["instruments"]["tone"]["echo"] = 1;
    // With no release left, only the echo can sound in the first beat: the last beat repeated one
    // beat later starts at 16000, which wraps to 0.
    j["instruments"]["tone"]["release"] = 0;
    pcm = SongSynth::RenderFloat(SongSynth::FromJson(j, "test"));
    EXPECT_GT(Rms(pcm, 500, 3500), 0.1) << "the echo of the last beat lands on the first";
}

TEST(SongSynth, ALopsidedWaveLeavesNoOffsetInTheMix) {
    // A narrow square sits mostly low: alone it would hold the mix well below zero.
    json j = SmallSong();
    // High for a tenth of each cycle: a swing between +1 and -1 would average 0.1 - 0.9 = -0.8.
    j["instruments"]["tone"] = {{"wave", "square"}, {"duty", 0.1},    {"attack", 0.0},
                                {"decay", 0.0},     {"sustain", 1.0}, {"release", 0.0}};
    j["patterns"]["line"]["notes"] = "A2:4 |";
    const std::vector<float> pcm = SongSynth::RenderFloat(SongSynth::FromJson(j, "test"));
    double worst = 0.0;
    // The first 1000 samples are skipped. Each window of 2000 holds 27.5 cycles of A2 at 110 Hz,
    // so the odd half cycle hardly moves its mean.
    for (std::size_t at = kRate / 8; at + kRate / 4 <= pcm.size(); at += kRate / 4) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + kRate / 4; ++i) sum += pcm[i];
        worst = std::max(worst, std::fabs(sum / (kRate / 4)));
    }
    EXPECT_LT(worst, 0.01) << "the worst mean of a quarter second";
    // Silence has no offset either, and would pass the check above.
    EXPECT_GT(Rms(pcm, 0, pcm.size()), 0.2) << "and the tone is still there";
}

TEST(SongSynth, SwingDelaysTheOffBeatsAndVelocityScales) {
    json j = SmallSong();
    j["patterns"]["line"]["notes"] = "r:3.5 A4:.5@0.5 |";
    j["patterns"]["beat"]["steps"]["tick"] = "........";
    j["form"] = {"A"};
    // The shift is swing times unit, 0.5 * 0.5 = 0.25 beat or 1000 samples, so the note starts at
    // 15000 and not 14000.
    j["swing"] = 0.5;
    j["swingUnit"] = 0.5;
    const std::vector<float> pcm = SongSynth::RenderFloat(SongSynth::FromJson(j, "test"));
    const std::size_t straight = 7 * kRate / 4;  // beat 3.5
    EXPECT_LT(Rms(pcm, straight, straight + 400), 1e-3) << "an off-beat eighth moves a quarter of a beat";
    EXPECT_NEAR(Rms(pcm, straight + 1100, straight + 1900), 0.25 * std::sqrt(0.5), 0.01)
        << "at half velocity";
}

TEST(SongSynth, ReadsNoteNames) {
    // Keys are 12 * (octave + 1) plus the step in the octave, with -1 for a refused name. B#3 is
    // 59 + 1 = 60, over the octave line; C10 would be 132, above the top key 127, and Ab-2 would
    // be -4.
    const std::pair<const char*, int> names[] = {{"C4", 60}, {"A4", 69},  {"C#4", 61},  {"Bb2", 46},
                                                 {"C-1", 0}, {"G9", 127}, {"B#3", 60},  {"H4", -1},
                                                 {"C", -1},  {"C10", -1}, {"Ab-2", -1}, {"c4", -1}};
    for (auto [text, key] : names) EXPECT_EQ(SongSynth::ParsePitch(text), key) << text;
}

TEST(SongSynth, NamesTheKeyOfEveryFault) {
    struct Case {
        const char* pointer;  // what to change
        json value;
        const char* path;  // where the fault must be named
        const char* words;
    };
    // Pointer and path differ where a value is fine by itself and fails only in use: a line of 3
    // beats is faulted where a section plays it, and 200 bars where the form adds them up.
    const Case cases[] = {
        {"/bpm", "fast", "/bpm", "must be a number"},
        {"/bpm", 5, "/bpm", "bpm 5"},
        {"/tempo", 100, "/tempo", "is not a key of a song"},
        {"/echo/feedback", 1.5, "/echo/feedback", "0..0.95"},
        {"/instruments/tone/duration", 1, "/instruments/tone/duration", "set by each note"},
        {"/instruments/tone/wave", "noise", "/instruments/tone/wave", "noise has no pitch"},
        {"/instruments/tone/sustain", 3, "/instruments/tone/sustain", "sustain 3"},
        {"/drums/tick/voices", json::array(), "/drums/tick/voices", "at least one voice"},
        {"/patterns/line/instrument", "tuba", "/patterns/line/instrument", "\"tuba\" is not one of"},
        {"/patterns/line/notes", "A4:1 Q4:1 r:2 |", "/patterns/line/notes", "token 2 \"Q4:1\""},
        {"/patterns/line/notes", "A4:0 r:3 |", "/patterns/line/notes", "length after :"},
        {"/patterns/line/notes", "A4:1@2 r:3 |", "/patterns/line/notes", "velocity"},
        {"/patterns/line/notes", "A4:1 r:2 | r:1 |", "/patterns/line/notes", "beat 3"},
        {"/patterns/line/notes", "A4:3", "/sections/A/play/0", "lasts 3 beats"},
        {"/patterns/line/notes", json::array({"A4:2 |", 4}), "/patterns/line/notes", "list of such lines"},
        {"/patterns/beat/steps/tick", "X..Z....", "/patterns/beat/steps/tick", "'Z' at step 4"},
        {"/patterns/beat/steps/snare", "X.......", "/patterns/beat/steps/snare",
         "not one of the song's drums"},
        {"/patterns/beat/grid", 0, "/patterns/beat/grid", "grid 0"},
        {"/patterns/odd", json::object({{"instrument", "tone"}}), "/patterns/odd", "needs \"notes\""},
        {"/sections/A/play/1", "drums", "/sections/A/play/1", "\"drums\" is not one of the song's patterns"},
        {"/sections/A/bars", 0, "/sections/A/bars", "bars 0"},
        {"/form/1", "B", "/form/1", "\"B\" is not one of the song's sections"},
        {"/form", json::array(), "/form", "at least one section"},
        {"/sections/A/bars", 200, "/form", "past the longest"},
    };
    for (const Case& c : cases) {
        json j = SmallSong();
        // Puts in what the pointer names when it is not there yet, so /tempo and /echo/feedback
        // add new keys. j is a fresh song each time, so one case's fault can't reach the next.
        j[json::json_pointer(c.pointer)] = c.value;
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump());
        try {
            SongSynth::FromJson(j, "sounds.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            const std::string what = e.what();
            // Matches at the start only, and the colon after the path keeps a longer path from
            // passing.
            EXPECT_EQ(what.rfind(std::string("sounds.json: ") + c.path + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.words), std::string::npos) << what;
        }
    }
    json missing = SmallSong();
    missing.erase("patterns");
    EXPECT_THROW(SongSynth::FromJson(missing, "x"), std::invalid_argument);

    SongRecipe bad = SongSynth::FromJson(SmallSong(), "test");
    // JSON object keys come out sorted, so beat is 0 and line is 1; the change below relies on it.
    ASSERT_EQ(bad.patterns[1].name, "line");
    // The song has one instrument, so index 5 is out of range. A recipe changed in code has not
    // been through FromJson again, and Render must throw by itself.
    bad.patterns[1].instrument = 5;
    EXPECT_NE(SongSynth::Validate(bad).find("patterns[1].instrument 5"), std::string::npos);
    EXPECT_THROW(SongSynth::Render(bad), std::invalid_argument);
}

}  // namespace
