/*
 * Drives a stage load from the menu frame by frame and checks the order of its effects: the cover
 * comes up and the before-event fires at once, the stage's objects start while the state is still
 * Menu, the state turns to Battle, and the after-event arrives with the loaded index only when the
 * cover is gone. Both tests begin from the same saved menu and start stage 3 through the level
 * page's event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LevelLoader.h"
#include "core/SceneLoadUI.h"
#include "engine/core/Component.h"
#include "scenes/MenuScene.h"
#include "scenes/StageScene.h"
#include "tests/core/GameFlowFixture.h"
#include "ui/GameUI.h"
#include "ui/LevelSelectionScrollPage.h"

namespace {

using rg::CurrentGameState;
using rg::GameSaveData;

// Notes what a stage object sees of the flow when it is created and when it starts.
class StageProbe : public engine::Component {
public:
    // Static because the probe is created inside the scene builder, where the test holds no
    // pointer to it. The starting values differ from what the test expects, so a probe that never
    // ran shows up as a failure.
    static inline int indexAtAwake = -1;
    static inline int indexAtStart = -1;
    static inline CurrentGameState stateAtStart = CurrentGameState::None;

protected:
    void Awake() override { indexAtAwake = rg::GameManager::Instance()->stageIndexLoaded; }
    void Start() override {
        indexAtStart = rg::GameManager::Instance()->stageIndexLoaded;
        stateAtStart = rg::GameManager::Instance()->currentGameState;
    }
};

class LevelLoaderTest : public flowtest::GameFlowTest {
protected:
    // The save stands at stage 4 while the tests start stage 3, so an index taken from the save
    // instead of the event would be noticed. Both guides are marked finished.
    void LaunchToMenu() {
        WriteSave([](GameSaveData& d) {
            d.currentStageIndex = 4;
            d.isMenuUIGuideFinished = true;
            d.isStageHandleInputGuideFinished = true;
            d.armyOnStageIDList = {1001};
            d.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(1);
        });
        Launch();
        ASSERT_EQ(State(), CurrentGameState::Menu);
    }
    bool CoverShown() const { return Loader()->sceneLoadUI->IsShown(); }
};

TEST_F(LevelLoaderTest, CoverStaysUpThroughTheSwapAndOneAndAHalfSecondsAfter) {
    LaunchToMenu();
    int before = 0;
    std::vector<int> after;
    engine::Subscription b = rg::LevelLoader::BeforeSceneLoadEvent.Subscribe([&] { ++before; });
    engine::Subscription a =
        rg::LevelLoader::AfterSceneLoadEvent.Subscribe([&](int index) { after.push_back(index); });

    ASSERT_FALSE(CoverShown());
    rg::LevelSelectionScrollPage::OnStartGameEvent.Invoke(3);
    EXPECT_TRUE(CoverShown());
    EXPECT_EQ(before, 1);

    // -1 means not seen yet; each is set once, to the first frame where the change shows. The loop
    // is bounded, so a cover that never hides leaves -1 for the assertion below.
    long long stateChangedAt = -1;
    long long hiddenAt = -1;
    for (int frame = 0; frame < 300 && hiddenAt < 0; ++frame) {
        Frames();
        if (stateChangedAt < 0 && State() == CurrentGameState::Battle)
            stateChangedAt = engine::Time::frameCount;
        if (!CoverShown()) hiddenAt = engine::Time::frameCount;
        // Skipped on the frame the cover hides, since the after-event may already have come in
        // that same frame.
        if (hiddenAt < 0) {
            EXPECT_TRUE(after.empty()) << "finished before the cover came down";
        }
    }
    ASSERT_GE(stateChangedAt, 0);
    ASSERT_GE(hiddenAt, 0);
    // 1.5 s at 60 frames a second, give or take the frame the float sum lands in.
    EXPECT_GE(hiddenAt - stateChangedAt, 90);
    EXPECT_LE(hiddenAt - stateChangedAt, 91);
    EXPECT_EQ(after, std::vector<int>{3});

    Loader()->LoadMenu();
    ASSERT_TRUE(Settle());
    // Going back to the menu reports index 0.
    EXPECT_EQ(after, (std::vector<int>{3, 0}));
    EXPECT_EQ(before, 2);
    EXPECT_FALSE(CoverShown());
}

TEST_F(LevelLoaderTest, StageObjectsReadTheStageIndexAndStartBeforeTheBattleBegins) {
    LaunchToMenu();
    // The stage as the game builds it, plus a probe.
    world->scenes().Register(rg::kStageSceneName, [](engine::Scene& scene, engine::World& w) {
        rg::BuildStageScene(scene, w);
        w.CreateObject("Probe")->AddComponent<StageProbe>();
    });
    StageProbe::indexAtAwake = StageProbe::indexAtStart = -1;
    rg::GameUI* oldHud = Manager()->GameUI();
    EXPECT_EQ(oldHud, nullptr);

    rg::LevelSelectionScrollPage::OnStartGameEvent.Invoke(3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StageProbe::indexAtAwake, 3);
    EXPECT_EQ(StageProbe::indexAtStart, 3);
    // Still Menu here: Start runs before the switch to Battle.
    EXPECT_EQ(StageProbe::stateAtStart, CurrentGameState::Menu);
    ASSERT_EQ(State(), CurrentGameState::Battle);
    ASSERT_NE(Manager()->GameUI(), nullptr);
    EXPECT_EQ(Manager()->GameUI()->gameObject().scene(), world->scenes().GetSceneByName(rg::kStageSceneName));
    EXPECT_EQ(world->scenes().GetActiveScene(), world->scenes().GetSceneByName(rg::kStageSceneName));
    EXPECT_FALSE(SceneLoaded(rg::kMenuSceneName));
}

}  // namespace
