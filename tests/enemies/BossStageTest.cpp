// Bosses in stages: a stage whose waves send every boss kind plays through in the real game
// with each boss casting, the console showing bosses and their effects on the board; and the
// stages a boss cannot take the field in are refused at start-up, naming stage, wave and kind.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/PlayerInput.h"
#include "board/TetrisSpawner.h"
#include "common/ArmyLevelSystem.h"
#include "config/GameData.h"
#include "enemies/Boss.h"
#include "enemies/EnemySpawner.h"
#include "scenes/GameSetup.h"
#include "tests/core/GameFlowFixture.h"
#include "tests/enemies/EnemyFixture.h"
#include "units/Health.h"

namespace {

// The data is a fixture member rather than a local because the game is launched with a bare
// pointer to it, and GoogleTest runs TearDown before it destroys the members. The test also
// rewrites the waves in it, which has to happen before the launch.
class BossStageFlowTest : public flowtest::GameFlowTest {
protected:
    rg::GameDataLoad load = rg::LoadGameData(std::nullopt);  // outlives the world's teardown
};

// Runs the real game from menu to success. Each boss is left alive until it has cast and gone back
// to pacing, then killed so that the stage can move on; the first one is also used to look at the
// console's state.
TEST_F(BossStageFlowTest, AStageOfEveryBossKindPlaysThroughWithEachCasting) {
    ASSERT_TRUE(load) << load.Error();
    // Stage 1 becomes one boss a wave, the boss kinds of the shipped data in turn.
    std::vector<rg::WaveData> waves;
    // Keeps the order of the shipped data, which is why the Archer is expected further down as the
    // first boss seen.
    for (const rg::CharacterStageInfo& kind : load.data->enemyStageDataSO.enemyDataList)
        if (rg::IsBossKind(kind.unitTemplate.kind))
            waves.push_back({.enemyID = kind.id,
                             .count = 1,
                             .timeBetweenEnemy = 0.5f,
                             .isBoss = true,
                             .healthAmount = 60,
                             .moveSpeed = 1.5f});
    ASSERT_EQ(waves.size(), 8u);
    // Replaces the waves of each asset for level 1, so none of the shipped waves of that stage are
    // sent.
    for (rg::Wave_SO& asset : load.data->waveSOArray)
        if (asset.levelID == 1) {
            asset.waves = waves;
            asset.timeBetweenWave = 2.0f;
        }
    WriteSave([](rg::GameSaveData& s) {
        s.currentStageIndex = 1;
        s.isMenuUIGuideFinished = true;
        s.isStageHandleInputGuideFinished = true;
        s.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(1);
        s.armyOnStageIDList = {1001};
    });
    rg::ManagerSceneSettings settings;
    settings.gameData = load.data.get();
    Launch(settings);
    ASSERT_EQ(State(), rg::CurrentGameState::Menu);
    Loader()->LoadStage(1);
    ASSERT_TRUE(RunUntil([this] { return State() == rg::CurrentGameState::Battle; }, 1200));
    ASSERT_TRUE(Settle());

    std::map<std::string, int> casts;  // by kind
    std::set<std::string> seenPacing;
    nlohmann::json bossState, boardState, enemyState;
    int banners = 0;
    // Counts the waves announced with the boss flag set, which must come to one for each of the
    // eight.
    engine::Subscription waveSeen = rg::EnemySpawner::OnCurrentWaveIncrease.Subscribe(
        [&](int, int, bool, bool isBoss) { banners += isBoss ? 1 : 0; });
    // The sign gives the direction and the size the number of moves: -4 is four to the left, 0
    // drops the piece where it is. The value steps through -4, -2, 0, 2, 4 and starts over,
    // spreading the pieces so that the stack stays low.
    int column = -4;
    // The limit is 14400 frames, four minutes at 60 a second. It has to be generous: a boss with
    // nothing to act on casts nothing and waits 5 to 8 seconds for its next attack.
    const bool done = RunUntil(
        [&] {
            // Ends on leaving battle for whatever reason; the check for Success after the loop
            // tells a win from a loss.
            if (State() != rg::CurrentGameState::Battle) return true;
            rg::TetrisSpawner* board = rg::TetrisSpawner::Instance();
            // Keep a low stack on the board for the bosses to act on: pieces spread over the width.
            if (board && board->CurrentTetris() && board->FindTopBlock_Y() < 8 && !board->IsDropping()) {
                for (int m = 0; m < (column < 0 ? -column : column); ++m)
                    (column < 0 ? rg::PlayerInput::onMoveLeft : rg::PlayerInput::onMoveRight).Invoke();
                rg::PlayerInput::onDrop.Invoke();
                column = column >= 4 ? -4 : column + 2;
            }
            for (rg::Enemy* enemy : rg::EnemySpawner::Instance()->LiveEnemies()) {
                auto* boss = dynamic_cast<rg::Boss*>(enemy);
                if (!boss) continue;
                // A boss starts out running as well, so running counts as pacing again only once
                // it has cast.
                if (boss->isRunning && !boss->isAttack && boss->skillCount > 0)
                    seenPacing.insert(boss->KindName());
                if (boss->skillCount == 0 || !boss->isRunning) continue;
                // It has cast and paces again: look at the console, then the soldiers win.
                if (bossState.is_null()) {
                    const nlohmann::json state = rg::DescribeState(*world);
                    bossState = state["bosses"];
                    boardState = state["board"];
                    enemyState = state["enemies"];
                }
                casts[boss->KindName()] = boss->skillCount;
                // Takes off exactly the health that is left, which kills the boss whatever damage
                // the soldiers have already done.
                boss->health->HPChange(-boss->health->HP());
            }
            return false;
        },
        60 * 240);
    ASSERT_TRUE(done) << "the stage did not end";
    EXPECT_EQ(State(), rg::CurrentGameState::Success);
    EXPECT_EQ(banners, 8) << "every boss wave is announced as one";
    for (const char* kind : {"Archer_Boss", "Cloud_Boss", "FrozenWater_Boss", "Ice_Boss", "Lazer_Boss",
                             "Rocker_Boss", "TNT_Boss", "Wind_Boss"}) {
        EXPECT_GE(casts[kind], 1) << kind << " never cast";
        EXPECT_TRUE(seenPacing.count(kind)) << kind << " never paced again after its attack";
    }

    // With one boss a wave, only the first was on the field when the state was taken.
    ASSERT_EQ(bossState.size(), 1u) << bossState.dump();
    const nlohmann::json& b = bossState[0];
    for (const char* key :
         {"kind", "hp", "x", "y", "pacing", "attacking", "frozen", "secondsToNextSkill", "skillCount"})
        EXPECT_TRUE(b.contains(key)) << key;
    EXPECT_EQ(b["kind"], "Archer_Boss");
    EXPECT_EQ(b["pacing"], true);
    EXPECT_GT(b["secondsToNextSkill"].get<float>(), 0.0f);
    // The keys must be there even when no such effect is active, so only their presence is
    // checked, not their values.
    for (const char* key : {"cloud", "wind", "laser", "frozenColumns"})
        EXPECT_TRUE(boardState.contains(key)) << key;
    ASSERT_EQ(enemyState.size(), 1u);
    EXPECT_EQ(enemyState[0]["boss"], true);
}

// ---- refusals at start-up ----

class BossStageFaultTest : public enemytest::EnemyTest {
protected:
    static constexpr int kCloudBoss = 9;

