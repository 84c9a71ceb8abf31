/*
 * Renders short recipes with SoundSynth and measures the samples by level, zero crossings and
 * peaks, so no reference audio is needed. Most checks start from Tone, override its first voice,
 * fix the rate at kRate and call RenderFloat. The wavetable test instead runs AddVoice twice on
 * one voice, with and without a table, and compares the buffers. The last test covers the JSON
 * reader and the path its errors must carry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/SoundSynth.h"

namespace {

using engine::FilterMode;
using engine::SoundRecipe;
using engine::SoundSynth;
using engine::SynthVoice;
using engine::Waveform;

// At this rate 32 samples are 1 ms, and the fixed sample indices in the tests below depend on it.
constexpr int kRate = 32000;

// One steady sine voice (no envelope to speak of) through the filters `shape` sets.
template <class F>
double SteadyLevel(float hz, F shape) {
    SoundRecipe r = SoundSynth::Tone(Waveform::Sine, hz, 0.5f);
    r.sampleRate = kRate;
    r.gain = 1.0f;
    r.voices[0].envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    shape(r.voices[0]);
    const std::vector<float> x = SoundSynth::RenderFloat(r);
    double sum = 0.0;
    for (std::size_t i = x.size() / 2; i < x.size(); ++i) sum += x[i] * x[i];  // past the filters' start
    const double summed = static_cast<double>(x.size() - x.size() / 2);
    // A sine's RMS is its peak divided by the square root of 2, so an RMS of 0.354 reads as a
    // level of 0.5.
    return std::sqrt(sum / summed) * std::sqrt(2.0);  // 1 for a full-scale sine
}

// Counts sign changes in [from, to), two per cycle of a sine. Zero counts as positive, so a sample
// exactly on zero adds no second crossing. The caller keeps `to` within x.size().
int Crossings(const std::vector<float>& x, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (x[i - 1] < 0.0f) != (x[i] < 0.0f);
    return n;
}

TEST(SoundSynthVoice, FiltersPassTheirBandAndStopTheRest) {
    auto bandPass = [](SynthVoice& v) {
        v.filter = FilterMode::BandPass;
        v.filterHz = 1000.0f;
        v.filterQ = 4.0f;
    };
    EXPECT_NEAR(SteadyLevel(1000.0f, bandPass), 1.0, 0.03) << "full level at the centre";
    EXPECT_LT(SteadyLevel(200.0f, bandPass), 0.1);
    EXPECT_LT(SteadyLevel(5000.0f, bandPass), 0.1);

    auto lowPass = [](SynthVoice& v) {
        v.filter = FilterMode::LowPass;
        v.filterHz = 500.0f;
    };
    EXPECT_NEAR(SteadyLevel(100.0f, lowPass), 1.0, 0.05);
    // At eight times the cutoff a one-pole slope would still leave about 0.12, so this limit
    // demands a steeper filter.
    EXPECT_LT(SteadyLevel(4000.0f, lowPass), 0.03);

    auto highPass = [](SynthVoice& v) { v.highPassHz = 2000.0f; };
    EXPECT_LT(SteadyLevel(100.0f, highPass), 0.1);
    EXPECT_GT(SteadyLevel(8000.0f, highPass), 0.75) << "a gentle one-pole slope";

    // Each entry is frequency, Q and gain, and the level at a formant's centre should come out
    // near its own gain.
    auto vowel = [](SynthVoice& v) { v.formants = {{700.0f, 6.0f, 1.0f}, {2400.0f, 8.0f, 0.5f}}; };
    EXPECT_NEAR(SteadyLevel(700.0f, vowel), 1.0, 0.1);
    EXPECT_NEAR(SteadyLevel(2400.0f, vowel), 0.5, 0.07);
    EXPECT_LT(SteadyLevel(1500.0f, vowel), 0.25) << "between the formants";

    // A cutoff sweep: bright at the start, dark at the end.
    SoundRecipe r = SoundSynth::Tone(Waveform::Saw, 220.0f, 0.4f);
    r.sampleRate = kRate;
    r.voices[0].envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    r.voices[0].filter = FilterMode::LowPass;
    r.voices[0].filterHz = 8000.0f;
    r.voices[0].filterEndHz = 300.0f;
    r.voices[0].filterSweepSeconds = 0.1f;
    const std::vector<float> x = SoundSynth::RenderFloat(r);
    // A second difference is zero on a straight line and grows with about the square of a sine's
    // frequency, so bright content dominates the sum.
    auto roughness = [&](std::size_t from, std::size_t to) {  // high-frequency content: second differences
        double s = 0.0;
        for (std::size_t i = from + 2; i < to; ++i) s += std::fabs(x[i] - 2.0f * x[i - 1] + x[i - 2]);
        return s;
    };
    // Each window is 50 ms: the first lies inside the 0.1 s sweep, the second at the end of the
    // tone, long after the cutoff has reached 300 Hz.
    EXPECT_GT(roughness(0, 1600), 3.0 * roughness(x.size() - 1600, x.size()));
}

TEST(SoundSynthVoice, SweepsHoldAndCurvesAndTwinsShapeTheSound) {
    // The pitch sweep takes its seconds and then holds the end frequency.
    SoundRecipe r = SoundSynth::Tone(Waveform::Sine, 2000.0f, 0.5f, 500.0f);
    r.sampleRate = kRate;
    r.voices[0].sweepSeconds = 0.1f;
    r.voices[0].envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    std::vector<float> x = SoundSynth::RenderFloat(r);
    // The window opens at 0.25 s, after the 0.1 s sweep, and holds 125 cycles with two crossings
    // each. A sweep stretched over the whole tone would give more.
    EXPECT_NEAR(Crossings(x, kRate / 4, kRate / 2), 250, 3) << "500 Hz over the last quarter second";

    // A bent decay falls faster than a straight one.
    auto midDecay = [](int curve) {
        SoundRecipe d = SoundSynth::Tone(Waveform::Sine, 1000.0f, 0.2f);
        d.sampleRate = kRate;
        d.gain = 1.0f;
        d.voices[0].envelope = {0.0f, 0.2f, 0.0f, 0.0f, curve};
        const std::vector<float> y = SoundSynth::RenderFloat(d);
        float peak = 0.0f;
        // Sample 3200 is halfway through the 0.2 s decay, where 0.5 to the power of the curve is
        // left: 0.5, 0.25 and, for 4, 0.0625. A hundred samples span three periods of 1 kHz,
        // enough to catch a crest.
        for (std::size_t i = 3200; i < 3300; ++i) peak = std::max(peak, std::fabs(y[i]));
        return peak;
    };
    EXPECT_NEAR(midDecay(1), 0.5f, 0.03f);
    EXPECT_NEAR(midDecay(2), 0.25f, 0.03f);
    EXPECT_LT(midDecay(4), 0.1f);

    // A detuned twin beats against the first oscillator: 20 cents at 1 kHz beat about 11.6 times a second.
    SoundRecipe twin = SoundSynth::Tone(Waveform::Sine, 1000.0f, 1.0f);
    twin.sampleRate = kRate;
    twin.gain = 1.0f;
    twin.voices[0].envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    twin.voices[0].detuneCents = 20.0f;
    x = SoundSynth::RenderFloat(twin);
    float loud = 0.0f, quiet = 1.0f;
    // A beat lasts about 86 ms, so a 10 ms window can sit inside the swell or the near silence,
    // yet it holds ten cycles and therefore a true peak.
    for (std::size_t w = 0; w + 320 <= x.size(); w += 320) {  // 10 ms windows
        float peak = 0.0f;
        for (std::size_t i = w; i < w + 320; ++i) peak = std::max(peak, std::fabs(x[i]));
        loud = std::max(loud, peak);
        quiet = std::min(quiet, peak);
    }
    EXPECT_GT(loud, 0.75f);
    EXPECT_LT(quiet, 0.25f);
}

TEST(SoundSynthVoice, AWavetableSoundsLikeTheSampleLoop) {
    // Each voice against itself read from its table, after the filters' first 20 ms.
    auto voice = [](Waveform wave, auto shape) {
        SynthVoice v;
        v.wave = wave;
        v.frequency = 196.0f;
        v.duration = 0.3f;
        v.envelope = {0.01f, 0.05f, 0.7f, 0.05f};
        shape(v);
        return v;
    };
    // The last case shows that detune and vibrato still count as a steady period, unlike the
    // frequency sweep tried at the end.
    const SynthVoice voices[] = {
        voice(Waveform::Saw, [](SynthVoice& v) { v.lowPassHz = 900.0f; }),
        voice(Waveform::Square,
              [](SynthVoice& v) {
                  v.duty = 0.25f;
                  v.filter = FilterMode::LowPass;
                  v.filterHz = 2500.0f;
                  v.filterQ = 2.0f;
              }),
        voice(Waveform::Triangle, [](SynthVoice& v) { v.highPassHz = 300.0f; }),
        voice(Waveform::Saw,
              [](SynthVoice& v) {
                  v.formants = {{700.0f, 6.0f, 1.0f}, {1200.0f, 8.0f, 0.5f}};
              }),
        voice(Waveform::Sine, [](SynthVoice& v) { v.filter = FilterMode::BandPass, v.filterHz = 300.0f; }),
        voice(Waveform::Saw,
              [](SynthVoice& v) {
                  v.detuneCents = 8.0f;
                  v.vibratoHz = 5.0f;
                  v.vibratoSemitones = 0.2f;
                  v.lowPassHz = 1500.0f;
              }),
    };
    for (const SynthVoice& v : voices) {
        SCOPED_TRACE(static_cast<int>(v.wave));
        ASSERT_TRUE(SoundSynth::HasSteadyPeriod(v));
        const engine::SynthWavetable table = SoundSynth::MakeWavetable(v, kRate);
        ASSERT_EQ(table.samples.size(), engine::SynthWavetable::kSize + 1u);
        std::vector<float> loop(9600, 0.0f), read(9600, 0.0f);
        SoundSynth::AddVoice(v, kRate, 1, 1.0f, loop.data(), loop.size());
        SoundSynth::AddVoice(v, kRate, 1, 1.0f, read.data(), read.size(), &table);
        double signal = 0.0, error = 0.0;
        for (std::size_t i = 640; i < loop.size(); ++i) {
            signal += loop[i] * loop[i];
            error += (loop[i] - read[i]) * (loop[i] - read[i]);
        }
        EXPECT_LT(std::sqrt(error / signal), 0.05);
    }
    SynthVoice sweep = voices[0];
    // A different end frequency is enough to rule out a table, because no single cycle repeats any
    // more. MakeWavetable then answers with an empty table.
    sweep.endFrequency = 100.0f;
    EXPECT_FALSE(SoundSynth::HasSteadyPeriod(sweep));
    EXPECT_TRUE(SoundSynth::MakeWavetable(sweep, kRate).empty());
}

TEST(SoundSynthVoice, NewKeysAreReadAndCheckedWithTheirPath) {
    const SoundRecipe r = SoundSynth::FromJson(nlohmann::json::parse(R"({"voices": [{"wave": "saw",
        "filter": "bandpass", "filterHz": 900, "filterEndHz": 300, "filterQ": 3, "filterSweepSeconds": 0.1,
        "formants": [[700, 5], [1200, 7, 0.5]], "highPassHz": 80, "detuneCents": 7, "vibratoDelay": 0.2,
        "sweepSeconds": 0.05, "curve": 3}]})"),
                                               "x");
    const SynthVoice& v = r.voices[0];
    EXPECT_EQ(v.filter, FilterMode::BandPass);
    // An assertion, since the lines below index into the list and would read past the end of a
    // shorter one.
    ASSERT_EQ(v.formants.size(), 2u);
    EXPECT_FLOAT_EQ(v.formants[0].gain, 1.0f);
    EXPECT_FLOAT_EQ(v.formants[1].q, 7.0f);
    EXPECT_EQ(v.envelope.curve, 3);

    // Each pair is a voice and the JSON path expected in the message. A bad formant is named by
    // its index, while a list of five is reported as a whole. The flat [700, 5] fails at entry 0,
    // which is a number where a list is expected.
    const std::pair<const char*, const char*> faults[] = {
        {R"({"wave": "saw", "filter": "notch"})", "/voices/0/filter"},
        {R"({"wave": "saw", "filter": "lowpass", "filterQ": 0.1})", "/voices/0/filterQ"},
        {R"({"wave": "saw", "filterHz": 20000})", "/voices/0/filterHz"},
        {R"({"wave": "saw", "formants": [[0, 5]]})", "/voices/0/formants/0"},
        {R"({"wave": "saw", "formants": [[700, 5], [800, 50]]})", "/voices/0/formants/1"},
        {R"({"wave": "saw", "formants": [700, 5]})", "/voices/0/formants/0"},
        {R"({"wave": "saw", "formants": [[1,1],[2,1],[3,1],[4,1],[5,1]]})", "/voices/0/formants"},
        {R"({"wave": "saw", "curve": 7})", "/voices/0/curve"},
        {R"({"wave": "saw", "curve": 1.5})", "/voices/0/curve"},
        {R"({"wave": "noise", "detuneCents": 5})", "/voices/0/detuneCents"},
        {R"({"wave": "saw", "highPassHz": 30000})", "/voices/0/highPassHz"},
        {R"({"wave": "saw", "sweepSeconds": -1})", "/voices/0/sweepSeconds"},
        {R"({"wave": "saw", "start": 9, "duration": 2})", "/voices/0/duration"},
    };
    for (auto [voice, path] : faults) {
        SCOPED_TRACE(voice);
        try {
            SoundSynth::FromJson(nlohmann::json::parse(std::string(R"({"voices": [)") + voice + "]}"),
                                 "s.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // With position 0, rfind can match only at the start, so this tests for a prefix such
            // as "s.json: /voices/0/curve: " and leaves the wording after it free.
            EXPECT_EQ(std::string(e.what()).rfind(std::string("s.json: ") + path + ": ", 0), 0u) << e.what();
        }
    }
    // An instrument's voice leaves the timing to its notes.
    EXPECT_THROW(SoundSynth::VoiceFromJson(nlohmann::json::parse(R"({"wave": "sine", "frequency": 440})"),
                                           "s", "/i", kRate, false),
                 std::invalid_argument);
}

}  // namespace
