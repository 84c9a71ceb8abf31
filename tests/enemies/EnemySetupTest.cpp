// The enemy side as the stage scene builds it, on the shipped data: the path, the layer, the
// first stage's first enemies walking to the tower end, the console picture, a stage index
// without waves, and the path meeting the base that the stage puts at its end.

#include <algorithm>
#include <optional>

#include "army/BaseGuard.h"
#include "army/BaseSetup.h"
#include "army/MyBasement.h"
#include "config/GameData.h"
#include "enemies/EnemySetup.h"
#include "tests/enemies/EnemyFixture.h"

namespace enemytest {
namespace {

class EnemySetupTest : public ::testing::Test {
protected:
    EnemySetupTest() {
        world.CreateObject("GameManager")->AddComponent<rg::GameManager>()->SetEnabled(false);
        stage = world.CreateObject("StageManager")->AddComponent<rg::StageManager>();
        load = rg::LoadGameData(std::nullopt);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 8.0f); ++i) world.Step(0.125f);
    }

    engine::World world;
    rg::StageManager* stage = nullptr;
    rg::GameDataLoad load;
};

TEST_F(EnemySetupTest, FirstStageSendsItsEnemiesDownTheLane) {
    ASSERT_TRUE(load) << load.Error();
    rg::EnemySpawner* spawner = rg::BuildEnemies(world, *stage, load.data.get());
    ASSERT_EQ(stage->enemyWayPoints.size(), 2u);
    EXPECT_GE(world.physics().NameToLayer(rg::Enemy::LayerName), 0);

    const rg::Wave_SO& waves = *load.data->FindWaves(0);
    Seconds(waves.timeBetweenWave + waves.waves[0].timeBetweenEnemy + 0.5f);
    ASSERT_EQ(spawner->EnemiesList().size(), 1u) << spawner->StageDataFault();
    rg::Enemy* first = spawner->EnemiesList()[0].Get();
    EXPECT_EQ(first->gameObject().tag, rg::Enemy::Tag);
    EXPECT_EQ(first->gameObject().layer, world.physics().NameToLayer(rg::Enemy::LayerName));
    EXPECT_LT(first->transform().position().x, rg::EnemyEntryX);
    EXPECT_FLOAT_EQ(first->transform().position().y, rg::EnemyLaneY);

    const nlohmann::json state = rg::DescribeEnemies();
    EXPECT_EQ(state["wave"], 1);
    EXPECT_EQ(state["waveAmount"], static_cast<int>(waves.waves.size()));
    ASSERT_EQ(state["enemies"].size(), 1u);
    EXPECT_EQ(state["enemies"][0]["id"], waves.waves[0].enemyID);
    EXPECT_EQ(state["enemies"][0]["hp"], waves.waves[0].healthAmount);
    EXPECT_EQ(state["enemies"][0]["frozen"], false);

    // With no tower in the way an enemy walks off the tower end and is done with the battle.
    Seconds((rg::EnemyEntryX - rg::EnemyTowerX) / waves.waves[0].moveSpeed + 1.0f);
    EXPECT_FALSE(first->gameObject().activeSelf());
    for (const auto& h : spawner->EnemiesList()) EXPECT_NE(h.Get(), first);
}

TEST_F(EnemySetupTest, StageWithoutWavesIsReportedNotPlayed) {
    ASSERT_TRUE(load) << load.Error();
    rg::GameManager::Instance()->stageIndexLoaded = 99;
    rg::EnemySpawner* spawner = rg::BuildEnemies(world, *stage, load.data.get());
    Seconds(30.0f);
    EXPECT_NE(spawner->StageDataFault().find("stage 99"), std::string::npos);
    EXPECT_TRUE(spawner->EnemiesList().empty());
    EXPECT_FALSE(spawner->IsSuccess()) << "no victory for a stage that could not be played";
    EXPECT_EQ(rg::DescribeEnemies()["waveAmount"], 0);
}

// The path, the guard and the tower are laid out apart; an enemy walking the path must still
// run into the guard's reach and then into the tower, or the lane lets enemies walk past.
class LaneMeetsBaseTest : public EnemySetupTest {
protected:
    struct Outcome {
        int lowestHP = 0;  // the first enemy's fewest hit points while alive
        int towerLoss = 0;
        bool diedAtBase = false;
    };

    Outcome FirstEnemyWalksToTheBase(bool withGuard) {
        rg::BaseSetupOptions options;
        if (!withGuard) options.guardPositions.clear();
        const rg::BaseObjects base = rg::BuildBase(world, stage, options);
        rg::EnemySpawner* spawner = rg::BuildEnemies(world, *stage, load.data.get());
        const rg::Wave_SO& waves = *load.data->FindWaves(0);
        for (int i = 0; i < 8 * 60 && spawner->EnemiesList().empty(); ++i) world.Step(0.125f);
        if (spawner->EnemiesList().empty()) {
            ADD_FAILURE() << "no enemy came: " << spawner->StageDataFault();
            return {};
        }
        rg::Enemy* first = spawner->EnemiesList()[0].Get();
        Outcome out;
        out.lowestHP = first->health->MaxHP();
        const float walk = (rg::EnemyEntryX - rg::EnemyTowerX) / waves.waves[0].moveSpeed + 2.0f;
        for (int i = 0; i < static_cast<int>(walk * 8.0f) && first->gameObject().activeSelf(); ++i) {
            world.Step(0.125f);
            if (first->health->HP() > 0) out.lowestHP = std::min(out.lowestHP, first->health->HP());
        }
        out.diedAtBase = !first->gameObject().activeSelf() && first->health->isDead();
        out.towerLoss = base.tower->health->MaxHP() - base.tower->health->HP();
        return out;
    }
};

TEST_F(LaneMeetsBaseTest, TowerAloneTakesTheWholeEnemy) {
    ASSERT_TRUE(load) << load.Error();
    const Outcome out = FirstEnemyWalksToTheBase(false);
    EXPECT_TRUE(out.diedAtBase) << "it walked past the tower";
    EXPECT_EQ(out.towerLoss, load.data->FindWaves(0)->waves[0].healthAmount);
}

TEST_F(LaneMeetsBaseTest, GuardHitsTheEnemyBeforeTheTowerDoes) {
    ASSERT_TRUE(load) << load.Error();
    const int full = load.data->FindWaves(0)->waves[0].healthAmount;
    const Outcome out = FirstEnemyWalksToTheBase(true);
    EXPECT_TRUE(out.diedAtBase);
    EXPECT_LT(out.lowestHP, full) << "the guard never reached it";
    EXPECT_LT(out.towerLoss, full);
}

}  // namespace
}  // namespace enemytest
