#pragma once
// A headless stage for the enemy suites: a stage manager with its hit-point canvas and the
// "HealthText" labels, a game manager held still (only `stageIndexLoaded` matters), two plain
// enemy kinds, the enemies' layer, and a wave spawner fed from the fixture's own wave assets.
// Frames are 1/8 s so that the schedule's times land on whole frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/CharacterStageInfo.h"
#include "config/EnemyStageDataSO.h"
#include "config/Wave_SO.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyKillGold.h"
#include "enemies/EnemySpawner.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "units/Health.h"

namespace enemytest {

class EnemyTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.125f;
    static constexpr int kSlime = 1, kGoblin = 2;

    EnemyTest() {
        engine::GameObject* managerObject = world.CreateObject("GameManager");
        manager = managerObject->AddComponent<rg::GameManager>();
        manager->SetEnabled(false);

        // The relay first, so that it is the battle's one payer of kill gold.
        engine::GameObject* stageObject = world.CreateObject("StageManager");
        stageObject->AddComponent<rg::EnemyKillGold>();
        stage = stageObject->AddComponent<rg::StageManager>();
        engine::GameObject* canvasObject = engine::RectTransform::CreateObject(world, "HealthCanvas");
        canvasObject->AddComponent<engine::Canvas>();
        stage->healthCanvas = canvasObject;
        rg::Health::RegisterHealthTextPool(world, 2);

        world.physics().DefineLayer(9, rg::Enemy::LayerName);
        AddKind(kSlime, "Enemy_Slime");
        AddKind(kGoblin, "Enemy_Goblin");
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }

    // A spawner for stage `stageIndex` of `waves`, not yet started.
    rg::EnemySpawner* MakeSpawner(int stageIndex = 0) {
        manager->stageIndexLoaded = stageIndex;
        spawnPoint = world.CreateObject("SpawnPoint");
        spawnPoint->transform().localPosition = {12.0f, -1.0f};
        spawner = world.CreateObject("EnemySpawner")->AddComponent<rg::EnemySpawner>();
        spawner->tuning.waveSOArray = &waves;
        spawner->tuning.enemyStageDataSO = &kinds;
        spawner->tuning.SpawnPoint = spawnPoint;
        return spawner;
    }

    static rg::WaveData Wave(int enemyID, int count, float spacing, int health = 20, float speed = 1.0f) {
        rg::WaveData w;
        w.enemyID = enemyID;
        w.count = count;
        w.timeBetweenEnemy = spacing;
        w.healthAmount = health;
        w.moveSpeed = speed;
        return w;
    }

    // An active enemy of kind `id` at `at`, made as the pool makes them, on the path `path`.
    rg::Enemy* MakeEnemy(engine::Vec2 at, const std::vector<engine::Vec2>& path = {}, int hp = 30,
                         float speed = 1.0f) {
        for (engine::Vec2 p : path) {
            engine::GameObject* point = world.CreateObject("WayPoint");
            point->transform().localPosition = p;
            stage->enemyWayPoints.emplace_back(point);
        }
        engine::GameObject* o = rg::EnemySpawner::CreateEnemy(world, *kinds.Find(kSlime));
        o->transform().localPosition = at;
        o->SetActive(true);
        auto* enemy = o->GetComponent<rg::Enemy>();
        enemy->moveSpeed = speed;
        enemy->health->SetMaxHP(hp);
        enemy->health->SetHP(hp);
        return enemy;
    }

    engine::World world;
    rg::GameManager* manager = nullptr;
    rg::StageManager* stage = nullptr;
    rg::EnemySpawner* spawner = nullptr;
    engine::GameObject* spawnPoint = nullptr;
    std::vector<rg::Wave_SO> waves;
    rg::EnemyStageDataSO kinds;

private:
    void AddKind(int id, const char* tag) {
        rg::CharacterStageInfo info;
        info.id = id;
        info.opTag = tag;
        info.unitTemplate.kind = "Enemy";
        info.unitTemplate.artId = "enemy_slime";
        info.unitTemplate.clips = rg::UnitTemplate::DefaultClips();
        kinds.enemyDataList.push_back(info);
    }
};

}  // namespace enemytest
