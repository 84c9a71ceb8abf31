#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/PauseController.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "progression/SaveManager.h"
#include "progression/TiLiManager.h"
#include "progression/screens/AddTiLiUI.h"
#include "progression/screens/GainItemsUI.h"
#include "progression/screens/TiLiUI.h"
#include "scenes/GameSetup.h"
#include "tests/core/GameFlowFixture.h"
#include "ui/LevelSelectionScrollPage.h"
#include "ui/MenuUI.h"

namespace {

using rg::GameSaveData;

// A returning player in the menu, with the stamina manager already restored from `edit`'s save.
class TiLiManagerTest : public flowtest::GameFlowTest {
protected:
    void LaunchToMenu(const std::function<void(GameSaveData&)>& edit = {}) {
        // Written before Launch, which restores the manager from it. `edit` runs last, so it can
        // override the defaults set here.
        WriteSave([&](GameSaveData& d) {
            d.currentStageIndex = 2;
            d.isMenuUIGuideFinished = true;
            d.armyOnStageIDList = {1001};
            d.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(1);
            if (edit) edit(d);
        });
        Launch();
        ASSERT_EQ(State(), rg::CurrentGameState::Menu);
    }
    rg::TiLiManager& TiLi() const { return *Manager()->tiLiManager; }
    rg::TiLiUI& Display() const { return *static_cast<rg::TiLiUI*>(Manager()->MenuUI()->tiLiUI.Get()); }
    // One regeneration check: a little over a second of game time, with the clock moved along.
    void OneCheck() {
        // The wall clock moves first, so that the check triggered during the frames already sees
        // the new second.
        clock.Advance(1);
        Frames(61);
    }
    std::int64_t Now() const { return clock.UnixSeconds(); }
};

TEST_F(TiLiManagerTest, StartUpCreditsTimeAwayAndCapsOnlyThere) {
    struct Case {
        const char* name;
        int lastTiLi;
        std::optional<std::int64_t> hiddenSecondsAgo;  // none: never hidden (TimeStamp 0)
        int countLeft;
        int expected;
        std::optional<int> expectedStampFromNow;
    };
    const std::vector<Case> cases = {
        {"new record", 25, std::nullopt, 0, 25, 0},
        {"1000 s away, 100 s left", 10, 1000, 100, 15, -180},
        {"an hour away from 24", 24, 3600, 50, 25, std::nullopt},
        {"30 after an advertisement, hidden", 30, 10, 0, 30, std::nullopt},
        {"30 after an advertisement, never hidden", 30, std::nullopt, 0, 30, 0},
        // Time that runs backwards earns nothing and costs nothing; the period starts again now.
        {"clock moved back 400 s", 10, -400, 0, 10, 0},
        {"clock moved back a day, at 0", 0, -86'400, 90, 0, 0},
        {"a stamp in milliseconds", 10, -999 * std::int64_t{1'700'000'000}, 0, 10, 0},
        // A negative count only comes from a damaged save; it must not lock the player out.
        {"a negative count, an hour away", -455, 3600, 0, 20, std::nullopt},
        {"a negative count, never hidden", -455, std::nullopt, 0, 0, 0},
        // A saved countdown longer than a period must not hold the next point back for hours.
        {"a countdown of 5000 s", 10, 1000, 5000, 15, -100},
    };
    LaunchToMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t stamp = c.hiddenSecondsAgo ? Now() - *c.hiddenSecondsAgo : 0;
        TiLi().InitializeTiLi(c.lastTiLi, stamp, c.countLeft);
        EXPECT_EQ(TiLi().currentTiLi, c.expected);
        EXPECT_EQ(Save().currrentTiLi, c.expected);
        EXPECT_TRUE(TiLi().isInitialized);
        if (c.expectedStampFromNow) {
            EXPECT_EQ(TiLi().timeStamp - Now(), *c.expectedStampFromNow);
        }
    }
}

// Quitting stamps the save on every platform, so the time until the next start counts: 30
// minutes at 180 seconds a point give 10, three hours give 60 (capped at 25), and a clock put
// back a day before the start gives nothing instead of a debt.
TEST_F(TiLiManagerTest, QuitAtZeroThenStartLaterCreditsTheTimeAway) {
    struct Case {
        const char* name;
        std::int64_t secondsAway;
        int expected;
    };
    const std::vector<Case> cases = {
        {"30 minutes", 30 * 60, 10},
        {"3 hours", 3 * 3600, 25},
        {"clock moved back a day", -86'400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        world = std::make_unique<engine::World>();
        LaunchToMenu([](GameSaveData& d) { d.currrentTiLi = 0; });
        ASSERT_EQ(TiLi().currentTiLi, 0);
        OneCheck();  // the countdown runs: 179 s to the next point
        ASSERT_EQ(Save().countLeftSeconds, 179);
        rg::OnAppQuit(*world);
        world.reset();

        clock.Advance(c.secondsAway);
        world = std::make_unique<engine::World>();
        Launch();
        EXPECT_EQ(TiLi().currentTiLi, c.expected);
        EXPECT_EQ(Save().currrentTiLi, c.expected);
        OneCheck();
        EXPECT_EQ(TiLi().currentTiLi, c.expected) << "no extra point at the first check";
        world.reset();
    }
}

// Every save is stamped, so a game that dies after a hide and a later save does not credit
// again the time between the two: the stamina counted up to the last save stands.
TEST_F(TiLiManagerTest, AKillAfterALaterSaveCreditsOnlyTheTimeSinceThatSave) {
    LaunchToMenu([](GameSaveData& d) { d.currrentTiLi = 0; });
    rg::OnAppHidden(*world);
    ASSERT_EQ(Save().TimeStamp, clock.UnixSeconds());
    rg::OnAppShown(*world);
    clock.Advance(30 * 60);
    Manager()->tiLiManager->AddTiLi(0);
    rg::SaveManager::Instance()->Save();  // a purchase's save, say; then the game is killed
    world.reset();

    clock.Advance(30 * 60);
    world = std::make_unique<engine::World>();
    Launch();
    EXPECT_EQ(TiLi().currentTiLi, 10) << "30 minutes since the last save, not an hour since the hide";
}

TEST_F(TiLiManagerTest, CarriedOverPeriodGivesAPointAtTheFirstCheckThenCountsDown) {
    LaunchToMenu([&](GameSaveData& d) {
        d.currrentTiLi = 10;
        d.TimeStamp = clock.UnixSeconds() - 1000;
        d.countLeftSeconds = 100;
    });
    ASSERT_EQ(TiLi().currentTiLi, 15);
    ASSERT_EQ(TiLi().timeStamp, Now() - 180);
    EXPECT_EQ(Display().tiliText->text, "15/25");

    std::vector<int> countdowns;
    // Declared after `countdowns`, which its handler writes to, and therefore destroyed before it.
    engine::Subscription s =
        rg::TiLiManager::OnCountDown.Subscribe([&](int seconds) { countdowns.push_back(seconds); });
    // The stamp is already 180 s old, so one more second completes the period: a point is given,
    // the countdown reports 0 and its text is hidden.
    OneCheck();
    EXPECT_EQ(TiLi().currentTiLi, 16);
    EXPECT_EQ(Save().currrentTiLi, 16);
    EXPECT_EQ(Display().tiliText->text, "16/25");
    EXPECT_EQ(countdowns, std::vector<int>{0});
    EXPECT_FALSE(Display().reviveText->gameObject().activeSelf());

    OneCheck();
    // The new period starts at the check that gave the point, so one second later 180 - 1 = 179 s
    // remain, shown as 02:59.
    EXPECT_EQ(countdowns, (std::vector<int>{0, 179}));
    EXPECT_EQ(Save().countLeftSeconds, 179);
    EXPECT_TRUE(Display().reviveText->gameObject().activeSelf());
    EXPECT_EQ(Display().reviveText->text, "02:59后恢复");
    EXPECT_EQ(TiLi().currentTiLi, 16);
}

TEST_F(TiLiManagerTest, FullStaminaStopsTheClockAndAPausedGameChecksNothing) {
    LaunchToMenu([](GameSaveData& d) { d.countLeftSeconds = 42; });
    ASSERT_EQ(TiLi().currentTiLi, 25);
    int countdowns = 0;
    engine::Subscription s = rg::TiLiManager::OnCountDown.Subscribe([&](int) { ++countdowns; });
    clock.Advance(1000);
    OneCheck();
    EXPECT_EQ(countdowns, 0);
    // At full stamina the checks leave the saved remainder alone, even after 1000 s.
    EXPECT_EQ(Save().countLeftSeconds, 42);

    // Spent from full: the clock stood still, so the first check gives a point back at once.
    TiLi().AddTiLi(-5);
    Manager()->pauseController->Pause();
    // The wall clock moves on by two seconds here, but no check runs while game time is paused.
    OneCheck();
    OneCheck();
    EXPECT_EQ(TiLi().currentTiLi, 20) << "game time is frozen";
    EXPECT_EQ(countdowns, 0);
    Manager()->pauseController->UnPause();
    OneCheck();
    // More than five periods have passed on the wall clock, yet a running check gives a single
    // point; whole periods are credited only at start-up.
    EXPECT_EQ(TiLi().currentTiLi, 21);
}

TEST_F(TiLiManagerTest, AdvertisementTopsUpFivePointsThroughTheRewardPanel) {
    LaunchToMenu([](GameSaveData& d) { d.currrentTiLi = 4; });
    rg::MenuUI* menu = Manager()->MenuUI();
    ASSERT_TRUE(menu->StageSelectionUI->staminaCostText);
    EXPECT_EQ(menu->StageSelectionUI->staminaCostText->text, "5")
        << "the start button shows the battle's cost";
    // With 4 points against a cost of 5, the start request opens the stamina panel and spends
    // nothing.
    rg::LevelSelectionScrollPage::OnStartGameEvent.Invoke(2);
    auto* panel = static_cast<rg::AddTiLiUI*>(menu->addTiLiUI.Get());
    ASSERT_TRUE(panel->IsShown());
    ASSERT_EQ(TiLi().currentTiLi, 4);

    // A video closed early gives nothing; one watched to the end gives 5 (no cap).
    panel->OnFinishWatchAd(rg::AdType::AddTiLi, false);
    // A finished video of another type is ignored as well.
    panel->OnFinishWatchAd(rg::AdType::Revive, true);
    EXPECT_EQ(TiLi().currentTiLi, 4);
    panel->yesBtn->onClick.Invoke();  // off the mini-game the video counts as watched at once
    EXPECT_EQ(TiLi().currentTiLi, 9);
    EXPECT_EQ(Save().currrentTiLi, 9);
    rg::GainItemsUI* rewards = panel->gainItemsUI.Get();
    EXPECT_TRUE(rewards->IsShown());
    EXPECT_FALSE(panel->IsShown()) << "paid: the stamina panel closes itself";

    // The reward panel's return closes it and leaves the stage page free to start from.
    engine::EventSystem* events = engine::EventSystem::Of(*world);
    ASSERT_NE(events, nullptr);
    std::string error;
    EXPECT_FALSE(events->Click("GainItemsUI/returnBtn", &error)) << "disabled while the list runs";
    // Waits until the reward list has run out, which enables the return button.
    Seconds(rg::GainItemsUI::kItemInterval * 2 + 0.1f);
    EXPECT_TRUE(events->Click("GainItemsUI/returnBtn", &error)) << error;
    EXPECT_FALSE(rewards->IsShown());
    // The second attempt can be paid: 9 - 5 leaves 4, and the battle starts.
    EXPECT_TRUE(events->Click("startGameBtn", &error)) << error;
    EXPECT_EQ(TiLi().currentTiLi, 4);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(State(), rg::CurrentGameState::Battle);
}

// The no-stamina panel says when a battle is affordable again: the next point's countdown
// plus a whole period for each further point missing, by the clock, until the points are there.
TEST_F(TiLiManagerTest, TheNoStaminaPanelCountsDownToTheNextAffordableBattle) {
    LaunchToMenu([](GameSaveData& d) { d.currrentTiLi = 2; });
    rg::MenuUI* menu = Manager()->MenuUI();
    rg::LevelSelectionScrollPage::OnStartGameEvent.Invoke(2);
    auto* panel = static_cast<rg::AddTiLiUI*>(menu->addTiLiUI.Get());
    ASSERT_TRUE(panel->IsShown());
    ASSERT_TRUE(panel->countdownText);
    EXPECT_EQ(panel->countdownText->text, "再过09:00，体力够打一局") << "three points: 180 s each";
    clock.Advance(30);
    Frames(1);
    EXPECT_EQ(panel->countdownText->text, "再过08:30，体力够打一局");
    TiLi().AddTiLi(3);
    Frames(1);
    EXPECT_EQ(panel->countdownText->text, "体力已够打一局");

    EXPECT_EQ(rg::AddTiLiUI::SecondsUntilAffordable(4, 5, 0, 180), 0) << "the point is due now";
    EXPECT_EQ(rg::AddTiLiUI::SecondsUntilAffordable(0, 5, 179, 180), 179 + 4 * 180);
    EXPECT_EQ(rg::AddTiLiUI::SecondsUntilAffordable(9, 5, 100, 180), 0);
    EXPECT_EQ(rg::AddTiLiUI::SecondsUntilAffordable(4, 5, 999, 180), 180) << "never more than a period";
}

TEST(TiLiUITest, CountAndCountdownTexts) {
    EXPECT_EQ(rg::TiLiUI::FormatCount(25), "25/25");
    // The count is not clamped to the maximum, since a video can lift it above 25.
    EXPECT_EQ(rg::TiLiUI::FormatCount(30), "30/25");
    EXPECT_EQ(rg::TiLiUI::FormatCountDown(179), "02:59后恢复");
    EXPECT_EQ(rg::TiLiUI::FormatCountDown(5), "00:05后恢复");
}

}  // namespace
