/*
 * Follows a settings change through the service: the setter updates the value in memory, the
 * world's audio or the hook concerned is told, onChanged fires, and the file is written unless
 * persistence is off. The service most recently constructed is the current one, and the one before
 * it takes over again when that one is destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "platform/SettingsService.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using rg::Language;
using rg::PlayerSettings;
using rg::SettingsService;

TEST(SettingsServiceTest, AChangeIsAppliedAtOnceWrittenBackAndHeardByTheHooks) {
    platformtest::TempSaveFolder folder;
    engine::World world;
    SettingsService settings(folder.dir, PlayerSettings{});
    ASSERT_EQ(SettingsService::Current(), &settings);
    std::vector<bool> fullscreenCalls;
    std::vector<Language> languageCalls;
    int changes = 0;
    settings.applyFullscreen = [&](bool on) { fullscreenCalls.push_back(on); };
    settings.applyLanguage = [&](Language l) { languageCalls.push_back(l); };
    // Kept in a variable because the subscription's lifetime decides how long the counter is
    // called.
    const engine::Subscription counting = settings.onChanged.Subscribe([&] { ++changes; });

    // Nine steps down from full land on exact tenths, and the bottom holds.
    for (int i = 0; i < 9; ++i) settings.SetMusicVolume(settings.Get().musicVolume - 0.1f);
    EXPECT_FLOAT_EQ(settings.Get().musicVolume, 0.1f);
    // Below the range, so it is held at 0. Coming from 0.1, that is still a change and is counted.
    settings.SetMusicVolume(-0.5f);
    EXPECT_EQ(settings.Get().musicVolume, 0.0f);
    EXPECT_EQ(world.audio().musicVolume(), 0.0f);
    settings.SetEffectsVolume(0.3f + 0.1f + 0.2f);
    EXPECT_FLOAT_EQ(world.audio().effectsVolume(), 0.6f);
    settings.SetScreenShake(false);
    EXPECT_FALSE(settings.Get().screenShake);
    settings.SetFullscreen(true);
    settings.SetFullscreen(true);  // unchanged: no second call
    settings.SetLanguage(Language::English);
    settings.SetDoubleSpeed(true);

    EXPECT_EQ(fullscreenCalls, std::vector<bool>{true});
    EXPECT_EQ(languageCalls, std::vector<Language>{Language::English});
    // Nine music steps, the drop to 0, then effects, shake, fullscreen, language and double speed:
    // 15. The repeated SetFullscreen adds nothing.
    EXPECT_EQ(changes, 9 + 1 + 1 + 1 + 1 + 1 + 1);
    EXPECT_EQ(PlayerSettings::Load(folder.dir), settings.Get()) << "every change is on disk";
}

TEST(SettingsServiceTest, AReplaysSettingsStayInMemoryAndTheLastServiceGoesWithItsOwner) {
    platformtest::TempSaveFolder folder;
    SettingsService outer(folder.dir, PlayerSettings{});
    {
        SettingsService replay(folder.dir, PlayerSettings{}, /*persist=*/false);
        EXPECT_EQ(SettingsService::Current(), &replay);
        replay.SetDoubleSpeed(true);
        EXPECT_TRUE(replay.Get().doubleSpeed);
        // The outer service was given no change, so a file here could only have come from the
        // replay's.
        EXPECT_FALSE(std::filesystem::exists(folder.dir + PlayerSettings::kFileName));
    }
    EXPECT_EQ(SettingsService::Current(), &outer);
}

}  // namespace
