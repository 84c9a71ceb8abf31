#include "enemies/EnemySetup.h"

#include "config/GameData.h"
#include "core/GameManager.h"
#include "core/LevelLoader.h"
#include "core/StageManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Sequence.h"
#include "engine/World.h"
#include "ui/MenuUI.h"
#include "units/Health.h"

namespace rg {

using engine::GameObject;
using engine::Vec2;

namespace {

// Names the enemies' layer when nobody has, and keeps enemies from pairing with enemies.
void SetUpEnemyLayer(engine::Physics2D& physics) {
    int layer = physics.NameToLayer(Enemy::LayerName);
    if (layer < 0) {
        layer = EnemyLayerIndex;
        while (layer < 32 && !physics.LayerToName(layer).empty()) ++layer;
        if (layer >= 32 || !physics.DefineLayer(layer, Enemy::LayerName)) {
            engine::Log::Error("Enemies: no free physics layer for \"{}\"", Enemy::LayerName);
            return;
        }
    }
    physics.IgnoreLayerCollision(layer, layer);
}

// The menu transition once the stage's own loading has finished, then the tip on the menu.
engine::Sequence MenuWithTip(LevelLoader* loader, std::string tip) {
    co_await engine::WaitUntil([loader] { return loader->RunningTransitions() == 0; });
    co_await loader->Transition(false, 0);
    GameManager* manager = GameManager::Instance();
    if (manager && manager->MenuUI()) manager->MenuUI()->ShowTips(tip);
}

}  // namespace

EnemySpawner* BuildEnemies(engine::World& world, StageManager& stageManager, const GameData* data) {
    SetUpEnemyLayer(world.physics());

    stageManager.enemyWayPoints.clear();
    const Vec2 path[] = {{EnemyEntryX, EnemyLaneY}, {EnemyTowerX, EnemyLaneY}};
    for (int i = 0; i < 2; ++i) {
        GameObject* point = world.CreateObject("EnemyWayPoint" + std::to_string(i));
        point->transform().localPosition = path[i];
        stageManager.enemyWayPoints.push_back(point);
    }
    GameObject* spawnPoint = world.CreateObject("EnemySpawnPoint");
    spawnPoint->transform().localPosition = path[0];

    GameObject* o = world.CreateObject("EnemySpawner");
    auto* spawner = o->AddComponent<EnemySpawner>();
    spawner->SpawnPoint = spawnPoint;
    if (data) {
        spawner->waveSOArray = &data->waveSOArray;
        spawner->enemyStageDataSO = &data->enemyStageDataSO;
    }
    spawner->onStageDataFault = [](const std::string& tip) { ReturnToMenuWithTip(tip); };
    return spawner;
}

nlohmann::json DescribeEnemies() {
    nlohmann::json list = nlohmann::json::array();
    EnemySpawner* spawner = EnemySpawner::Instance();
    if (!spawner) return {{"wave", 0}, {"waveAmount", 0}, {"enemies", list}};
    for (const engine::Handle<Enemy>& h : spawner->enemiesList) {
        const Enemy* enemy = h.Get();
        if (!enemy) continue;
        const Vec2 p = enemy->transform().position();
        list.push_back({{"id", enemy->enemyID},
                        {"kind", enemy->gameObject().name},
                        {"x", p.x},
                        {"y", p.y},
                        {"hp", enemy->health ? enemy->health->HP() : 0},
                        {"maxHp", enemy->health ? enemy->health->MaxHP() : 0},
                        {"frozen", enemy->frozen},
                        {"burning", enemy->burning},
                        {"knockedBack", enemy->isKnockBacking}});
    }
    return {{"wave", spawner->CurrentWave()}, {"waveAmount", spawner->waveAmount}, {"enemies", list}};
}

void ReturnToMenuWithTip(const std::string& tip) {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->StageLoader) {
        engine::Log::Warn("Enemies: no scene loader to go back to the menu with \"{}\"", tip);
        return;
    }
    manager->StageLoader->StartSequence(MenuWithTip(manager->StageLoader, tip));
}

}  // namespace rg
