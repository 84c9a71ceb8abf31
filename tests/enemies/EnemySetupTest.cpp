// The enemy side as the stage scene builds it, on the shipped data: the path, the layer, the
// first stage's first enemies walking to the tower end, the console picture, and a stage
// index without waves.

#include <optional>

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
    ASSERT_EQ(spawner->enemiesList.size(), 1u) << spawner->stageDataFault;
    rg::Enemy* first = spawner->enemiesList[0].Get();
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
    for (const auto& h : spawner->enemiesList) EXPECT_NE(h.Get(), first);
}

TEST_F(EnemySetupTest, StageWithoutWavesIsReportedNotPlayed) {
    ASSERT_TRUE(load) << load.Error();
    rg::GameManager::Instance()->stageIndexLoaded = 99;
    rg::EnemySpawner* spawner = rg::BuildEnemies(world, *stage, load.data.get());
    Seconds(30.0f);
    EXPECT_NE(spawner->stageDataFault.find("stage 99"), std::string::npos);
    EXPECT_TRUE(spawner->enemiesList.empty());
    EXPECT_FALSE(spawner->isSuccess) << "no victory for a stage that could not be played";
    EXPECT_EQ(rg::DescribeEnemies()["waveAmount"], 0);
}

}  // namespace
}  // namespace enemytest
