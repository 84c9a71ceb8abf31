/*
 * Plays the game flow from menu to battle and out again, checking the current state, the time
 * scale, the panels shown and the save written. The fixture writes a save, launches the game and
 * starts a stage through the menu's own event; a test then posts notifications, adds experience or
 * presses buttons, and reads the result. Scene changes need Settle() before the new state can be
 * checked, and timed steps need frames or seconds to pass. Tables of cases cover battle events,
 * wins, losses and the conditions for starting a stage, while single tests follow longer
 * sequences.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/BattleState.h"
#include "core/FailState.h"
#include "core/PauseController.h"
#include "core/PowerUpMenuState.h"
#include "core/ReviveState.h"
#include "core/StageManager.h"
#include "core/SuccessState.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "powerups/GainGoldOnce.h"
#include "scenes/GameSetup.h"
#include "scenes/MenuScene.h"
#include "scenes/StageScene.h"
#include "tests/core/GameFlowFixture.h"
#include "ui/GameUI.h"
#include "ui/LevelSelectionScrollPage.h"
#include "ui/MenuUI.h"
#include "ui/PausePanelUI.h"
#include "ui/RemindUI.h"
#include "ui/ReviveUI.h"
#include "ui/StatisticUI.h"
#include "ui/TipsUI.h"

namespace {

using rg::CurrentGameState;
using rg::GameSaveData;

// Shared helpers for the tests below. They return void where they use ASSERT_*, since those macros
// can only be used in functions without a return value.
class GameStatesTest : public flowtest::GameFlowTest {
protected:
    // A returning player (guides done, card 1001 on stage, full stamina) in the menu.
    void LaunchToMenu(const std::function<void(GameSaveData&)>& edit = {}) {
        // The save has to exist before Launch(). The edit runs last, so a case can override any
        // default set here, such as currentStageIndex or the cards on stage.
        WriteSave([&](GameSaveData& d) {
            d.currentStageIndex = 4;
            d.isMenuUIGuideFinished = true;
            d.isStageHandleInputGuideFinished = true;
            d.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(1);
            d.armyLevelDict[1002] = std::make_shared<rg::ArmyLevelSystem>(1);
            d.armyOnStageIDList = {1001, 1002};
            if (edit) edit(d);
        });
        Launch();
        ASSERT_EQ(State(), CurrentGameState::Menu);
    }
    // A battle of `stageIndex` chosen from the menu; stage 0 is a new player's first launch.
    void EnterBattle(int stageIndex, const std::function<void(GameSaveData&)>& edit = {}) {
        // Stage 0 launches without writing a save, so `edit` is not applied on this path; a test
        // that needs saved data for stage 0 must change the live save after this call.
        if (stageIndex == 0) {
            Launch();
        } else {
            LaunchToMenu(edit);
            // The menu's start event is the same entry a player's choice takes. The stage scene
            // loads over some frames, so the state is checked only once Settle() reports that
            // loading is done.
            rg::LevelSelectionScrollPage::OnStartGameEvent.Invoke(stageIndex);
            ASSERT_TRUE(Settle());
        }
        ASSERT_EQ(State(), CurrentGameState::Battle);
        ASSERT_EQ(Manager()->stageIndexLoaded, stageIndex);
    }

public:
    // These helpers are public because the triggers in the case table are lambdas outside the
    // class and reach the game only through the fixture reference passed to them.
    rg::StageManager& Stage() const { return *rg::StageManager::Instance(); }
    rg::GameUI& Hud() const { return *Manager()->GameUI(); }
    void Post(const char* name) { world->notifications().PostNotification(name); }
    template <class T>
    T* StateObject() const {
        return Manager()->GetState<T>();
    }
};

// One battle event and the state it leads to.
struct BattleEventCase {
    const char* name;
    // Receives the running fixture as an argument, because the table is built before any fixture
    // exists.
    std::function<void(GameStatesTest&)> trigger;
    CurrentGameState expected;
    // The time scale expected right after the trigger: 0 where the battle is frozen behind a
    // panel, 1 where it goes on running.
    float timeScale;
};
// GoogleTest finds PrintTo by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const BattleEventCase& c, std::ostream* os) { *os << c.name; }

// The case's name as the test's name.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    // GoogleTest accepts only letters, digits and underscores here, and the names must be unique
    // within a suite.
    return info.param.name;
}

class BattleEventTest : public GameStatesTest, public testing::WithParamInterface<BattleEventCase> {};

TEST_P(BattleEventTest, LeadsToItsState) {
    const BattleEventCase& c = GetParam();
    EnterBattle(2);
    // The stage's own parts (the board stops when the base falls) listen too; the battle
    // state holds one listener of each name while it is current.
    auto& centre = world->notifications();
    // Both counts are unsigned, so these checks also keep the subtraction below from wrapping
    // round to a huge number when nobody listens.
    ASSERT_GE(centre.ObserverCount("GameOver"), 1u);
    ASSERT_GE(centre.ObserverCount("MyBaseDown"), 1u);
    // One listener belongs to the battle state, so the count minus one is what must remain after
    // it is left. With 2 listeners during the battle, 1 must be left.
    const std::size_t gameOverBase = centre.ObserverCount("GameOver") - 1;
    const std::size_t baseDownBase = centre.ObserverCount("MyBaseDown") - 1;
    c.trigger(*this);
    EXPECT_EQ(State(), c.expected);
    EXPECT_EQ(engine::Time::timeScale, c.timeScale);
    // The battle state let go of everything it listened to.
    EXPECT_EQ(centre.ObserverCount("GameOver"), gameOverBase);
    EXPECT_EQ(centre.ObserverCount("MyBaseDown"), baseDownBase);
}

// A full board offers a revive only the first time; once isRevived is set, it fails at once. A
// fallen base fails whether or not a revive was used. Success is the one result that keeps time
// running, since its confetti plays before the result is shown.
INSTANTIATE_TEST_SUITE_P(
    GameStates, BattleEventTest,
    testing::Values(BattleEventCase{"LevelUp", [](GameStatesTest& t) { t.Stage().levelSystem.AddExp(1000); },
                                    CurrentGameState::PowerUp, 0.0f},
                    BattleEventCase{"BaseDown", [](GameStatesTest& t) { t.Post("MyBaseDown"); },
                                    CurrentGameState::Fail, 0.0f},
                    BattleEventCase{"FirstOverflow", [](GameStatesTest& t) { t.Post("GameOver"); },
                                    CurrentGameState::Revive, 0.0f},
                    BattleEventCase{"OverflowAfterARevive",
                                    [](GameStatesTest& t) {
                                        // Setting the flag directly stands for a revive already
                                        // spent, without going through the revive panel first.
                                        t.Stage().isRevived = true;
                                        t.Post("GameOver");
                                    },
                                    CurrentGameState::Fail, 0.0f},
                    BattleEventCase{"BaseDownAfterARevive",
                                    [](GameStatesTest& t) {
                                        t.Stage().isRevived = true;
                                        t.Post("MyBaseDown");
                                    },
                                    CurrentGameState::Fail, 0.0f},
                    BattleEventCase{"AllEnemiesDead", [](GameStatesTest& t) { t.Post("EnemiesAllDie"); },
                                    CurrentGameState::Success, 1.0f},
                    BattleEventCase{"PauseButton",
                                    [](GameStatesTest& t) { t.Hud().tuning.pauseBtn->onClick.Invoke(); },
                                    CurrentGameState::Pause, 0.0f}),
    CaseName<BattleEventCase>);

TEST_F(GameStatesTest, OverflowWithoutAStageChangesNothing) {
    EnterBattle(2);
    world->Destroy(&Stage().gameObject());
    Frames(1);
    // Confirms that the stage is really gone; with it still there, the post below would take the
    // ordinary path to the revive offer.
    ASSERT_FALSE(rg::StageManager::IsInitialized());
    Post("GameOver");
    EXPECT_EQ(State(), CurrentGameState::Battle);
}

TEST_F(GameStatesTest, PauseFreezesGameTimeUntilContinue) {
    EnterBattle(2);
    Hud().tuning.pauseBtn->onClick.Invoke();
    ASSERT_EQ(State(), CurrentGameState::Pause);
    EXPECT_TRUE(Hud().tuning.pausePanelUI->IsShown());
    const double gameTime = engine::Time::time;
    // Thirty frames go by while paused, yet game time must be exactly the same, hence the
    // comparison of doubles without a tolerance.
    Frames(30);
    EXPECT_EQ(engine::Time::time, gameTime);
    EXPECT_EQ(engine::Time::deltaTime, 0.0f);

    Hud().tuning.pausePanelUI->continueBtn->onClick.Invoke();
    EXPECT_EQ(State(), CurrentGameState::Battle);
    EXPECT_FALSE(Hud().tuning.pausePanelUI->IsShown());
    // Game time moves only when a frame runs, so one is needed after Continue before the clock can
    // be seen to advance.
    Frames(1);
    EXPECT_GT(engine::Time::time, gameTime);
}

TEST_F(GameStatesTest, BackToMenuAsksFirstAndStaysPausedUntilTheMenuHasLoaded) {
    EnterBattle(2);
    Hud().tuning.pauseBtn->onClick.Invoke();
    Hud().tuning.pausePanelUI->backToMenuBtn->onClick.Invoke();
    EXPECT_EQ(State(), CurrentGameState::Pause);
    ASSERT_TRUE(Hud().tuning.remindUI->IsShown());
    // Refusing closes only the question: the pause panel's state stays, and the same button can
    // ask again below.
    Hud().tuning.remindUI->noBtn->onClick.Invoke();
    EXPECT_FALSE(Hud().tuning.remindUI->IsShown());
    EXPECT_EQ(State(), CurrentGameState::Pause);

    Hud().tuning.pausePanelUI->backToMenuBtn->onClick.Invoke();
    Hud().tuning.remindUI->yesBtn->onClick.Invoke();
    // Confirming only starts the scene change. The state must remain Pause until the menu is
    // loaded, so the battle cannot run on in the meantime.
    EXPECT_EQ(State(), CurrentGameState::Pause);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(State(), CurrentGameState::Menu);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(SceneLoaded(rg::kStageSceneName));
    EXPECT_FALSE(rg::StageManager::IsInitialized());
}

TEST_F(GameStatesTest, ReviveOnceClearsTheBoardThenTheNextOverflowFails) {
    EnterBattle(2);
    int revivePosts = 0;
    // Counts the Revive notification that tells the rest of the stage about a revive. It must be
    // posted once for the accepted offer and not again after the failure.
    world->notifications().AddObserver("Revive", nullptr,
                                       [&](engine::Object*, const std::any&) { ++revivePosts; });
    Post("GameOver");
    ASSERT_EQ(State(), CurrentGameState::Revive);
    EXPECT_TRUE(Hud().tuning.reviveUI->IsShown());

    rg::ReviveUI::OnRevive.Invoke();
    EXPECT_EQ(State(), CurrentGameState::Battle);
    EXPECT_TRUE(Stage().isRevived);
    EXPECT_EQ(revivePosts, 1);
    EXPECT_FALSE(Hud().tuning.reviveUI->IsShown());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    // The second overflow goes straight to Fail because the accepted revive left isRevived set on
    // the stage.
    Post("GameOver");
    EXPECT_EQ(State(), CurrentGameState::Fail);
    rg::ReviveUI::OnRevive.Invoke();  // no longer listened to
    EXPECT_EQ(State(), CurrentGameState::Fail);
    EXPECT_EQ(revivePosts, 1);
}

TEST_F(GameStatesTest, RefusingTheReviveFails) {
    EnterBattle(2);
    Post("GameOver");
    rg::ReviveUI::OnRefuseRevive.Invoke();
    EXPECT_EQ(State(), CurrentGameState::Fail);
    EXPECT_FALSE(Hud().tuning.reviveUI->IsShown());
    EXPECT_TRUE(Hud().tuning.statisticUI->IsShown());
}

TEST_F(GameStatesTest, ReviveCountdownRunningOutFailsInRealTime) {
    EnterBattle(2);
    Post("GameOver");
    ASSERT_EQ(State(), CurrentGameState::Revive);
    // The countdown runs although the revive state sets the time scale to 0, so it must use
    // unscaled time. It is still open at 9.5 seconds and over by 10.1, which brackets a ten-second
    // limit without depending on the exact frame.
    Seconds(9.5f);
    EXPECT_EQ(State(), CurrentGameState::Revive);
    Seconds(0.6f);
    EXPECT_EQ(State(), CurrentGameState::Fail);
}

TEST_F(GameStatesTest, PowerUpOfferIsDrawnShownAndTakenOnce) {
    EnterBattle(2);
    rg::GainGoldOnce fakes[3];  // records only: the links below stand in for the generator
    // The declared return type turns each address into rg::PowerUp*, the type the links take, so
    // the same pointer type also goes into the ConfirmSelection payload below.
    auto fake = [&](int i) -> rg::PowerUp* { return &fakes[i]; };
    int draws = 0;
    std::vector<std::pair<int, rg::PowerUp*>> shown;
    std::vector<rg::PowerUp*> taken;
    rg::GameFlowLinks& links = Manager()->links;
    // These links capture locals of this test by reference and are valid only until its body ends.
    // Their counters and lists show how often, and with which pointers, the power-up state calls
    // out.
    links.getRandomPowerUp = [&](int count) {
        ++draws;
        EXPECT_EQ(count, 3);
        return std::vector<rg::PowerUp*>{fake(0), fake(1), fake(2)};
    };
    links.setPowerUpMenuData = [&](int i, rg::PowerUp* p) { shown.emplace_back(i, p); };
    links.takePowerUp = [&](rg::PowerUp* p) { taken.push_back(p); };

    // Two levels at once open one offer.
    Stage().levelSystem.AddExp(2000);
    ASSERT_EQ(State(), CurrentGameState::PowerUp);
    // Each level costs 1000 experience here, so 2000 lifts level 1 to 3 in one call. The two
    // level-ups must still draw just once.
    EXPECT_EQ(Stage().levelSystem.GetCurrentLevel(), 3);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(shown, (std::vector<std::pair<int, rg::PowerUp*>>{{0, fake(0)}, {1, fake(1)}, {2, fake(2)}}));
    EXPECT_EQ(StateObject<rg::PowerUpMenuState>()->PowerUpChoices.size(), 3u);
    Stage().levelSystem.AddExp(1000);  // a level-up while the offer is open opens no second one
    EXPECT_EQ(draws, 1);

    // The chosen power-up travels as the notification's data. Taking it closes the offer, restores
    // the time scale and ends the listening, so the second confirmation below adds nothing to
    // `taken`.
    world->notifications().PostNotification("ConfirmSelection", nullptr, fake(1));
    EXPECT_EQ(State(), CurrentGameState::Battle);
    EXPECT_EQ(taken, std::vector<rg::PowerUp*>{fake(1)});
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    world->notifications().PostNotification("ConfirmSelection", nullptr, fake(2));
    EXPECT_EQ(taken.size(), 1u);
}

TEST_F(GameStatesTest, FirstBattleGuideKeepsThePauseButtonOffUntilTheBattleIsLeft) {
    // Stage 0 without a save is what starts the input guide, and the guide is what holds the pause
    // button off.
    EnterBattle(0);
    ASSERT_TRUE(Manager()->isGuidingTetrisInput);
    EXPECT_FALSE(Hud().tuning.pauseBtn->interactable);
    Stage().levelSystem.AddExp(1000);
    ASSERT_EQ(State(), CurrentGameState::PowerUp);
    // Leaving the battle state gives the button back even though the guide is not finished yet.
    EXPECT_TRUE(Hud().tuning.pauseBtn->interactable);

    Stage().OnFinishGameGuide();
    EXPECT_TRUE(Save().isStageHandleInputGuideFinished);
    EXPECT_FALSE(Manager()->isGuidingTetrisInput);
    // With the guide finished, entering the battle state again must no longer switch the button
    // off.
    Manager()->ChangeState<rg::BattleState>();
    EXPECT_TRUE(Hud().tuning.pauseBtn->interactable);
}

// Kills that make `gold` gold and `kills` kills in all, and a battle level of `level`.
void PlayBattle(rg::StageManager& stage, int gold, int kills, int level) {
    // This first kill brings all the gold: for 100 gold it has 2000 hit points, and 2000 x 0.05 =
    // 100. It counts as one kill, so the loop starts at 1 and adds 49 more for a total of 50.
    stage.OnEnemyDie({}, gold * 20);                           // 0.05 gold per hit point
    for (int i = 1; i < kills; ++i) stage.OnEnemyDie({}, 10);  // 0.5 gold: none
    // Level 3 needs 2 x 1000 experience. Any level above 1 opens the power-up offer and leaves the
    // battle state, so the caller must change back to BattleState before posting the event that
    // ends the battle. Level 1 adds 0 and opens nothing.
    stage.levelSystem.AddExp((level - 1) * 1000);
}

struct WinCase {
    const char* name;
    int stageIndex;
    // Fed to the stageCount link, which decides whether there is a next stage to unlock.
    int stageCount;
    int savedStageIndex;  // ignored for stage 0 (a new player)
    int expectedStageIndex;
    // Experience each card on stage should have gained from the win.
    int fragments;
    // Empty means the save holds no record for the stage, which differs from a record of 0.
    std::optional<int> savedRecord;
    int expectedRecord;
};
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class WinTest : public GameStatesTest, public testing::WithParamInterface<WinCase> {};

TEST_P(WinTest, PaysWithTheBonusUnlocksAndRecords) {
    const WinCase& c = GetParam();
    EnterBattle(c.stageIndex, [&](GameSaveData& d) {
        d.currentStageIndex = c.savedStageIndex;
        if (c.savedRecord) d.stageHighestRecordDict[c.stageIndex] = *c.savedRecord;
    });
    // The edit above is not used for a new player, so a record for stage 0 has to go into the live
    // save after the launch.
    if (c.stageIndex == 0 && c.savedRecord) Save().stageHighestRecordDict[0] = *c.savedRecord;
    Manager()->links.stageCount = [&] { return c.stageCount; };
    Manager()->links.currentWave = [] { return 7; };
    const int goldBefore = Save().currentGoldCount;
    // Copied before the battle ends, so the pay-out is checked against the cards that fought.
    const std::vector<int> onStage = Save().armyOnStageIDList;

    PlayBattle(Stage(), 100, 50, 3);
    Manager()->ChangeState<rg::BattleState>();  // back from the offer the level-ups opened
    Post("EnemiesAllDie");
    ASSERT_EQ(State(), CurrentGameState::Success);
    Seconds(1.0f);
    EXPECT_EQ(engine::Time::timeScale, 1.0f) << "the confetti runs on a live battle";
    EXPECT_TRUE(Hud().tuning.confettiParticle->activeSelf());
    // Together with the second above this makes 2.1 seconds: the confetti still runs at 1.0 and
    // must have given way to the frozen result by now.
    Seconds(1.1f);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(Hud().tuning.confettiParticle->activeSelf());
    EXPECT_TRUE(Hud().tuning.statisticUI->IsShown());
    EXPECT_TRUE(Hud().tuning.statisticUI->ShowsWon());

    // The win bonus is a factor of 1.3 on the 100 gold earned in the battle.
    EXPECT_EQ(StateObject<rg::SuccessState>()->gold, 130);
    EXPECT_EQ(StateObject<rg::SuccessState>()->exp, 104);  // truncate(1.3 x (50 + 10 x 3))
    // The days come from the currentWave link, 7, and the enemies from the 50 kills made by
    // PlayBattle.
    EXPECT_EQ(Hud().tuning.statisticUI->statisticContentText->text,
              "经过<color=red>7</color>天的防守，一共击败<color=red>50</color>个来犯的敌人");
    // Reads the save back from storage, so the checks below prove that the win was written and not
    // merely changed in memory.
    std::unique_ptr<GameSaveData> written = ReadSave();
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->currentGoldCount, goldBefore + 130);
    EXPECT_EQ(written->PlayerLevelSystem.GetCurrentExp(), 104);
    EXPECT_EQ(written->currentStageIndex, c.expectedStageIndex);
    EXPECT_EQ(written->stageHighestRecordDict.at(c.stageIndex), c.expectedRecord);
    for (int card : onStage) EXPECT_EQ(written->armyLevelDict.at(card)->GetCurrentExp(), c.fragments) << card;
}

// Winning the newest stage moves the index on by one, as 1 to 2; an older stage leaves it, as 4
// stays 4 after stage 2. The record is the larger of the old one and the 7 waves, so 3 becomes 7
// but 9 stays. Cards gain 2 on stages 0 and 1 and 5 on stages 2 and 4.
INSTANTIATE_TEST_SUITE_P(GameStates, WinTest,
                         testing::Values(WinCase{"FirstStageOfANewPlayer", 0, 5, 0, 1, 2, std::nullopt, 7},
                                         WinCase{"NewestStageBeatsItsRecord", 1, 5, 1, 2, 2, 3, 7},
                                         WinCase{"OlderStageKeepsAHigherRecord", 2, 5, 4, 4, 5, 9, 9},
                                         // the last stage unlocks nothing
                                         WinCase{"LastStage", 4, 5, 4, 4, 5, std::nullopt, 7}),
                         CaseName<WinCase>);

// Closing the game (window, SIGINT, SIGTERM) during the confetti once saved the record from
// before the win. The quit's save now books the pending pay-out first, the same numbers once.
TEST_F(GameStatesTest, QuittingDuringTheConfettiKeepsTheWinOnce) {
    EnterBattle(2, [](GameSaveData& d) { d.currentStageIndex = 2; });
    Manager()->links.stageCount = [] { return 5; };
    Manager()->links.currentWave = [] { return 7; };
    const int goldBefore = Save().currentGoldCount;
    PlayBattle(Stage(), 100, 50, 3);
    Manager()->ChangeState<rg::BattleState>();
    Post("EnemiesAllDie");
    ASSERT_EQ(State(), CurrentGameState::Success);
    // Half a second is well inside the confetti, so the normal pay-out at its end has not happened
    // yet when the game quits.
    Seconds(0.5f);

    rg::OnAppQuit(*world);
    std::unique_ptr<GameSaveData> written = ReadSave();
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->currentGoldCount, goldBefore + 130);
    EXPECT_EQ(written->PlayerLevelSystem.GetCurrentExp(), 104);
    EXPECT_EQ(written->currentStageIndex, 3);
    EXPECT_EQ(written->stageHighestRecordDict.at(2), 7);
    EXPECT_EQ(written->armyLevelDict.at(1001)->GetCurrentExp(), 5);

    // Should the frames go on after all, the confetti's end pays nothing more.
    Seconds(2.0f);
    // The confetti's end has passed by now. A second quit must find nothing pending: a repeated
    // pay-out would show as 260 gold gained instead of 130, or 10 card experience instead of 5.
    rg::OnAppQuit(*world);
    EXPECT_EQ(Save().currentGoldCount, goldBefore + 130);
    EXPECT_EQ(ReadSave()->armyLevelDict.at(1001)->GetCurrentExp(), 5);
}

// One defeat on stage 3. The wave reached is shown to the player as it is, while the record counts
// only waves completed.
struct LossCase {
    const char* name;
    int currentWave;
    std::optional<int> savedRecord;
    int expectedRecord;
    const char* shownWaves;  // the days the result names: the HUD's day counter
};
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class LossTest : public GameStatesTest, public testing::WithParamInterface<LossCase> {};

TEST_P(LossTest, PaysWithoutBonusAndRecordsTheWavesSurvived) {
    const LossCase& c = GetParam();
    EnterBattle(3, [&](GameSaveData& d) {
        if (c.savedRecord) d.stageHighestRecordDict[3] = *c.savedRecord;
    });
    Manager()->links.currentWave = [&] { return c.currentWave; };
    const int goldBefore = Save().currentGoldCount;
    // A single kill at level 1 opens no power-up offer, so the battle state is still current and
    // listening when the base falls.
    PlayBattle(Stage(), 50, 1, 1);
    Post("MyBaseDown");
    ASSERT_EQ(State(), CurrentGameState::Fail);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(Hud().tuning.statisticUI->IsShown());
    EXPECT_FALSE(Hud().tuning.statisticUI->ShowsWon());
    EXPECT_EQ(Hud().tuning.statisticUI->statisticContentText->text,
              std::string("经过<color=red>") + c.shownWaves +
                  "</color>天的防守，一共击败<color=red>1</color>个来犯的敌人");
    // A loss has no confetti to wait for: the result is shown and the save written as soon as the
    // state is entered.
    std::unique_ptr<GameSaveData> written = ReadSave();
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->currentGoldCount, goldBefore + 50);
    EXPECT_EQ(written->PlayerLevelSystem.GetCurrentExp(), 11);  // 1 kill + 10 x level 1
    EXPECT_EQ(written->stageHighestRecordDict.at(3), c.expectedRecord);
    // The value set by LaunchToMenu; a loss must not unlock a stage.
    EXPECT_EQ(written->currentStageIndex, 4);
    // Cards gain experience only from a win.
    EXPECT_EQ(written->armyLevelDict.at(1001)->GetCurrentExp(), 0);
}

// The wave under way does not count as survived, so falling in wave 4 records 3 and in wave 1
// records 0. Before any wave the result is 0, not -1. A saved 5 outlasts the 3, and a saved 2
// gives way to it.
INSTANTIATE_TEST_SUITE_P(GameStates, LossTest,
                         testing::Values(LossCase{"InTheFirstWave", 1, std::nullopt, 0, "1"},
                                         LossCase{"BeforeAnyWave", 0, std::nullopt, 0, "0"},
                                         LossCase{"InTheFourthWave", 4, std::nullopt, 3, "4"},
                                         LossCase{"BelowTheRecord", 4, 5, 5, "4"},
                                         LossCase{"AboveTheRecord", 4, 2, 3, "4"}),
                         CaseName<LossCase>);

struct StartCase {
    const char* name;
    bool soldierOnStage;
    int stamina;
    CurrentGameState expected;
    // Stamina expected right after the start event, before any scene has loaded.
    int staminaAfter;
    bool addTiLiShown;
    bool tipShown;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartBattleTest : public GameStatesTest, public testing::WithParamInterface<StartCase> {};

TEST_P(StartBattleTest, NeedsASoldierAndStamina) {
    const StartCase& c = GetParam();
    LaunchToMenu([&](GameSaveData& d) {
        if (!c.soldierOnStage) d.armyOnStageIDList.clear();
        d.currrentTiLi = c.stamina;
    });
    rg::MenuUI* menu = Manager()->MenuUI();
    rg::LevelSelectionScrollPage::OnStartGameEvent.Invoke(2);
    // Stamina and panels are checked before Settle(), while the menu is still there; a successful
    // start then replaces it with the stage.
    EXPECT_EQ(Save().currrentTiLi, c.staminaAfter);
    EXPECT_EQ(menu->addTiLiUI->IsShown(), c.addTiLiShown);
    EXPECT_EQ(menu->tipsUI->IsShown(), c.tipShown);
    if (c.tipShown) {
        // The tip tells the player that at least one soldier must be on stage.
        EXPECT_EQ(menu->tipsUI->tipsText->text, "需要至少上阵一个小兵");
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(State(), c.expected);
    EXPECT_EQ(SceneLoaded(rg::kStageSceneName), c.expected == CurrentGameState::Battle);
}

// Starting costs 5 stamina, so 5 is just enough and leaves 0, while 4 is refused, kept, and
// answered with the panel for more stamina. Without a soldier the start is refused before anything
// is paid, so 25 stays 25.
INSTANTIATE_TEST_SUITE_P(
    GameStates, StartBattleTest,
    testing::Values(StartCase{"NoSoldier", false, 25, CurrentGameState::Menu, 25, false, true},
                    StartCase{"FourStamina", true, 4, CurrentGameState::Menu, 4, true, false},
                    StartCase{"FiveStamina", true, 5, CurrentGameState::Battle, 0, false, false}),
    CaseName<StartCase>);

TEST_F(GameStatesTest, ANewStageStartsFromNothing) {
    EnterBattle(2);
    // Leaves 40 gold, 3 kills and level 2 behind, so each value checked at the end differs from
    // its starting value and a leftover would show.
    PlayBattle(Stage(), 40, 3, 2);
    Manager()->ChangeState<rg::BattleState>();  // back from the offer the level-up opened
    Stage().isRevived = true;
    Post("MyBaseDown");
    // Goes back by the result panel's own button, so the old stage is left the way a player leaves
    // it before the next one starts.
    Hud().tuning.statisticUI->returnToMenuBtn->onClick.Invoke();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(State(), CurrentGameState::Menu);
    rg::LevelSelectionScrollPage::OnStartGameEvent.Invoke(3);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(State(), CurrentGameState::Battle);
    EXPECT_EQ(Stage().CurrentGold(), 0);
    EXPECT_EQ(Stage().enemiesDeadCount(), 0);
    EXPECT_EQ(Stage().levelSystem.GetCurrentLevel(), 1);
    EXPECT_FALSE(Stage().isRevived);
}

}  // namespace

// A level-up with nothing to offer (or no menu to offer it on) must not leave the battle frozen:
// the offer is skipped and the battle resumes on the next frame.
TEST_F(GameStatesTest, EmptyPowerUpOfferResumesTheBattle) {
    EnterBattle(2);
    rg::GameFlowLinks& links = Manager()->links;
    // The link answers with an empty list, as when no power-up is left to draw.
    links.getRandomPowerUp = [](int) { return std::vector<rg::PowerUp*>{}; };
    Stage().levelSystem.AddExp(1000);
    // The state is still entered on the level-up itself; only the next frame leaves it again,
    // which is why one Step follows before the battle is checked.
    ASSERT_EQ(State(), CurrentGameState::PowerUp);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(State(), CurrentGameState::Battle);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}
