/*
 * Checks the audio system from the game's commands down to the samples that come out. The fixture
 * tests drive a world frame by frame and read back what the headless backend noted: the list of
 * plays, the state of channels and music voices and, once a recording is started, the mixed
 * samples. Game time moves by the frame lengths passed in, so an expected sample position is the
 * sum of the frames before it times the rate. The synth tests render recipes and look at sample
 * count, level and sign changes. The SDL tests pick an audio driver through environment variables,
 * which must be set before the backend is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"

namespace {

using engine::AudioRecordKind;
using engine::AudioSystem;
using engine::HeadlessAudioBackend;
using engine::MusicOptions;
using engine::World;

// The low rate keeps buffers small and the sums easy: 0.1 s is 800 samples, so an effect started
// at 0.25 s begins at sample 2000.
constexpr int kRate = 8000;

// A silent clip of the given length.
std::vector<std::int16_t> Pcm(float seconds) { return std::vector<std::int16_t>(int(seconds * kRate), 0); }

// Gives each test a new world. The member order matters, since audio is taken from world and rec
// from audio as they are initialized. rec refers to the headless backend the world starts with, so
// a test that installs another backend builds its own World instead.
class AudioTest : public ::testing::Test {
protected:
    World world;
    AudioSystem& audio = world.audio();
    HeadlessAudioBackend& rec = *audio.headless();

    // The clips are silent because most fixture tests look at bookkeeping, where length is what
    // counts: 0.2 s for an effect that ends soon, 1 s for one that outlasts a few frames, 4 s and
    // 6 s for music.
    void SetUp() override {
        audio.RegisterClip("click", Pcm(0.2f), kRate);
        audio.RegisterClip("boom", Pcm(1.0f), kRate);
        audio.RegisterClip("menu", Pcm(4.0f), kRate);
        audio.RegisterClip("battle", Pcm(6.0f), kRate);
    }
    // One frame; the audio update runs after the world's step.
    void Frame(float seconds = 0.1f) {
        // The clock has to move first: Update then sees the new time, frees channels whose clips
        // have ended and moves the fades on. An effect played after one 0.1 s frame is therefore
        // recorded at 0.1.
        world.Step(seconds);
        audio.Update();
    }
};

TEST_F(AudioTest, EffectsAreRecordedWithTheirGainAndShareChannels) {
    audio.SetMasterVolume(0.5f);
    audio.SetEffectsVolume(0.8f);
    Frame();
    // The recorded volume is master times effects times the play's own: 0.5 * 0.8 * 0.5 = 0.2. An
    // unknown name gives an invalid handle and leaves no record, hence two records for three
    // calls.
    auto a = audio.PlayEffect("click", 0.5f, 1.2f);
    auto b = audio.PlayEffect("click", 0.5f);
    auto none = audio.PlayEffect("no such sound");
    ASSERT_EQ(rec.records().size(), 2u);
    EXPECT_EQ(rec.records()[0].kind, AudioRecordKind::Effect);
    EXPECT_EQ(rec.records()[0].clip, "click");
    EXPECT_FLOAT_EQ(rec.records()[0].volume, 0.5f * 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(rec.records()[0].pitch, 1.2f);
    EXPECT_NEAR(rec.records()[0].time, 0.1, 1e-6);
    EXPECT_NE(a.channel, b.channel) << "two identical effects at once take two channels";
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(audio.PlayingEffectCount(), 2);

    // A channel is held for the clip's length over its pitch, then freed.
    Frame(0.17f);
    EXPECT_FALSE(audio.IsPlaying(a)) << "0.2 s at pitch 1.2 lasts 0.167 s";
    EXPECT_TRUE(audio.IsPlaying(b));
    // The second effect runs at pitch 1 and needs the full 0.2 s; 0.17 + 0.05 = 0.22 s takes it
    // past its end.
    Frame(0.05f);
    EXPECT_EQ(audio.PlayingEffectCount(), 0);

    // With every channel busy the effect that started first makes room.
    audio.SetEffectChannelCount(2);
    auto first = audio.PlayEffect("boom");
    // The frame makes first older than second. Without it both would start at the same time and
    // the choice of which to replace would not be settled by age.
    Frame();
    auto second = audio.PlayEffect("boom");
    auto third = audio.PlayEffect("boom");
    EXPECT_EQ(third.channel, first.channel);
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(second));
    EXPECT_TRUE(audio.IsPlaying(third));
    audio.StopEffect(first);  // a stale handle does not touch the effect now on its channel
    EXPECT_TRUE(audio.IsPlaying(third));
}

// Muting treats sounds by when they start: one already playing keeps its channel at gain 0, while
// a new effect is refused with an invalid handle and no record. Music stays on its voice, so
// unmuting brings back the 0.8 without starting the track again.
TEST_F(AudioTest, MuteSilencesEffectsAndMusic) {
    audio.PlayMusic("menu", {.volume = 0.8f});
    auto held = audio.PlayEffect("boom");
    audio.SetMuted(true);
    Frame();
    EXPECT_FALSE(audio.PlayEffect("click").valid());
    EXPECT_EQ(rec.CountPlays("click"), 0);
    EXPECT_EQ(rec.music(0).clip, "menu") << "the music plays on, silent";
    EXPECT_FLOAT_EQ(rec.music(0).gain, 0.0f);
    EXPECT_FLOAT_EQ(rec.effect(held.channel).gain, 0.0f);
    EXPECT_FLOAT_EQ(audio.MusicGainNow(), 0.0f);

    audio.SetMuted(false);
    Frame();
    EXPECT_FLOAT_EQ(rec.music(0).gain, 0.8f);
    EXPECT_TRUE(audio.PlayEffect("click").valid());
}

TEST_F(AudioTest, MusicFadesCrossFadesAndPausesInPlace) {
    audio.SetMusicVolume(0.5f);
    audio.PlayMusic("menu", {.volume = 0.8f, .fadeSeconds = 1.0f});
    ASSERT_EQ(rec.records().size(), 1u);
    EXPECT_EQ(rec.records()[0].kind, AudioRecordKind::Music);
    // The record holds the level the fade is heading for, 0.5 * 0.8 = 0.4, although the voice
    // starts from silence. Half a second into the 1 s fade the gain is half of that, 0.2.
    EXPECT_FLOAT_EQ(rec.records()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(rec.records()[0].fadeSeconds, 1.0f);
    EXPECT_TRUE(rec.records()[0].loop);
    Frame(0.5f);
    EXPECT_NEAR(audio.MusicGainNow(), 0.2f, 1e-5f) << "halfway through its fade in";

    // Pausing keeps the place, also through real time passing.
    Frame(0.7f);
    audio.PauseMusic();
    // The position stands at 0.5 + 0.7 = 1.2 s when paused, and these 3 s must not add to it.
    // After the resume another 3 s make 4.2 s, which wraps to 0.2 in the 4 s clip.
    Frame(3.0f);
    EXPECT_TRUE(audio.IsMusicPaused());
    EXPECT_TRUE(rec.music(0).paused);
    EXPECT_NEAR(audio.MusicPosition(), 1.2f, 1e-4f);
    audio.ResumeMusic();
    Frame(3.0f);
    EXPECT_NEAR(audio.MusicPosition(), 0.2f, 1e-4f) << "a 4 s loop, 4.2 s in";

    // A switch cross fades: the old voice fades out and stops, the new one comes in.
    audio.PlayMusic("battle", {.volume = 1.0f, .fadeSeconds = 0.5f});
    // The new track counts as the current one from the moment it is asked for, while the old one
    // is still heard on voice 0. That is why the new track sits on voice 1.
    EXPECT_EQ(audio.musicClip(), "battle");
    EXPECT_EQ(rec.music(1).clip, "battle");
    EXPECT_TRUE(rec.music(0).fadingOut);
    // 0.6 s outlasts the 0.5 s cross fade, so the old voice has let go of its clip and the new one
    // is at its full 1.0 * 0.5 = 0.5.
    Frame(0.6f);
    EXPECT_TRUE(rec.music(0).clip.empty());
    EXPECT_NEAR(audio.MusicGainNow(), 0.5f, 1e-5f);

    // A track that does not loop ends by itself.
    audio.PlayMusic("menu", {.loop = false});
    Frame(4.1f);
    EXPECT_TRUE(audio.musicClip().empty());
    EXPECT_FALSE(audio.IsMusicPlaying());
}

// A snapshot is a named set of bus volumes. The music bus multiplies with the track's own volume,
// so halfway from 1 to 0 the device gain is 0.5 * 0.8 = 0.4. The name changes as soon as the
// transition is asked for, before the mix has arrived.
TEST_F(AudioTest, SnapshotTransitionReachesItsVolumes) {
    audio.DefineSnapshot("normal", {.music = 1.0f, .effects = 1.0f});
    audio.DefineSnapshot("muteMusic", {.music = 0.0f, .effects = 1.0f});
    audio.PlayMusic("menu", {.volume = 0.8f});
    auto fx = audio.PlayEffect("boom");

    engine::Time::timeScale = 0.0f;  // the pause that asks for the fade does not stop it
    audio.TransitionTo("muteMusic", 0.5f);
    EXPECT_EQ(audio.snapshot(), "muteMusic");
    Frame(0.25f);
    EXPECT_NEAR(audio.CurrentMix().music, 0.5f, 1e-5f);
    EXPECT_NEAR(rec.music(0).gain, 0.4f, 1e-4f) << "the device follows the fade frame by frame";
    // 0.25 + 0.3 = 0.55 s runs past the 0.5 s transition; the mix must stop at its target and not
    // go below zero.
    Frame(0.3f);
    EXPECT_FLOAT_EQ(audio.CurrentMix().music, 0.0f);
    EXPECT_FLOAT_EQ(rec.music(0).gain, 0.0f);
    EXPECT_FLOAT_EQ(rec.effect(fx.channel).gain, 1.0f) << "the effects bus is untouched";

    // A new transition starts from wherever the mix is.
    audio.TransitionTo("normal", 1.0f);
    Frame(0.5f);
    EXPECT_NEAR(audio.CurrentMix().music, 0.5f, 1e-5f);
    // A transition of no length takes effect inside the call, so the mix is read here without a
    // frame in between.
    audio.TransitionTo("muteMusic", 0.0f);
    EXPECT_FLOAT_EQ(audio.CurrentMix().music, 0.0f);

    // An unknown snapshot name is ignored: the current one stays and nothing is thrown.
    audio.TransitionTo("nowhere", 1.0f);
    EXPECT_EQ(audio.snapshot(), "muteMusic");
    EXPECT_FLOAT_EQ(AudioSystem::DecibelsToGain(0.0f), 1.0f);
    // By the usual 10^(dB / 20), -20 dB is 0.1 and -80 dB would be 0.0001. The comparison with 0
    // would fail on that, so -80 dB has to count as true silence.
    EXPECT_FLOAT_EQ(AudioSystem::DecibelsToGain(-80.0f), 0.0f);
    EXPECT_NEAR(AudioSystem::DecibelsToGain(-20.0f), 0.1f, 1e-6f);
}

// An empty name, a clip without samples and a rate of zero are refused by exception, and the
// refused clip must not be left half registered. Replacing a clip under its old name stops both
// the effect and the music that were using it, then the new length holds: 16000 samples at 8000
// are 2 s.
TEST_F(AudioTest, BadClipsAreRefusedAndReplacingAClipStopsIt) {
    EXPECT_THROW(audio.RegisterClip("", Pcm(0.1f), kRate), std::invalid_argument);
    EXPECT_THROW(audio.RegisterClip("x", {}, kRate), std::invalid_argument);
    EXPECT_THROW(audio.RegisterClip("x", Pcm(0.1f), 0), std::invalid_argument);
    EXPECT_FALSE(audio.HasClip("x"));

    auto h = audio.PlayEffect("boom");
    audio.PlayMusic("boom");
    audio.RegisterClip("boom", Pcm(2.0f), kRate);
    EXPECT_FALSE(audio.IsPlaying(h));
    EXPECT_TRUE(audio.musicClip().empty());
    EXPECT_FLOAT_EQ(audio.ClipLength("boom"), 2.0f);
    EXPECT_FLOAT_EQ(audio.ClipLength("nothing"), 0.0f);
}

TEST_F(AudioTest, OneClipHoldsAtMostItsVoiceLimit) {
    EXPECT_EQ(audio.maxVoicesPerClip(), AudioSystem::kDefaultVoicesPerClip);
    std::vector<engine::AudioHandle> clicks;
    for (int i = 0; i < 4; ++i) {
        clicks.push_back(audio.PlayEffect("click"));
        // The short frames give the clicks different start times, so clicks[0] is clearly the
        // oldest. Together they take 0.04 s, well under the click's 0.2 s, so none has ended when
        // the fifth is played.
        Frame(0.01f);
    }
    EXPECT_EQ(audio.PlayingCount("click"), 4);
    auto fifth = audio.PlayEffect("click");
    EXPECT_EQ(fifth.channel, clicks[0].channel) << "the clip's oldest voice makes room";
    EXPECT_FALSE(audio.IsPlaying(clicks[0]));
    EXPECT_EQ(audio.PlayingCount("click"), 4);
    EXPECT_NE(audio.PlayEffect("boom").channel, fifth.channel) << "another clip takes a free channel";
    EXPECT_EQ(audio.PlayingEffectCount(), 5);

    // With room for one voice, a second boom takes over from the one still playing, so the count
    // stays at 1 and the new handle is the live one.
    audio.SetMaxVoicesPerClip(1);
    auto only = audio.PlayEffect("boom");
    EXPECT_EQ(audio.PlayingCount("boom"), 1);
    EXPECT_TRUE(audio.IsPlaying(only));
    audio.SetMaxVoicesPerClip(0);
    EXPECT_EQ(audio.maxVoicesPerClip(), 1) << "clamped";
}

// ---- the headless recorder ----

// A clip holding one value throughout, as a fraction of full scale.
std::vector<std::int16_t> Level(float seconds, float level) {
    return std::vector<std::int16_t>(int(seconds * kRate), static_cast<std::int16_t>(level * 32767));
}

// The mean of recorded samples [from, to), as a fraction of full scale.
double Mean(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += pcm[i];
    return sum / static_cast<double>(to - from) / 32767.0;
}

TEST_F(AudioTest, RecorderMixesEffectsAtTheirTimeGainAndPitch) {
    audio.RegisterClip("dc", Level(0.1f, 0.5f), kRate);
    ASSERT_TRUE(rec.StartRecording(kRate));
    // The refused call must leave the running recording alone, which the next line checks.
    EXPECT_FALSE(rec.StartRecording(100)) << "a rate outside 8000..192000 is refused";
    EXPECT_TRUE(rec.recording());
    // Each frame adds its length in samples to the recording. The frames of 0.1, 0.15 and 0.15 s
    // put the first effect at sample 800 and the second at 2000.
    Frame(0.1f);
    audio.PlayEffect("dc", 0.5f);  // at 0.1 s, for 0.1 s
    Frame(0.15f);
    audio.PlayEffect("dc", 1.0f, 2.0f);  // at 0.25 s, twice as fast: 0.05 s
    Frame(0.15f);
    const std::vector<std::int16_t>& pcm = rec.recorded();
    ASSERT_EQ(pcm.size(), 3200u) << "0.4 s at 8 kHz";
    // Clip level times play gain times the headroom applied to effects. The second effect plays at
    // gain 1 instead of 0.5, so it comes out at twice this level.
    const double level = 0.5 * 0.5 * engine::kEffectHeadroom;
    EXPECT_NEAR(Mean(pcm, 0, 800), 0.0, 1e-4) << "nothing before the effect";
    EXPECT_NEAR(Mean(pcm, 800, 1600), level, 1e-3) << "the clip at its gain, from its first frame";
    EXPECT_NEAR(Mean(pcm, 1600, 2000), 0.0, 1e-4) << "and not past its end";
    EXPECT_NEAR(Mean(pcm, 2000, 2400), 2 * level, 1e-3);
    EXPECT_NEAR(Mean(pcm, 2405, 3200), 0.0, 1e-3) << "a higher pitch is shorter";

    // Written as a mono 16-bit WAV file, each effect marked where it starts and as long as it plays.
    const std::string path = ::testing::TempDir() + "rowguard_audio_test.wav";
    std::string error;
    ASSERT_TRUE(rec.SaveWav(path, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 44 bytes is the size of a plain PCM WAV header and each sample takes 2 bytes. The file must
    // be larger than the two together because it also carries the effect marks.
    ASSERT_GT(bytes.size(), 44u + 2 * pcm.size());
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    std::int16_t first = 0;
    // Sample 900 lies inside the first effect, which covers 800 to 1600, so the comparison is made
    // on sound and not on silence. Its bytes start at 44 + 1800 = 1844.
    std::memcpy(&first, bytes.data() + 44 + 2 * 900, 2);
    EXPECT_EQ(first, pcm[900]);
    const auto wav = engine::ReadWav(path, &error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->sampleRate, kRate);
    EXPECT_EQ(wav->samples, pcm);
    // Marks are counted in samples: 0.1 s is 800 and 0.25 s is 2000. The second lasts 800 / 2 =
    // 400 because of its pitch.
    ASSERT_EQ(wav->cues.size(), 2u);
    EXPECT_EQ(wav->cues[0].label, "dc");
    EXPECT_EQ(wav->cues[0].start, 800u);
    EXPECT_EQ(wav->cues[0].length, 800u);
    EXPECT_EQ(wav->cues[1].start, 2000u);
    EXPECT_EQ(wav->cues[1].length, 400u) << "twice as fast, half as long";
    std::remove(path.c_str());
    EXPECT_FALSE(rec.SaveWav("/no/such/folder/x.wav", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST_F(AudioTest, RecorderLoopsPausesAndFadesTheMusic) {
    // A ramp of 0.1 s: sample i holds i * 20, so a place in the clip can be read off the recording.
    std::vector<std::int16_t> ramp(800);
    // The largest value is 799 * 20 = 15980, which fits 16 bits.
    for (int i = 0; i < 800; ++i) ramp[i] = static_cast<std::int16_t>(i * 20);
    audio.RegisterClip("ramp", ramp, kRate);
    audio.RegisterClip("dc", Level(4.0f, 0.4f), kRate);
    rec.StartRecording(kRate);
    audio.PlayMusic("ramp");
    Frame(0.25f);
    // This refers to the recorder's own buffer, so later frames show up in pcm without asking
    // again. The first 2000 samples hold two and a half rounds of the 800-sample ramp: samples 50,
    // 850 and 1650 are the same place in the clip, 50 * 20 = 1000. The exact match also shows that
    // music gets no headroom cut.
    const std::vector<std::int16_t>& pcm = rec.recorded();
    ASSERT_EQ(pcm.size(), 2000u);
    EXPECT_EQ(pcm[50], 1000);
    EXPECT_EQ(pcm[850], 1000) << "the loop wraps to its start";
    EXPECT_EQ(pcm[1650], 1000);

    audio.PauseMusic();
    // The pause comes 2000 - 1600 = 400 samples into the ramp and lasts 1600 samples. Sample 3600,
    // the first after the resume, must therefore be ramp[400].
    Frame(0.2f);
    EXPECT_NEAR(Mean(pcm, 2000, 3600), 0.0, 1e-6) << "a paused voice is silent";
    audio.ResumeMusic();
    Frame(0.05f);
    EXPECT_EQ(pcm[3600], ramp[400]) << "and goes on where it stopped";

    // A fade in rises in a straight line.
    audio.StopMusic();
    audio.PlayMusic("dc", {.volume = 1.0f, .fadeSeconds = 1.0f});
    // Taken before the frame runs, so that offsets from here count from the start of the fade. The
    // fade is 8000 samples long: at 2000 the 0.4 clip stands at 0.25 * 0.4 = 0.1, and at 3999
    // close to 0.2.
    const std::size_t start = pcm.size();
    Frame(0.5f);
    EXPECT_NEAR(pcm[start + 2000] / 32767.0, 0.1, 0.002) << "a quarter of the way up";
    EXPECT_NEAR(pcm[start + 3999] / 32767.0, 0.2, 0.002) << "halfway up";
    Frame(1.0f);
    EXPECT_NEAR(Mean(pcm, start + 8400, start + 12000), 0.4, 0.002) << "then full";
    audio.SetMusicTrackVolume(0.5f);
    Frame(0.1f);
    EXPECT_NEAR(pcm.back() / 32767.0, 0.2, 0.002) << "gain changes reach the mix";
    audio.StopMusic(0.5f);
    Frame(0.6f);
    EXPECT_EQ(pcm.back(), 0) << "faded out";
}

TEST_F(AudioTest, AnEffectThatDucksLowersTheMusicWhileItPlaysAndEasesItBack) {
    audio.RegisterClip("steady", Level(4.0f, 0.4f), kRate);
    // The last argument is the gain the music drops to while this clip plays; -9 dB is about
    // 0.355. The chime itself is silent, so what is recorded is the music alone and its level
    // shows the duck directly.
    audio.RegisterClip("chime", Pcm(0.3f), kRate, AudioSystem::DecibelsToGain(-9.0f));
    audio.RegisterClip("tick", Pcm(0.3f), kRate);  // one that leaves the music alone
    rec.StartRecording(kRate, true);
    audio.PlayMusic("steady");
    Frame(0.2f);
    audio.PlayEffect("tick");
    Frame(0.4f);
    const std::vector<std::int16_t>& pcm = rec.recorded();
    // The tick starts at sample 1600 and ends at 4000, so this range covers nearly all of it and
    // the time after.
    EXPECT_NEAR(Mean(pcm, 1700, 4800), 0.4, 1e-3) << "a clip without a duck leaves the music alone";

    audio.PlayEffect("chime");  // at 0.6 s, for 0.3 s
    Frame(0.3f);
    // The chime covers samples 4800 to 7200. The range starts 400 samples, or 50 ms, later so that
    // the way down is not averaged in.
    EXPECT_NEAR(Mean(pcm, 5200, 7200), 0.4 * 0.355, 2e-3) << "down 9 dB within a few milliseconds";
    Frame(0.6f);
    // The music gets 3800 samples, nearly half a second, to rise again before this range begins.
    EXPECT_NEAR(Mean(pcm, 11000, 12000), 0.4, 2e-3) << "and back up after it";
    int largest = 0;
    // Looks for the largest jump between neighbouring samples, which would be heard as a click.
    // Dropping from 0.4 to 0.355 of it in one step would be a jump of about 8450; a limit of 400
    // means the change has to be spread over more than 20 samples.
    for (std::size_t i = 1; i < pcm.size(); ++i) largest = std::max(largest, std::abs(pcm[i] - pcm[i - 1]));
    EXPECT_LT(largest, 400) << "without a step";
    EXPECT_NEAR(rec.recordedMusic()[6000], 0.4 * 0.355, 2e-3) << "the music bus, ducked";
    EXPECT_FLOAT_EQ(rec.recordedEffects()[6000], 0.0f);

    // Played quietly (the player's effects volume down) it ducks less: half as deep at gain 0.25.
    audio.PlayEffect("chime", 0.25f);
    Frame(0.3f);
    EXPECT_NEAR(Mean(pcm, 12400, 14400), 0.4 * (1.0 - 0.645 * 0.5), 3e-3);
}

// Five clip names with four plays each stay within the per-clip voice limit and the 32 channels,
// so 20 effects sound together on top of full-scale music. The sum is far over full scale, and the
// peak must land between 0.9 and 0.951: held down by the limiter, yet still loud.
TEST_F(AudioTest, ManyLoudSoundsAtOnceBendBelowFullScale) {
    audio.SetEffectChannelCount(32);
    rec.StartRecording(kRate);
    audio.RegisterClip("full", Level(0.5f, 1.0f), kRate);
    audio.PlayMusic("full");
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        audio.RegisterClip(name, Level(0.5f, 1.0f), kRate);
        for (int i = 0; i < 4; ++i) audio.PlayEffect(name);
    }
    Frame(0.3f);
    const std::vector<std::int16_t>& pcm = rec.recorded();
    const auto peak = *std::max_element(pcm.begin(), pcm.end());
    EXPECT_LT(peak, 32767 * 0.951) << "under the limiter's ceiling";
    EXPECT_GT(peak, 32767 * 0.9);
    // Quiet sounds pass untouched.
    engine::SoftLimiter limiter(kRate);
    float quiet[4] = {0.5f, -0.6f, 0.3f, 0.0f};
    limiter.Process(quiet, 4, 1);
    EXPECT_FLOAT_EQ(quiet[1], -0.6f);
}

}  // namespace

// ---- sounds from recipes ----

#include <nlohmann/json.hpp>

#include "engine/audio/SoundSynth.h"

namespace {

using engine::SoundRecipe;
using engine::SoundSynth;
using engine::Waveform;

// Counts sign changes between neighbouring samples, with zero taken as positive. A plain wave
// changes sign twice per period, so the count over a known time gives its pitch. The loop starts
// one past from, so nothing before the range is read.
int ZeroCrossings(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (pcm[i - 1] < 0) != (pcm[i] < 0);
    return n;
}

TEST(SoundSynth, RendersTonesSweepsAndNoiseDeterministically) {
    SoundRecipe tone = SoundSynth::Tone(Waveform::Sine, 441.0f, 0.1f);
    tone.sampleRate = 44100;
    tone.gain = 0.5f;
    // Short attack and release with a full level between them: the middle of the tone reaches the
    // recipe's gain unchanged, so the peak below must be 0.5 * 32767, and both ends must be near
    // zero.
    tone.voices[0].envelope = {0.01f, 0.0f, 1.0f, 0.01f};
    auto pcm = SoundSynth::Render(tone);
    ASSERT_EQ(pcm.size(), 4410u);
    EXPECT_NEAR(ZeroCrossings(pcm, 0, pcm.size()), 88, 2);  // 44.1 periods
    auto peak = *std::max_element(pcm.begin(), pcm.end());
    EXPECT_NEAR(peak, 0.5 * 32767, 200);
    EXPECT_LT(std::abs(pcm.front()), 100) << "the attack starts from silence";
    EXPECT_LT(std::abs(pcm.back()), 200) << "the release ends in silence";

    SoundRecipe sweep = SoundSynth::Tone(Waveform::Square, 200.0f, 0.4f, 800.0f);
    auto s = SoundSynth::Render(sweep);
    // Compares the first and last quarter of the sweep. If the pitch rises in a straight line from
    // 200 to 800 Hz, they average 275 and 725 Hz, a ratio of about 2.6, so the factor of 2 leaves
    // some room.
    const std::size_t q = s.size() / 4;
    EXPECT_GT(ZeroCrossings(s, 3 * q, s.size()), 2 * ZeroCrossings(s, 0, q)) << "the pitch rises";

    SoundRecipe noise = SoundSynth::NoiseBurst(0.2f, 2000.0f);
    auto n1 = SoundSynth::Render(noise);
    EXPECT_EQ(n1, SoundSynth::Render(noise)) << "the same recipe gives the same samples";
    noise.seed = 99;
    EXPECT_NE(n1, SoundSynth::Render(noise));

    // Loud voices together clip at full scale instead of wrapping around.
    SoundRecipe loud = SoundSynth::Tone(Waveform::Square, 100.0f, 0.05f);
    loud.gain = 4.0f;
    // Gain and volume multiply to 16 times full scale. Converting that straight to 16 bits would
    // not keep the level, so the renderer has to limit it first, evenly at +32767 and -32767.
    loud.voices[0].volume = 4.0f;
    auto clipped = SoundSynth::Render(loud);
    EXPECT_EQ(*std::max_element(clipped.begin(), clipped.end()), 32767);
    EXPECT_EQ(*std::min_element(clipped.begin(), clipped.end()), -32767);

    engine::World world;
    SoundSynth::RenderInto(world.audio(), "blip", tone);
    EXPECT_NEAR(world.audio().ClipLength("blip"), 0.1f, 1e-6f);
}

TEST(SoundSynth, ReadsRecipesAndNamesTheFaultyKey) {
    auto recipe = SoundSynth::FromJson(nlohmann::json::parse(R"({
        "sampleRate": 16000, "gain": 0.6, "seed": 5,
        "voices": [{"wave": "noise", "duration": 0.3, "lowPassHz": 1500, "release": 0.2},
                   {"wave": "triangle", "start": 0.05, "duration": 0.1, "frequency": 660, "endFrequency": 330}]
    })"),
                                       "sounds.json");
    ASSERT_EQ(recipe.voices.size(), 2u);
    EXPECT_EQ(recipe.voices[0].wave, Waveform::Noise);
    EXPECT_FLOAT_EQ(recipe.voices[0].frequency, 16000.0f) << "noise with no rate changes every sample";
    EXPECT_FLOAT_EQ(recipe.voices[0].envelope.release, 0.2f);
    EXPECT_FLOAT_EQ(recipe.voices[1].endFrequency, 330.0f);
    // The length is set by the voice that ends last: the noise ends at 0.3 s and the triangle at
    // 0.05 + 0.1 = 0.15 s, so 0.3 * 16000 = 4800 samples.
    EXPECT_EQ(SoundSynth::Render(recipe).size(), 4800u);
    EXPECT_FLOAT_EQ(recipe.MusicDuck(), 1.0f) << "no duck unless asked for";
    recipe.duckMusicDb = -20.0f;
    EXPECT_NEAR(recipe.MusicDuck(), 0.1f, 1e-6f);

    // Each recipe is paired with the place its error must name, written as a path from the root. A
    // misspelled key is refused instead of skipped, a missing one is reported at the place it
    // belongs, and a root that is not an object is reported as a bare slash.
    const std::pair<const char*, const char*> faults[] = {
        {R"({"voices": [{"wave": "sine", "frequncy": 300}]})", "/voices/0/frequncy"},
        {R"({"voices": [{"wave": "sine", "duration": "long"}]})", "/voices/0/duration"},
        {R"({"voices": [{"duration": 0.1}]})", "/voices/0/wave"},
        {R"({"voices": [{"wave": "organ"}]})", "/voices/0/wave"},
        {R"({"voices": [{"wave": "saw", "frequency": 0}]})", "/voices/0/frequency"},
        {R"({"voices": [{"wave": "saw"}, {"wave": "saw", "sustain": 2}]})", "/voices/1/sustain"},
        {R"({"sampleRate": 100, "voices": [{"wave": "saw"}]})", "/sampleRate"},
        {R"({"voices": []})", "/voices"},
        {R"({"gain": 1})", "/voices"},
        {R"({"duckMusicDb": 3, "voices": [{"wave": "saw"}]})", "/duckMusicDb"},
        {R"([1, 2])", "/"},
    };
    for (auto [text, path] : faults) {
        SCOPED_TRACE(text);
        try {
            SoundSynth::FromJson(nlohmann::json::parse(text), "sounds.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // The colon after the path makes the match exact: an error at /voices/0/wave does not
            // pass for one at /voices.
            EXPECT_NE(std::string(e.what()).find(std::string("sounds.json: ") + path + ":"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace

// ---- the SDL device ----

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/SoftwareMix.h"
#include "engine/sdl/SdlAudioBackend.h"

namespace {

// Sets SDL's audio driver (and other variables) for one test and puts the old values back.
class EnvScope {
public:
    // Copies the old value before setenv, because the pointer from getenv may not outlive the
    // change. The flag keeps a variable that was unset apart from one that was set to an empty
    // string.
    void Set(const char* name, const std::string& value) {
        if (const char* old = std::getenv(name))
            saved_.push_back({name, old, true});
        else
            saved_.push_back({name, "", false});
        setenv(name, value.c_str(), 1);
    }
    // Goes backwards so that a name set twice ends with the value it had before the first Set.
    ~EnvScope() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved {
        std::string name, value;
        bool had;
    };
    std::vector<Saved> saved_;
};

// A sine of `amplitude` (full scale 1) at `hz`, one second at `rate`.
engine::AudioClip Sine(float amplitude, float hz, int rate) {
    engine::AudioClip clip;
    clip.name = "tone";
    clip.sampleRate = rate;
    // A whole number of hertz makes the last sample lead smoothly back into the first, so the clip
    // can loop as music without a click. At 441 Hz and 44100 samples a second, one period is
    // exactly 100 samples.
    for (int i = 0; i < rate; ++i)
        clip.samples.push_back(static_cast<std::int16_t>(
            std::lround(amplitude * 32767.0f * std::sin(2.0 * 3.14159265358979 * hz * i / rate))));
    return clip;
}

double Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float x : samples) sum += static_cast<double>(x) * x;
    // The floor of 1 on the count makes an empty input give 0 instead of dividing by zero.
    return std::sqrt(sum / std::max<std::size_t>(samples.size(), 1));
}

// The device plays the game's own mix: what the SDL backend hands the sound card (captured by
// SDL's disk driver) is, on every channel, the level the headless recorder mixes for the same
// commands: effects below music by the same headroom, music at its gain, nothing lost or doubled.
TEST(SdlAudio, TheDevicePlaysTheRecordersMix) {
    // SDL picks its driver when the audio subsystem starts, so once it is running the variables
    // set below would have no effect.
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already started by someone else";
    const std::string file = (std::filesystem::path(testing::TempDir()) / "rowguard-disk-audio.raw").string();
    std::filesystem::remove(file);
    EnvScope env;
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", file);
    const engine::AudioClip tone = Sine(0.5f, 441.0f, 44100);
    struct Case {
        const char* what;
        bool effect;
        float gain;
    };
    for (const Case c : {Case{"music", false, 0.8f}, Case{"effect", true, 1.0f}}) {
        SCOPED_TRACE(c.what);
        {
            // The device lives in its own block and is closed at the end of it, before the
            // captured file is read. The clip has to outlive it.
            engine::SdlAudioBackend device(44100);
            ASSERT_TRUE(device.IsAudible()) << SDL_GetError();
            EXPECT_EQ(device.frequency(), 44100);
            device.SetEffectChannels(2);
            device.LoadClip(1, tone);
            if (c.effect)
                device.PlayEffect(1, 1, c.gain, 1.0f);
            else
                device.PlayMusic(0, 1, c.gain, true, 0.0f);
            // Waits for half a second of sound to be played, with a limit of 100 rounds so that a
            // stalled device fails the checks below instead of hanging the test.
            for (int i = 0; i < 100 && device.framesPlayed() < 44100 / 2; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            device.UnloadClip(1);  // stops what plays it, then lets go
        }
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto* pcm = reinterpret_cast<const std::int16_t*>(bytes.data());
        // One frame is 4 bytes: a 16-bit sample for each of two channels.
        const std::size_t frames = bytes.size() / 4;
        ASSERT_GT(frames, 44100u / 4);
        // From a little after the first sound (the device may have played silence before it).
        std::size_t first = 0;
        while (first < frames && pcm[2 * first] == 0) ++first;
        // Skips 1024 frames past the first sound to stay clear of its start, then needs 8820 more,
        // which is 0.2 s.
        ASSERT_LT(first + 1024 + 8820, frames);
        std::vector<float> left;
        for (std::size_t f = first + 1024; f < first + 1024 + 8820; ++f) {
            ASSERT_EQ(pcm[2 * f], pcm[2 * f + 1]) << "the same mix on both channels, frame " << f;
            left.push_back(pcm[2 * f] / 32767.0f);
        }
        // Runs the same command through the mixer directly to get the reference. Levels are
        // compared instead of single samples, because the captured range starts at another point
        // in the wave.
        engine::SoftwareMix mix(44100);
        mix.SetEffectChannels(2);
        if (c.effect)
            mix.PlayEffect(1, &tone, c.gain, 1.0f);
        else
            mix.PlayMusic(0, &tone, c.gain, true, 0.0f, 0.0);
        std::vector<float> expected;
        mix.Mix(0.0, 8820, expected);
        // The ratio in decibels: 0.1 dB allows a difference of a little over 1 percent.
        EXPECT_NEAR(20 * std::log10(Rms(left) / Rms(expected)), 0.0, 0.1);
        // Checks the reference itself, so that two equal but wrong mixes do not pass. A sine's RMS
        // is its peak over the square root of 2, so the music case gives 0.5 * 0.8 / 1.414 =
        // 0.283.
        EXPECT_NEAR(Rms(expected),
                    0.5 * c.gain * (c.effect ? engine::kEffectHeadroom : 1.0f) / std::sqrt(2.0), 0.01);
    }
    std::filesystem::remove(file);
}

// A clip replaced and the channels changed while the device plays them: nothing plays freed
// samples (the sanitizer build would say), and the device closes cleanly.
TEST(SdlAudio, PlaysThroughTheDeviceAndLetsGoCleanly) {
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already started by someone else";
    EnvScope env;
    env.Set("SDL_AUDIODRIVER", "dummy");
    World world;
    AudioSystem& audio = world.audio();
    audio.RegisterClip("boom", Pcm(0.5f), kRate);
    audio.RegisterClip("menu", Pcm(1.0f), kRate);
    // The clips were registered before this backend was installed, and it has to play them all the
    // same. From here on headless() returns null.
    audio.SetBackend(std::make_unique<engine::SdlAudioBackend>());
    ASSERT_TRUE(audio.IsAudible());
    EXPECT_EQ(audio.headless(), nullptr);

    audio.PlayEffect("boom", 1.0f, 0.9f);
    audio.PlayEffect("boom", 0.5f, 1.0f);
    audio.PlayMusic("menu", {.fadeSeconds = 0.5f});
    world.Step(0.1f);
    audio.Update();
    audio.PlayMusic("boom", {.fadeSeconds = 0.2f});
    audio.PauseMusic();
    audio.ResumeMusic();
    // At this point the clip is in use as an effect and as music at once, so both have to let go
    // of the old samples before they are replaced.
    audio.RegisterClip("boom", Pcm(0.2f), kRate);  // replaced while it plays
    audio.SetEffectChannelCount(4);
    audio.PlayEffect("boom");
    // Real time has to pass here for the device to ask for sound after the changes; stepping the
    // world does not make it run.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    world.Step(0.1f);
    audio.Update();
}

TEST(SdlAudio, AMissingDeviceFallsBackToSilence) {
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already started by someone else";
    EnvScope env;
    // SDL knows no driver of this name, so opening the device fails. The backend must still be
    // built without throwing, and the audio system keeps its channels and current track as if
    // sound were coming out.
    env.Set("SDL_AUDIODRIVER", "no-such-driver");
    World world;
    AudioSystem& audio = world.audio();
    audio.RegisterClip("boom", Pcm(0.5f), kRate);
    audio.SetBackend(std::make_unique<engine::SdlAudioBackend>());
    EXPECT_FALSE(audio.IsAudible());
    EXPECT_TRUE(audio.PlayEffect("boom").valid()) << "the game's view of channels is unchanged";
    audio.PlayMusic("boom", {.fadeSeconds = 1.0f});
    audio.Update();
    EXPECT_EQ(audio.musicClip(), "boom");
}

TEST_F(AudioTest, AClipMadeLaterIsWaitedForOrTakenInByUpdate) {
    // Asked for before it is made: the lookup waits for it, and music plays it from the start.
    std::promise<void> go;
    // A shared future can be copied into the render function; a plain one can only be moved, which
    // would make the function impossible to copy.
    std::shared_future<void> ready = go.get_future().share();
    audio.RegisterClipLater(
        "song",
        [ready] {
            ready.wait();
            return Pcm(3.0f);
        },
        kRate);
    // The render has to be let go from another thread, since HasClip blocks this one until the
    // clip is made. The short sleep makes it likely that HasClip is already waiting by then.
    std::thread release([&go] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        go.set_value();
    });
    EXPECT_TRUE(audio.HasClip("song"));  // waits for the render
    // Joined before go leaves scope, as the thread refers to it, and because destroying a thread
    // that is still joinable ends the program.
    release.join();
    EXPECT_FLOAT_EQ(audio.ClipLength("song"), 3.0f);
    audio.PlayMusic("song");
    EXPECT_EQ(audio.musicClip(), "song");

    // Not asked for: a later update takes it in.
    audio.RegisterClipLater(
        "jingle", [] { return Pcm(0.5f); }, kRate);
    // Polls with FindClip because HasClip would wait for the clip itself and leave nothing for
    // Update to do. The 200 rounds keep the loop from running for ever.
    for (int i = 0; i < 200 && !audio.FindClip("jingle"); ++i) audio.Update();
    EXPECT_FLOAT_EQ(audio.ClipLength("jingle"), 0.5f);

    // A render that fails leaves no clip, and says why.
    audio.RegisterClipLater(
        "broken", []() -> std::vector<std::int16_t> { throw std::runtime_error("no notes"); }, kRate);
    // The exception thrown by the render stays inside the audio system: the caller sees a name
    // without a clip, with length 0 like an unknown one.
    EXPECT_FALSE(audio.HasClip("broken"));
    EXPECT_FLOAT_EQ(audio.ClipLength("broken"), 0.0f);
}

}  // namespace
