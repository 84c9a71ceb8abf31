// The battle's banners against its panels, in the real game with the shipped data: a combo
// banner lies behind the level-up offer and the pause panel and is not drawn while they are up
// (it keeps the rest of its time for after), and a battle that starts at double speed says so.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/ComboUI.h"
#include "board/TetrisSpawner.h"
#include "config/DataSource.h"
#include "config/GameData.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "platform/SettingsService.h"
#include "platform/ToastMessage.h"
#include "powerups/PowerUp.h"
#include "powerups/PowerUpCatalog.h"
#include "powerups/PowerUpMenu.h"
#include "powerups/PowerUpSelection.h"
#include "scenes/ManagerScene.h"
#include "tests/core/GameFlowFixture.h"
#include "ui/GameUI.h"
#include "ui/PausePanelUI.h"
#include "ui/WaveAnimInfo.h"

namespace {

// Where `target` comes in its canvas's drawing (a canvas draws its tree depth first), or -1.
int DrawIndex(const engine::GameObject& target) {
    const engine::GameObject* root = &target;
    while (root->parent()) root = root->parent();
    int index = 0;
    int found = -1;
    auto walk = [&](auto&& self, const engine::GameObject& o) -> void {
        if (&o == &target) found = index;
        ++index;
        for (const engine::GameObject* child : o.children()) self(self, *child);
    };
    walk(walk, *root);
    return found;
}

class BattleBannerFlowTest : public flowtest::GameFlowTest {
protected:
    // The menu of a player past stage 0 with both tours done: nothing but the test stops the game.
    void LaunchToMenu() {
        ASSERT_TRUE(load) << load.Error();
        WriteSave([](rg::GameSaveData& save) {
            save.currentStageIndex = 1;
            save.isStageHandleInputGuideFinished = true;
            save.isMenuUIGuideFinished = true;
            save.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(1);
            save.armyOnStageIDList = {1001};
        });
        rg::ManagerSceneSettings settings;
        settings.gameData = load.data.get();
        settings.powerUpPool = &powerUps.profile;
        Launch(settings);
    }
    // Stage 1 started from that menu.
    void StartBattle() {
        ASSERT_TRUE(load) << load.Error();
        LaunchToMenu();
        std::string error;
        ASSERT_TRUE(engine::EventSystem::Ensure(*world)->Click("startGameBtn", &error)) << error;
        ASSERT_TRUE(Settle());
        ASSERT_EQ(State(), rg::CurrentGameState::Battle);
        combo = world->FindObjectOfType<rg::ComboUI>();
        ASSERT_NE(combo, nullptr);
    }
    // The texts of the toasts showing.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const rg::ToastMessage* t : world->FindObjectsOfType<rg::ToastMessage>())
            out.push_back(t->text());
        return out;
    }
    // The banner as the console reports it: null, or its text and whether it is drawn.
    nlohmann::json Banner() const { return combo->ConsoleState(); }

    // The shipped data and power-ups, outliving the world's teardown.
    rg::GameDataLoad load = rg::LoadGameData(std::nullopt);
    rg::PowerUpCatalog powerUps = rg::PowerUpCatalog::Load(rg::DataSource::Embedded());
    rg::ComboUI* combo = nullptr;
};

TEST_F(BattleBannerFlowTest, TheOffersCardsAreDrawnOverAComboBannerThatWaitsBehindThem) {
    StartBattle();
    EXPECT_TRUE(Toasts().empty()) << "at single speed nothing is said";
    rg::TetrisSpawner::OnCombo.Invoke(2);
    Frames(6);
    ASSERT_FALSE(Banner().is_null());
    EXPECT_EQ(Banner()["drawn"], true);

    // The rows of the combo bring a level: the offer opens over the banner still showing.
    rg::StageManager* stage = rg::StageManager::Instance();
    stage->levelSystem.AddExp(stage->levelSystem.GetExpRequiredForNextLevel());
    Frames(2);
    ASSERT_EQ(State(), rg::CurrentGameState::PowerUp);
    auto* offer = dynamic_cast<rg::PowerUpMenu*>(Manager()->GameUI()->tuning.powerUpMenu.Get());
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->IsShown());
    Seconds(0.5f);  // the offer is in place and takes taps
    ASSERT_FALSE(Banner().is_null()) << "the banner keeps its time while time stands still";
    EXPECT_EQ(Banner()["drawn"], false);
    const int banner = DrawIndex(*combo->combo.Get());
    ASSERT_GE(banner, 0);
    engine::EventSystem* events = engine::EventSystem::Of(*world);
    ASSERT_NE(events, nullptr);
    std::vector<engine::Selectable*> controls = events->FocusCandidates();
    ASSERT_FALSE(controls.empty());
    for (const auto& entry : offer->entries) {
        ASSERT_TRUE(entry);
        EXPECT_GT(DrawIndex(entry->gameObject()), banner)
            << entry->gameObject().name << " is drawn under the banner";
        EXPECT_NE(std::find(controls.begin(), controls.end(),
                            engine::EventSystem::SelectableAt(entry->gameObject())),
                  controls.end())
            << entry->gameObject().name << " cannot be reached";
    }

    // Taking a card: the battle goes on and the banner shows out the rest of its time.
    std::string error;
    ASSERT_TRUE(events->Click(&offer->entries[0]->gameObject(), &error)) << error;
    Frames(2);
    ASSERT_EQ(State(), rg::CurrentGameState::Battle);
    ASSERT_FALSE(Banner().is_null());
    EXPECT_EQ(Banner()["drawn"], true);
    Seconds(rg::ComboUI::kShowSeconds);
    EXPECT_TRUE(Banner().is_null());
}

TEST_F(BattleBannerFlowTest, APausedBattleDrawsNoBanner) {
    StartBattle();
    rg::TetrisSpawner::OnCombo.Invoke(3);
    Frames(2);
    rg::GameUI* hud = Manager()->GameUI();
    std::string error;
    ASSERT_TRUE(hud->OnPauseKey(&error)) << error;
    Frames(2);
    ASSERT_EQ(State(), rg::CurrentGameState::Pause);
    ASSERT_FALSE(Banner().is_null());
    EXPECT_EQ(Banner()["drawn"], false);
    EXPECT_EQ(engine::CanvasGroup::AlphaOf(*hud->tuning.waveInfo->gameObject().parent()), 0.0f)
        << "the wave banners share the layer";
    ASSERT_TRUE(hud->OnPauseKey(&error)) << error;  // continue
    Frames(2);
    ASSERT_EQ(State(), rg::CurrentGameState::Battle);
    EXPECT_EQ(Banner()["drawn"], true);
}

TEST_F(BattleBannerFlowTest, ABattleStartedAtDoubleSpeedSaysSo) {
    rg::PlayerSettings fast;
    fast.doubleSpeed = true;
    rg::SettingsService service(dir, fast, /*persist=*/false);
    LaunchToMenu();
    EXPECT_TRUE(Toasts().empty()) << "the menu says nothing";
    std::string error;
    ASSERT_TRUE(engine::EventSystem::Ensure(*world)->Click("startGameBtn", &error)) << error;
    // Not under the loading cover: the toast comes as it lifts.
    ASSERT_TRUE(RunUntil([this] { return Loader()->RunningTransitions() > 0; }, 10));
    Frames(10);
    EXPECT_TRUE(Toasts().empty()) << "said under the loading cover";
    ASSERT_TRUE(Settle());
    ASSERT_EQ(State(), rg::CurrentGameState::Battle);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"×2 倍速"});
    EXPECT_EQ(Manager()->GameUI()->ConsoleState()["speed"], "×2");
}

}  // namespace
