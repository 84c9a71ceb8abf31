/*
 * Assembles the enemy side of a stage and reads it back as JSON. `BuildEnemies` lays out the path
 * and gives the spawner its spawn point, its data and a fault handler; a stage data fault then
 * travels through `ReturnToMenuWithTip` to a sequence run by the scene loader. The describe
 * functions only read: two go through the spawner's list, while the board effects are found by
 * searching the world for the bosses that make them.
 */
#include "enemies/EnemySetup.h"

#include <algorithm>

#include "config/GameData.h"
#include "core/GameManager.h"
#include "core/LevelLoader.h"
#include "core/StageManager.h"
#include "enemies/Boss.h"
#include "enemies/Cloud_Boss.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "enemies/Lazer_Boss.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "ui/MenuUI.h"
#include "units/Health.h"

namespace rg {

using engine::GameObject;
using engine::Vec2;

namespace {

// The menu transition once the stage's own loading has finished, then the tip on the menu.
engine::Sequence MenuWithTip(LevelLoader* loader, std::string tip) {
    // Starting the menu transition while another one is running would overlap the two, so this
    // waits until the count is back to zero.
    co_await engine::WaitUntil([loader] { return loader->RunningTransitions() == 0; });
    co_await loader->Transition(false, 0);
    // Looked up only after the transition, since the tip belongs to the menu that is there by
    // then. Without a menu the tip is dropped silently.
    GameManager* manager = GameManager::Instance();
    if (manager && manager->MenuUI()) manager->MenuUI()->ShowTips(tip);
}

}  // namespace

EnemySpawner* BuildEnemies(engine::World& world, StageManager& stageManager, const GameData* data) {
    SetUpPhysicsLayers(world.physics());

    // Cleared first, so that building again replaces the path instead of adding to it. Enemies
    // copy this list in their `Start`, so it has to be filled before the first one runs.
    stageManager.enemyWayPoints.clear();
    const Vec2 path[] = {{EnemyEntryX, EnemyLaneY}, {EnemyTowerX, EnemyLaneY}};
    for (int i = 0; i < 2; ++i) {
        GameObject* point = world.CreateObject("EnemyWayPoint" + std::to_string(i));
        // The point is made without a parent, so its local position is also its world position.
        // The path runs from x = 12 to x = -2, 14 units to the left.
        point->transform().localPosition = path[i];
        stageManager.enemyWayPoints.push_back(point);
    }
    GameObject* spawnPoint = world.CreateObject("EnemySpawnPoint");
    // The same place as the first way point, so an enemy sent from here begins on its path.
    spawnPoint->transform().localPosition = path[0];

    GameObject* o = world.CreateObject("EnemySpawner");
    auto* spawner = o->AddComponent<EnemySpawner>();
    spawner->tuning.SpawnPoint = spawnPoint;
    if (data) {
        // These point into `data` and copy nothing, so the game data must outlive the spawner.
        spawner->tuning.waveSOArray = &data->waveSOArray;
        spawner->tuning.enemyStageDataSO = &data->enemyStageDataSO;
    }
    spawner->tuning.onStageDataFault = [](const std::string& tip) { ReturnToMenuWithTip(tip); };
    return spawner;
}

nlohmann::json DescribeEnemies() {
    nlohmann::json list = nlohmann::json::array();
    EnemySpawner* spawner = EnemySpawner::Instance();
    // This answer has no "nextWave" key, whereas with a spawner the key is present and null when
    // no wave is to come. A reader has to cope with both.
    if (!spawner) return {{"wave", 0}, {"waveAmount", 0}, {"enemies", list}};
    for (const engine::Handle<Enemy>& h : spawner->EnemiesList()) {
        const Enemy* enemy = h.Get();
        // A handle may outlast its enemy; such entries are left out of the list.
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
                        {"knockedBack", enemy->isKnockBacking},
                        {"boss", dynamic_cast<const Boss*>(enemy) != nullptr}});
    }
    nlohmann::json next = nullptr;
    if (const std::optional<WavePreview> preview = spawner->NextWave())
        next = {{"wave", preview->wave},
                {"enemyID", preview->enemyID},
                {"art", preview->artId},
                {"count", preview->count},
                {"boss", preview->isBoss},
                {"strong", preview->isStrongEnemy},
                {"seconds", preview->secondsUntilStart}};
    return {{"wave", spawner->CurrentWave()},
            {"waveAmount", spawner->WaveAmount()},
            {"enemies", list},
            {"nextWave", next}};
}

nlohmann::json DescribeBosses() {
    nlohmann::json list = nlohmann::json::array();
    EnemySpawner* spawner = EnemySpawner::Instance();
    if (!spawner) return list;
    for (const engine::Handle<Enemy>& h : spawner->EnemiesList()) {
        // The cast gives null both for an ordinary enemy and for an empty handle, so the test
        // below covers the two. Inactive bosses are skipped as well, though `DescribeEnemies` does
        // list them.
        const auto* boss = dynamic_cast<const Boss*>(h.Get());
        if (!boss || !boss->gameObject().activeInHierarchy()) continue;
        const Vec2 p = boss->transform().position();
        list.push_back({{"kind", boss->KindName()},
                        {"id", boss->enemyID},
                        {"hp", boss->health ? boss->health->HP() : 0},
                        {"x", p.x},
                        {"y", p.y},
                        {"pacing", boss->isRunning && !boss->isAttack},
                        {"attacking", boss->isAttack},
                        {"frozen", boss->frozen},
                        {"secondsToNextSkill", boss->SecondsToNextSkill()},
                        {"skillCount", boss->skillCount}});
    }
    return list;
}

// Searches the world and not the spawner's list, so it also works without a spawner. One boss with
// its effect showing is enough for true, and both keys are written even when no boss exists.
void DescribeBossBoardEffects(const engine::World& world, nlohmann::json& board) {
    bool cloud = false;
    for (const Cloud_Boss* boss : world.FindObjectsOfType<Cloud_Boss>(true))
        cloud = cloud || boss->CloudShowing();
    bool laser = false;
    for (const Lazer_Boss* boss : world.FindObjectsOfType<Lazer_Boss>(true))
        laser = laser || boss->LazerShowing();
    board["cloud"] = cloud;
    board["laser"] = laser;
}

void ReturnToMenuWithTip(const std::string& tip) {
    GameManager* manager = GameManager::Instance();
    // Without a loader the battle stays on screen, and the tip reaches only the log.
    if (!manager || !manager->StageLoader) {
        engine::Log::Warn("Enemies: no scene loader to go back to the menu with \"{}\"", tip);
        return;
    }
    // The sequence runs on the loader because it has to go on after the stage is left; on an
    // object of the stage it could end before showing the tip. It takes the tip by value, as the
    // caller's string may be gone by then.
    manager->StageLoader->StartSequence(MenuWithTip(manager->StageLoader, tip));
}

}  // namespace rg