    // Adds the boss kind in the constructor, which GoogleTest runs before SetUp, so the template
    // is in place before a spawner is made.
    BossStageFaultTest() {
        rg::CharacterStageInfo info;
        info.id = kCloudBoss;
        info.opTag = "Boss_Cloud";
        info.unitTemplate.kind = "Cloud_Boss";
        info.unitTemplate.artId = "enemy_cloud_boss";
        info.unitTemplate.clips = rg::UnitTemplate::DefaultClips();
        kinds.enemyDataList.push_back(info);
    }
};

// Each case puts its bad boss wave after good slime waves. Waves are numbered from 1 in the
// message, so the boss at index 1 is named as wave 2 and the unknown one at index 2 as wave 3.
TEST_F(BossStageFaultTest, ABossWithoutWanderPointsOrWithoutATemplateRefusesTheStage) {
    rg::WaveData boss = Wave(kCloudBoss, 1, 0.5f);
    boss.isBoss = true;
    rg::WaveData unknownBoss = Wave(77, 1, 0.5f);
    unknownBoss.isBoss = true;
    struct Case {
        const char* what;
        bool wanderPoints;
        std::vector<rg::WaveData> waves;
        std::vector<std::string> mentions;
    };
    const std::vector<Case> cases = {
        {"no wander points",
         false,
         {Wave(kSlime, 1, 0.5f), boss},
         {"stage 3", "wave 2", "Cloud_Boss", "wander points"}},
        {"no template",
         true,
         {Wave(kSlime, 1, 0.5f), Wave(kSlime, 1, 0.5f), unknownBoss},
         {"stage 3", "wave 3", "boss id 77"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stage is shared by the cases, so wander points are cleared first and added only
        // where the case asks for them.
        stage->bossWanderPoints.clear();
        if (c.wanderPoints) stage->bossWanderPoints.emplace_back(world.CreateObject("BossWanderPoint"));
        waves = {rg::Wave_SO{.timeBetweenWave = 0.5f, .waves = c.waves, .levelID = 3}};
        std::vector<std::string> tips;
        // The handler is attached after the spawner is made but before a frame runs, which is
        // early enough to catch the fault. It refers to the local tips, so the spawner is
        // destroyed before this pass of the loop ends.
        MakeSpawner(3)->tuning.onStageDataFault = [&tips](const std::string& tip) { tips.push_back(tip); };
        Frames(30);
        for (const std::string& m : c.mentions)
            EXPECT_NE(spawner->StageDataFault().find(m), std::string::npos) << spawner->StageDataFault();
        // The player's tip is one fixed text, shown once; the details stay in StageDataFault.
        EXPECT_EQ(tips, std::vector<std::string>{rg::EnemySpawner::StageDataFaultTip});
        EXPECT_FALSE(spawner->IsStartSpawn());
        // Not even the slimes of the first wave are sent: one bad wave holds back the whole stage.
        EXPECT_TRUE(spawner->EnemiesList().empty());
        world.Destroy(&spawner->gameObject());
        Frames();
    }
}

// The counterpart to the refusals: the same boss kind with a wander point is accepted, and the 80
// hit points given in its wave are the health it arrives with.
TEST_F(BossStageFaultTest, WithWanderPointsABossWaveSendsItsBoss) {
    stage->bossWanderPoints.emplace_back(world.CreateObject("BossWanderPoint"));
    rg::WaveData boss = Wave(kCloudBoss, 1, 0.5f, 80);
    boss.isBoss = true;
    waves = {rg::Wave_SO{.timeBetweenWave = 0.5f, .waves = {boss}, .levelID = 0}};
    MakeSpawner(0);
    Frames(16);
    ASSERT_TRUE(spawner->StageDataFault().empty()) << spawner->StageDataFault();
    ASSERT_EQ(spawner->EnemiesList().size(), 1u);
    auto* sent = dynamic_cast<rg::Boss*>(spawner->EnemiesList()[0].Get());
    ASSERT_NE(sent, nullptr);
    EXPECT_STREQ(sent->KindName(), "Cloud_Boss");
    EXPECT_EQ(sent->health->HP(), 80);
}

}  // namespace
