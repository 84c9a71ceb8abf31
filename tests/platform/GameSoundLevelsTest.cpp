/*
 * Measures how loud the shipped sounds come out, by playing them through the audio manager over
 * the stage's music and recording effects and music both mixed and apart. The level fixture runs
 * for stages 0 and 1, which start different music. Each play leaves a cue with its start and
 * length in samples, and those cues cut the windows that are compared in decibels. The other
 * checks average the samples of the music and of the effect clips to find waves that sit off zero.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "config/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioLevels.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/base/Event.h"
#include "engine/core/World.h"
#include "platform/AudioManager.h"
#include "platform/SoundPool.h"

namespace {

using rg::AudioManager;
using rg::SoundName;

// Recording, cue positions and one-second windows all count samples at this rate.
constexpr int kRate = 44100;

// Loaded on the first call and kept until the process ends, so the references and the list pointer
// given to the manager stay valid across tests.
const rg::GameData& Shipped() {
    static const rg::GameDataLoad load = rg::LoadGameData(std::nullopt);
    return *load.data;
}

// The shipped sounds as a player hears them in a battle: the audio manager with the game's
// sound list over the battle music at the default volumes, recorded with the buses apart.
class GameSoundLevelsTest : public ::testing::TestWithParam<int> {
protected:
    engine::World world;
    engine::AudioSystem& audio = world.audio();
    engine::HeadlessAudioBackend& rec = *audio.headless();
    engine::Event<> before;
    engine::Event<int> after;

    // Clips are registered before the scene event asks for music, and the manager is wired while
    // inactive so that activation sees its list, pool and events.
    void SetUp() override {
        Shipped().soundDetailsListData.RegisterClips(audio);
        engine::GameObject* o = world.CreateObject("AudioManager");
        o->SetActive(false);
        auto* pool = o->AddComponent<rg::SoundPool>();
        auto* manager = o->AddComponent<AudioManager>();
        manager->soundDetailsListData = &Shipped().soundDetailsListData;
        manager->pool = pool;
        manager->beforeSceneLoadEvent = &before;
        manager->afterSceneLoadEvent = &after;
        o->SetActive(true);
        Step();
        after.Invoke(GetParam());  // a battle: stage 0 plays the menu's music, the others their own
        Seconds(1.5f);             // past the scene's fade in
    }
    void Step() {
        world.Step(1.0f / 60.0f);
        audio.Update();
    }
    // Runs whole frames and drops a fraction: 1.5 s is 90 frames.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) Step();
    }
};

// Each sound, played alone at moments spread over the music: its figures as measured.
struct Figures {
    // The starting values of the lowest and the loudest figure are extremes, so the first
    // measurement replaces them in min and max.
    double lowestOverMusicUnder = 1e9;  // the effect's loudest 50 ms against the music under it
    double medianOverAround = 0.0;      // the recording's loudest 50 ms against the music around
    double loudestDb = -120.0;          // the effect's own loudest 50 ms
};

TEST_P(GameSoundLevelsTest, PayOffsStandWellOverTheMusicAndTheMoveClickStaysUnderTheDrop) {
    const std::map<SoundName, const char*> sounds = {{SoundName::DecreaseBlocks, "row clear"},
                                                     {SoundName::ShowPowerUp, "power-up / level-up"},
                                                     {SoundName::DropTetris, "drop"},
                                                     {SoundName::MoveTetris, "move"},
                                                     {SoundName::Attack, "attack"}};
    // The second argument asks for the buses to be kept apart; recordedEffects and recordedMusic
    // are read from it further down.
    ASSERT_TRUE(rec.StartRecording(kRate, true));
    std::map<SoundName, std::vector<engine::WavCue>> played;
    // Going round all five sounds, rather than repeating one, puts plays of the same sound about
    // 6.5 s apart, so each meets six different passages of the music.
    for (int round = 0; round < 6; ++round)
        for (const auto& [name, what] : sounds) {
            Seconds(1.3f);
            AudioManager::PlaySoundEffect(name);
            // The newest cue belongs to the play just made, so it must be read before another
            // effect starts.
            played[name].push_back(rec.cues().back());
        }
    // Lets the last effect ring out, so that its cue's window lies inside the recording.
    Seconds(1.0f);
    rec.StopRecording();

    const engine::WavData wav{kRate, rec.recorded(), rec.cues()};
    const std::vector<engine::EffectLevel> around = engine::MeasureEffects(wav);
    std::map<SoundName, Figures> figures;
    std::string table;  // the figures, for a failure to show
    for (const auto& [name, cues] : played) {
        Figures& f = figures[name];
        std::vector<double> overAround;
        for (const engine::WavCue& c : cues) {
            // Keeps the worst of the six plays, since a pay-off has to be heard over the loudest
            // passage it meets and not just on average.
            f.lowestOverMusicUnder = std::min(
                f.lowestOverMusicUnder, engine::EffectOverMusic(rec.recordedEffects(), rec.recordedMusic(),
                                                                kRate, c.start, c.start + c.length));
            f.loudestDb = std::max(f.loudestDb, engine::LoudestWindowDb(rec.recordedEffects(), kRate, c.start,
                                                                        c.start + c.length));
            for (const engine::EffectLevel& e : around)
                if (e.seconds * kRate == c.start) overAround.push_back(e.overDb);
        }
        // The median is read by index, which needs at least one measurement matched to a cue.
        ASSERT_FALSE(overAround.empty());
        std::sort(overAround.begin(), overAround.end());
        // For an even count this is the upper of the two middle values: index 3 of six.
        f.medianOverAround = overAround[overAround.size() / 2];
        // Gathers the lines of all sounds before any limit is checked, so one failure shows the
        // whole balance.
        table += fmt::format(
            "\n  {:<20} over the music under it {:+5.1f} dB (lowest), over the music around "
            "{:+5.1f} dB (median), loudest {:+5.1f} dB",
            sounds.at(name), f.lowestOverMusicUnder, f.medianOverAround, f.loudestDb);
    }
    for (SoundName payOff : {SoundName::DecreaseBlocks, SoundName::ShowPowerUp}) {
        // 6 dB is about twice the amplitude, and it is asked of the quietest case as well as of
        // the median.
        EXPECT_GE(figures[payOff].lowestOverMusicUnder, 6.0) << sounds.at(payOff) << table;
        EXPECT_GE(figures[payOff].medianOverAround, 6.0) << sounds.at(payOff) << table;
    }
    // Compares the loudest move with the loudest drop; 3 dB lower is about 0.71 of the amplitude.
    EXPECT_LT(figures[SoundName::MoveTetris].loudestDb, figures[SoundName::DropTetris].loudestDb - 3.0)
        << "the move click under the drop" << table;
}

TEST_P(GameSoundLevelsTest, TheMusicCarriesNoOffset) {
    const engine::AudioClip* music = audio.FindClip(audio.musicClip());
    ASSERT_NE(music, nullptr);
    const std::vector<float> pcm = engine::ToFloat(music->samples);
    double worst = 0.0;
    // Takes whole seconds only: 2.5 s of music gives two windows and the last half second is left
    // out. Short windows matter because offsets of opposite sign in different passages would
    // cancel over the full track.
    for (std::size_t at = 0; at + kRate <= pcm.size(); at += kRate)
        worst = std::max(worst, std::fabs(engine::Mean(pcm, at, at + kRate)));
    EXPECT_LT(worst, 0.002) << "the mean of its worst second";
}

// Lopsided waves (narrow squares) sit off zero unless filtered; a loud one offsets the whole mix.
TEST(GameSoundOffsets, NoShippedEffectSitsOffZero) {
    engine::AudioSystem audio(true);
    Shipped().soundDetailsListData.RegisterClips(audio);
    for (const auto& [name, recipe] : Shipped().soundDetailsListData.clips) {
        // A square wave that is high for a quarter of its period averages 0.25 - 0.75 = -0.5 of
        // its level. The limit is on the absolute mean, so a lean to either side counts.
        const std::vector<float> pcm = engine::ToFloat(audio.FindClip(name)->samples);
        EXPECT_LT(std::fabs(engine::Mean(pcm, 0, pcm.size())), 0.005) << name;
    }
}

// The values are the stage numbers passed to the after-load event in SetUp.
INSTANTIATE_TEST_SUITE_P(FirstAndLaterStages, GameSoundLevelsTest, ::testing::Values(0, 1));

}  // namespace
