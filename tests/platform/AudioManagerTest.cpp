/*
 * Drives the audio manager through scene-load events and its static calls, then reads the outcome
 * from a headless backend that keeps records of what was played. The fixture registers clips,
 * wires the manager while its object is inactive, then activates it. From there, raising before
 * and then after plays the part of a scene change, and Step moves the world ahead of the audio
 * system. The tests flip the muted flag and the global time scale to see sounds withheld or
 * players held back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/SoundDetailsList_SO.h"
#include "engine/audio/Audio.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/base/Event.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "platform/AudioManager.h"
#include "platform/SoundPool.h"

namespace {

using engine::AudioRecordKind;
using rg::AudioManager;
using rg::SoundName;

constexpr int kRate = 8000;

// The product is truncated to whole samples: 0.25 s at 8000 gives 2000 zeros. Most tests need a
// clip's length and name, not its content.
std::vector<std::int16_t> Silence(float seconds) {
    return std::vector<std::int16_t>(int(seconds * kRate), 0);
}

// The audio manager of the manager scene on a headless world, with a small sound list of its
// own: a click, the two music entries and two battle cries; "AddItems" has no entry.
class AudioManagerTest : public ::testing::Test {
protected:
    // Must stay above audio and rec, which are bound from it while the fixture is constructed in
    // declaration order.
    engine::World world;
    engine::AudioSystem& audio = world.audio();
    engine::HeadlessAudioBackend& rec = *audio.headless();
    rg::SoundDetailsList_SO sounds;
    engine::Event<> before;
    engine::Event<int> after;
    bool muted = false;
    AudioManager* manager = nullptr;
    rg::SoundPool* pool = nullptr;

    void SetUp() override {
        for (const char* clip : {"click", "cry_a", "cry_b"}) audio.RegisterClip(clip, Silence(0.25f), kRate);
        audio.RegisterClip("menu", Silence(8.0f), kRate);
        audio.RegisterClip("battle", Silence(8.0f), kRate);
        sounds.soundDetailsList = {{SoundName::BtnClick, "click", 1.0f, 1.0f, 0.8f},
                                   {SoundName::MenuMusic, "menu", 1.0f, 1.0f, 0.8f},
                                   {SoundName::GameMusic, "battle", 1.0f, 1.0f, 0.5f}};
        sounds.farmerAttackDetailsList = {{SoundName::FarmerReadyAttack, "cry_a", 0.9f, 1.1f, 0.6f},
                                          {SoundName::FarmerReadyAttack, "cry_b", 0.9f, 1.1f, 0.6f}};

        engine::GameObject* o = world.CreateObject("AudioManager");
        // Kept inactive until the fields are filled in, so that activation finds the list, the
        // pool and both events in place.
        o->SetActive(false);
        pool = o->AddComponent<rg::SoundPool>();
        // Small enough for three effects held at once to outgrow it.
        pool->poolSize = 2;
        manager = o->AddComponent<AudioManager>();
        manager->soundDetailsListData = &sounds;
        manager->pool = pool;
        // Reads the fixture's flag at each call, so a test can change muted after the manager has
        // been set up.
        manager->isMuteSFX = [this] { return muted; };
        manager->beforeSceneLoadEvent = &before;
        manager->afterSceneLoadEvent = &after;
        o->SetActive(true);
        Step();
    }
    // One frame: the world goes first, so what components ask of the audio during the step is
    // there for this update.
    void Step(float seconds = 1.0f / 60.0f) {
        world.Step(seconds);
        audio.Update();
    }
    // Advances in steps of 0.05 s. Rounding in the float sum can add a step, so callers leave
    // slack, such as waiting 0.4 s for clips of 0.25 s.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) Step(0.05f);
    }
    // Counts the starts on record. A restart of the same clip shows here, while musicClip would
    // still give the same name.
    int MusicStarts() const {
        int n = 0;
        for (const auto& r : rec.records()) n += r.kind == AudioRecordKind::Music;
        return n;
    }
};

TEST_F(AudioManagerTest, MusicFollowsTheSceneLoadedAndStageZeroKeepsTheMenuMusic) {
    before.Invoke();
    EXPECT_EQ(audio.snapshot(), AudioManager::kMuteMusicSnapshot);
    after.Invoke(0);  // the menu
    EXPECT_EQ(audio.snapshot(), AudioManager::kNormalSnapshot);
    EXPECT_EQ(audio.musicClip(), "menu");
    EXPECT_FLOAT_EQ(manager->MusicVolumeDb(), 0.0f) << "volume 0.8 is 0 dB";
    Seconds(2.0f);

    // Menu to stage 0: the same music plays on, without a restart.
    before.Invoke();
    after.Invoke(0);
    EXPECT_EQ(MusicStarts(), 1);
    // Two seconds have played since the first start; a restart would have put the position back
    // near 0.
    EXPECT_GT(audio.MusicPosition(), 1.5f);

    // Stage 1 plays the battle music, at volume 0.5 = -30 dB.
    before.Invoke();
    after.Invoke(1);
    EXPECT_EQ(audio.musicClip(), "battle");
    EXPECT_EQ(MusicStarts(), 2);
    EXPECT_FLOAT_EQ(manager->MusicVolumeDb(), -30.0f);
    // Dividing by the mix's music gain leaves the music's own gain, which at -30 dB is
    // 10^(-30/20), about 0.032.
    EXPECT_NEAR(audio.MusicGainNow() / audio.CurrentMix().music, engine::AudioSystem::DecibelsToGain(-30.0f),
                1e-4f);

    const nlohmann::json state = manager->ConsoleState();
    EXPECT_EQ(state["music"], "battle");
    EXPECT_EQ(state["musicName"], "GameMusic");
    EXPECT_EQ(state["mixer"], "normal");
}

TEST_F(AudioManagerTest, PauseAndContinueResumeTheMusicWhereItStopped) {
    after.Invoke(0);
    Seconds(1.0f);
    AudioManager::MuteMusic();
    EXPECT_TRUE(audio.IsMusicPaused());
    EXPECT_EQ(audio.snapshot(), AudioManager::kMuteMusicSnapshot);
    // Taken after the pause call: the music still runs while it fades, so the position it is held
    // at lies kPauseFadeSeconds further on. The tolerance of 0.06 covers one step of 0.05 s.
    const float fadingFrom = audio.MusicPosition();
    Seconds(3.0f);
    AudioManager::NormalMusic();
    EXPECT_FALSE(audio.IsMusicPaused());
    EXPECT_EQ(audio.snapshot(), AudioManager::kNormalSnapshot);
    EXPECT_NEAR(audio.MusicPosition(), fadingFrom + AudioManager::kPauseFadeSeconds, 0.06f)
        << "held where its fade out ended";
    EXPECT_EQ(MusicStarts(), 1);
}

TEST_F(AudioManagerTest, PausingAndGoingOnFadeTheMusicWithoutAStep) {
    // A loud steady tone as the menu's music: any cut shows as a step between two samples.
    audio.RegisterClip("menu", std::vector<std::int16_t>(8 * kRate, 16000), kRate);
    rec.StartRecording(kRate);
    after.Invoke(0);
    for (int i = 0; i < 90; ++i) Step();
    // The recorded length so far is the index of the first sample after the pause call; 90 steps
    // add about 1.5 s, or 12000 samples.
    const std::size_t paused = rec.recorded().size();
    AudioManager::MuteMusic();
    for (int i = 0; i < 90; ++i) Step();
    const std::size_t resumed = rec.recorded().size();
    AudioManager::NormalMusic();
    for (int i = 0; i < 90; ++i) Step();

    const std::vector<std::int16_t>& pcm = rec.recorded();
    int largest = 0;
    // Starts ten samples early to include the joint at the pause itself, yet leaves out the start
    // of the music. A hard cut would measure 16000 here, against the limit of 400.
    for (std::size_t i = paused - 10; i + 1 < pcm.size(); ++i)
        largest = std::max(largest, std::abs(pcm[i + 1] - pcm[i]));
    EXPECT_LT(largest, 400) << "of a level of 16000: the pause and the going on fade";
    EXPECT_EQ(pcm[resumed - 1], 0) << "silent while paused";
    EXPECT_NEAR(pcm.back(), 16000, 2) << "and back at full level";
}

TEST_F(AudioManagerTest, TheSoundSwitchSilencesEffectsAndKeepsTheMusicOff) {
    after.Invoke(0);
    AudioManager::MuteMusic();  // the pause panel is up
    muted = true;               // and the player turns the sound off on it
    // Drops the record of the menu music's start, so the empty check at the end covers only what
    // happens with the sound off.
    rec.ClearRecords();

    AudioManager::PlaySoundEffect(SoundName::BtnClick);
    AudioManager::PlayFarmerSFX();
    AudioManager::NormalMusic();  // continue
    EXPECT_TRUE(audio.IsMusicPaused()) << "the music does not come back";
    before.Invoke();
    after.Invoke(1);  // back to a battle
    EXPECT_EQ(audio.musicClip(), "menu") << "scene loads leave the music as it was";
    EXPECT_TRUE(audio.IsMusicPaused());
    EXPECT_EQ(audio.snapshot(), AudioManager::kMuteMusicSnapshot);
    EXPECT_TRUE(rec.records().empty());
    EXPECT_TRUE(manager->EffectHistory().empty());
}

TEST_F(AudioManagerTest, EffectsTakePlayersFromThePoolAndAMissingEntryIsSilent) {
    AudioManager::PlaySoundEffect(SoundName::BtnClick);
    AudioManager::PlaySoundEffect(SoundName::BtnClick);
    EXPECT_EQ(rec.CountPlays("click"), 2);
    EXPECT_EQ(pool->InUse(), 2) << "two identical effects at once use two players";

    AudioManager::PlaySoundEffect(SoundName::AddItems);  // no entry
    EXPECT_EQ(rec.records().size(), 2u);

    // Players come back after the clip's length in game time; during a pause they stay taken,
    // so effects played while paused make the pool grow.
    Seconds(0.4f);
    EXPECT_EQ(pool->InUse(), 0);
    // The time scale is global to the process. Only non-fatal checks stand between here and the
    // reset to 1, so a failed one does not leave time stopped for later tests.
    engine::Time::timeScale = 0.0f;
    for (int i = 0; i < 3; ++i) AudioManager::PlaySoundEffect(SoundName::BtnClick);
    Seconds(1.0f);
    EXPECT_EQ(pool->InUse(), 3);
    EXPECT_EQ(pool->objectPool.size(), 3u);
    engine::Time::timeScale = 1.0f;
    Seconds(0.4f);
    EXPECT_EQ(pool->InUse(), 0);

    const auto& history = manager->EffectHistory();
    // Two clicks and three paused ones; AddItems had no entry and leaves no trace. The fatal check
    // also keeps front() off an empty history.
    ASSERT_EQ(history.size(), 5u);
    EXPECT_EQ(history.front(), "BtnClick");
}

TEST_F(AudioManagerTest, BattleCriesAreDrawnFromTheirListWithinThePitchRange) {
    // Enough draws that an even choice would practically never miss one of the two cries. The
    // history check below also needs at least kHistorySize plays, so raising that constant above
    // 40 means more rounds here.
    for (int i = 0; i < 40; ++i) AudioManager::PlayFarmerSFX();
    EXPECT_GT(rec.CountPlays("cry_a"), 0);
    EXPECT_GT(rec.CountPlays("cry_b"), 0);
    for (const auto& r : rec.records()) {
        EXPECT_GE(r.pitch, 0.9f);
        EXPECT_LE(r.pitch, 1.1f);
    }
    EXPECT_EQ(manager->EffectHistory().size(), AudioManager::kHistorySize);
}

}  // namespace
