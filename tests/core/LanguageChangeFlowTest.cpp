#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/GameData.h"
#include "config/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/core/GameFlowFixture.h"

namespace {

// A change of language while the game runs: the menu built after it, and the loading cover that
// outlives every scene, speak the new language.
class LanguageChangeFlowTest : public flowtest::GameFlowTest {
protected:
    rg::GameDataLoad load = rg::LoadGameData(std::nullopt);  // outlives the world's teardown

    void TearDown() override {
        rg::SetLanguage(rg::Language::Chinese);
        flowtest::GameFlowTest::TearDown();
    }
    // The text of the first label under the object `name`, or "(none)".
    std::string LabelUnder(const std::string& name) const {
        engine::GameObject* object = world->Find(name);
        if (!object) return "(none)";
        std::vector<engine::Text*> texts;
        object->GetComponentsInChildren<engine::Text>(texts, true);
        return texts.empty() ? "(none)" : texts.front()->text;
    }
};

TEST_F(LanguageChangeFlowTest, TheMenuRebuiltAfterAChangeShowsTheNewLanguage) {
    ASSERT_TRUE(load) << load.Error();
    WriteSave([](rg::GameSaveData& d) {
        d.currentStageIndex = 2;
        d.isStageHandleInputGuideFinished = true;
        d.isMenuUIGuideFinished = true;
        d.armyOnStageIDList = {1001};
    });
    rg::ManagerSceneSettings settings;
    settings.gameData = load.data.get();
    Launch(settings);
    ASSERT_EQ(State(), rg::CurrentGameState::Menu);
    EXPECT_EQ(LabelUnder("TabButton0"), "军队");
    EXPECT_EQ(LabelUnder("startGameBtn"), "开始战斗");

    // The menu scene reloaded, as a change of language in the settings does.
    rg::SetLanguage(rg::Language::English);
    world->scenes().UnloadSceneAsync(rg::LevelLoader::kMenuScene);
    Frames(2);
    ASSERT_FALSE(SceneLoaded(rg::LevelLoader::kMenuScene));
    Loader()->LoadMenu();
    Frames(5);
    EXPECT_EQ(LabelUnder("GameSubtitle"), "Clear rows · Guard the tower");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LabelUnder("TabButton0"), "Army");
    EXPECT_EQ(LabelUnder("startGameBtn"), "Battle!");
}

}  // namespace
