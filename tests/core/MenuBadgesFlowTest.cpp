#include <gtest/gtest.h>

#include <memory>

#include "core/StageManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/World.h"
#include "progression/screens/ArmyCardSlot.h"
#include "progression/screens/ArmyPanelUI.h"
#include "scenes/ManagerScene.h"
#include "tests/core/MenuFlowFixture.h"
#include "ui/TabButtonUI.h"
#include "ui/TabsUI.h"

namespace {

// The menu's badges in the running game: a won battle's gold and fragments make a card's next
// level affordable, and the army tab and that card say so when the menu comes back, until
// the level is bought.
class MenuBadgesFlowTest : public flowtest::MenuFlowTest {
protected:
    bool TabBadge(int index) const {
        const rg::TabsUI* tabs = world->FindObjectOfType<rg::TabsUI>(true);
        return tabs && tabs->tabBtns.at(static_cast<std::size_t>(index))->BadgeShown();
    }
    bool CardBadge(int id) const {
        const rg::ArmyPanelUI* panel = world->FindObjectOfType<rg::ArmyPanelUI>(true);
        for (const auto& slot : panel->ArmyCardSlots)
            if (slot && slot->armyID == id) return slot->BadgeShown();
        return false;
    }
};

TEST_F(MenuBadgesFlowTest, AWinThatMakesALevelAffordableBadgesTheArmyTabAndTheCard) {
    ASSERT_TRUE(load) << load.Error();
    WriteSave([](rg::GameSaveData& d) {
        d.currentStageIndex = 2;
        d.isStageHandleInputGuideFinished = true;
        d.isMenuUIGuideFinished = true;
        d.currentGoldCount = 300;  // level 2 costs 400
        d.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(1);
        d.armyLevelDict[1001]->AddExp(2);  // of 3
        d.armyOnStageIDList = {1001};
        d.maxAppliedSkillID = 16;  // every skill bought: only the card can be ready
    });
    rg::ManagerSceneSettings settings;
    settings.gameData = load.data.get();
    Launch(settings);
    ASSERT_EQ(State(), rg::CurrentGameState::Menu);
    Frames(120);
    EXPECT_EQ(Menu()["badges"],
              (nlohmann::json{{"army", false}, {"skill", false}, {"cards", nlohmann::json::array()}}));
    EXPECT_FALSE(TabBadge(rg::TabsUI::kArmyTab));

    // A won battle pays 130 gold and fragments to the card on stage.
    Tap("startGameBtn");
    ASSERT_TRUE(Settle());
    ASSERT_EQ(State(), rg::CurrentGameState::Battle);
    rg::StageManager::Instance()->OnEnemyDie({}, 100 * 20);
    world->notifications().PostNotification("EnemiesAllDie");
    ASSERT_EQ(State(), rg::CurrentGameState::Success);
    Seconds(2.5f);
    ASSERT_TRUE(
        RunUntil([this] { return engine::EventSystem::Ensure(*world)->Click("returnToMenuBtn"); }, 600));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(State(), rg::CurrentGameState::Menu);
    Frames(120);
    ASSERT_EQ(Save().currentGoldCount, 430);
    ASSERT_GE(Save().armyLevelDict.at(1001)->GetCurrentExp(), 3);

    EXPECT_EQ(Menu()["badges"], (nlohmann::json{{"army", true}, {"skill", false}, {"cards", {1001}}}));
    EXPECT_TRUE(TabBadge(rg::TabsUI::kArmyTab));
    EXPECT_FALSE(TabBadge(rg::TabsUI::kSkillTab));
    Tap("TabButton0");
    EXPECT_TRUE(CardBadge(1001));
    EXPECT_FALSE(CardBadge(1002));

    // Bought: nothing is ready any more, and every badge goes.
    Tap("ArmyCardSlot_1001/SelfBtn");
    Tap("ArmyCardSlot_1001/levelUpBtn");
    Tap("ArmyDetail/levelUpBtn");
    ASSERT_EQ(Save().armyLevelDict.at(1001)->GetCurrentLevel(), 2);
    EXPECT_EQ(Menu()["badges"]["army"], false);
    EXPECT_EQ(Menu()["badges"]["cards"], nlohmann::json::array());
    EXPECT_FALSE(TabBadge(rg::TabsUI::kArmyTab));
    EXPECT_FALSE(CardBadge(1001));
}

}  // namespace
