/*
 * Checks loudness measurement on synthetic sound and the round trip of WAV files. The first test
 * mixes sines of known amplitude into one buffer and marks stretches of it with cues, so the
 * expected decibels follow from arithmetic alone. The second writes samples and cues to a
 * temporary file, reads them back, then overwrites that same file with damaged bytes and looks for
 * the reason in the error text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioLevels.h"
#include "engine/audio/WavFile.h"

namespace {

// Half of this, 4000 Hz, must stay above the highest tone used below, 1500 Hz, or the tone would
// alias.
constexpr int kRate = 8000;

// `seconds` of a sine of `amplitude` at `hz` added onto `pcm` from `from` seconds.
void AddSine(std::vector<std::int16_t>& pcm, double from, double seconds, double hz, double amplitude) {
    // The buffer must already reach from + seconds, as nothing here grows it. Amplitudes that
    // overlap must sum to at most 1, or the 16-bit cast would wrap; the loudest overlap below is
    // 0.1 + 0.5.
    const auto start = static_cast<std::size_t>(from * kRate);
    for (std::size_t i = 0; i < static_cast<std::size_t>(seconds * kRate); ++i)
        pcm[start + i] = static_cast<std::int16_t>(
            pcm[start + i] +
            std::lround(32767.0 * amplitude * std::sin(2.0 * std::numbers::pi * hz * i / kRate)));
}

TEST(AudioLevelsTest, AnEffectIsMeasuredAgainstTheFreeMusicBeforeIt) {
    engine::WavData wav{kRate, std::vector<std::int16_t>(4 * kRate, 0), {}};
    AddSine(wav.samples, 0.0, 4.0, 220.0, 0.1);   // the music
    AddSine(wav.samples, 2.0, 0.2, 1000.0, 0.2);  // an effect twice as loud as it
    AddSine(wav.samples, 1.5, 0.3, 1500.0, 0.5);  // a loud one just before: not "the music around"
    wav.cues = {{static_cast<std::uint32_t>(1.5 * kRate), static_cast<std::uint32_t>(0.3 * kRate), "loud"},
                {2 * kRate, static_cast<std::uint32_t>(0.2 * kRate), "ding"},
                {3 * kRate, 0, "music pause"},
                {static_cast<std::uint32_t>(0.05 * kRate), static_cast<std::uint32_t>(0.1 * kRate), "early"}};
    const std::vector<engine::EffectLevel> levels = engine::MeasureEffects(wav);
    ASSERT_EQ(levels.size(), 2u)
        << "the first 150 ms have too little music before them; marks are not effects";
    EXPECT_EQ(levels[1].clip, "ding");
    EXPECT_NEAR(levels[1].seconds, 2.0, 1e-9);
    // A sine's RMS is its peak over the root of two, so 0.1 gives about -23 dB. Counting the loud
    // effect, which ends 0.2 s before this one, would raise it.
    EXPECT_NEAR(levels[1].aroundDb, 20 * std::log10(0.1 / std::sqrt(2.0)), 0.1);
    // Tones of different pitch add in power: (0.01 + 0.04) / 0.01 = 5, about 7 dB.
    EXPECT_NEAR(levels[1].overDb, 10 * std::log10(5.0), 0.1) << "music and effect together against the music";

    // Apart, the effect is measured against the music under it.
    const std::vector<float> effect(wav.samples.size(), 0.2f), music(wav.samples.size(), 0.05f);
    // Constant signals have an RMS equal to their value, so 0.2 / 0.05 = 4, about 12 dB.
    EXPECT_NEAR(engine::EffectOverMusic(effect, music, kRate, 100, 2000), 20 * std::log10(4.0), 1e-3);
}

TEST(AudioLevelsTest, ReadingBackKeepsTheSamplesAndMarksAndRefusesWhatIsNotOurs) {
    const std::string path = ::testing::TempDir() + "rowguard_levels_test.wav";
    // Both ends of the 16-bit range are included, so clamping or a lost sign would show.
    const std::vector<std::int16_t> pcm = {0, 100, -100, 32767, -32768};
    const std::vector<engine::WavCue> cues = {{1, 3, "drop"}, {4, 0, "music pause"}};
    std::string error;
    ASSERT_TRUE(engine::WriteWav(path, kRate, pcm, cues, &error)) << error;
    auto wav = engine::ReadWav(path, &error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->samples, pcm);
    ASSERT_EQ(wav->cues.size(), 2u);
    EXPECT_EQ(wav->cues[0].label, "drop");
    EXPECT_EQ(wav->cues[0].length, 3u);
    EXPECT_EQ(wav->cues[1].label, "music pause");
    EXPECT_EQ(wav->cues[1].start, 4u);

    std::ifstream in(path, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    std::string eightBit = good, cut = good.substr(0, 50);
    // Byte 34 holds the low byte of the bits per sample in a standard WAV header.
    eightBit[34] = 8;
    const Case cases[] = {{"not RIFF", "hello, world", "not a RIFF WAVE file"},
                          {"8-bit", eightBit, "8-bit samples"},
                          {"cut short", cut, "runs past the end"}};
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the read.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_FALSE(engine::ReadWav(path, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(path), std::string::npos) << "names the file";
    }
    std::remove(path.c_str());
    EXPECT_FALSE(engine::ReadWav(path, &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

}  // namespace
