/*
 * Steps a battle's wave schedule once a frame. Start-up checks the stage's data and registers its
 * enemy kinds with the pool; until isStartSpawn is set after that, Update does nothing. Update
 * then alternates between waveTimer, which counts the pause, and enemyTimer, which paces
 * SpawnEnemy until count reaches the size of currentWaveData. Sending an enemy puts it on
 * enemiesList and RemoveEnemyFromList takes it off; an empty list once all waves are sent ends the
 * battle.
 */
#include "enemies/EnemySpawner.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "config/CharacterStageInfo.h"
#include "config/EnemyStageDataSO.h"
#include "config/Texts.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "enemies/Boss.h"
#include "enemies/BossKinds.h"
#include "enemies/Enemy.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "units/CharacterBase.h"
#include "units/Health.h"

namespace rg {

using engine::GameObject;
using engine::Vec2;

namespace {

// Enemies made for a kind when it is registered; the pool grows past it as needed.
constexpr int kInitialEnemiesPerKind = 1;

// The enemy component for a template's kind, added to `o`; null for a kind this build cannot
// field.
Enemy* AddEnemyComponent(GameObject& o, const UnitTemplate& unit) {
    if (unit.kind == "Enemy") return o.AddComponent<Enemy>();
    return AddBossComponent(o, unit);
}

}  // namespace

void EnemySpawner::Awake() {
    Singleton::Awake();
    // A second spawner stays idle: Start returns as well, so the start-up sequence never runs and
    // isStartSpawn stays false.
    if (!IsInstance()) return;
    op = &world().pool();
}

void EnemySpawner::Start() {
    if (!IsInstance()) return;
    startUp = StartSequence(StartUp());
}

engine::Sequence EnemySpawner::StartUp() {
    op = &world().pool();
    if (GameManager* manager = GameManager::Instance()) stageIndex = manager->stageIndexLoaded;
    // The check comes before the wait and the registration after it. On a fault the sequence ends
    // with isStartSpawn false and waveAmount 0.
    const bool whole = FindStageData();
    co_await engine::NextFrame();
    if (!whole) co_return;
    RegisterEnemyInPool();
    isStartSpawn = true;
}

bool EnemySpawner::FindStageData() {
    waveSO = nullptr;
    if (tuning.waveSOArray)
        for (const Wave_SO& asset : *tuning.waveSOArray)
            if (asset.levelID == stageIndex) {
                // Points into the game data's vector, so that vector must not be changed while the
                // battle runs.
                waveSO = &asset;
                break;
            }
    if (!waveSO) {
        ReportFault(
            fmt::format("no wave asset for stage {} ({} stages have waves)", stageIndex, StageCount()));
        return false;
    }
    // Every wave's kind must be known, and a boss needs points to pace between.
    const StageManager* stage = StageManager::Instance();
    const bool wanderPoints = stage && !stage->bossWanderPoints.empty();
    std::vector<std::string> missing;
    for (std::size_t w = 0; w < waveSO->waves.size(); ++w) {
        const WaveData& wave = waveSO->waves[w];
        const CharacterStageInfo* kind =
            tuning.enemyStageDataSO ? tuning.enemyStageDataSO->Find(wave.enemyID) : nullptr;
        // isBoss only picks the word for the message; the need for wander points follows from the
        // template's kind.
        const char* what = wave.isBoss ? "boss" : "enemy";
        if (!kind)
            missing.push_back(
                fmt::format("wave {}: {} id {} has no enemy kind (no template)", w + 1, what, wave.enemyID));
        else if (!CanField(kind->unitTemplate.kind))
            missing.push_back(fmt::format("wave {}: enemy id {} is a '{}', which cannot take the field",
                                          w + 1, wave.enemyID, kind->unitTemplate.kind));
        else if (IsBossKind(kind->unitTemplate.kind) && !wanderPoints)
            missing.push_back(
                fmt::format("wave {}: boss {} (enemy id {}) has no wander points to pace between", w + 1,
                            kind->unitTemplate.kind, wave.enemyID));
    }
    if (!missing.empty()) {
        ReportFault(fmt::format("stage {}: {}", stageIndex, fmt::join(missing, "; ")));
        return false;
    }
    return true;
}

void EnemySpawner::ReportFault(std::string fault) {
    // Stored before the callback runs, so a handler can already read the details through
    // StageDataFault; the callback itself gets only the translated tip.
    stageDataFault = std::move(fault);
    engine::Log::Error("EnemySpawner: {}; no enemy is sent", stageDataFault);
    if (tuning.onStageDataFault) tuning.onStageDataFault(Tr("battle.tip.stageDataFault"));
}

// Relies on FindStageData having returned true: waveSO and the result of Find are used without a
// null check.
void EnemySpawner::RegisterEnemyInPool() {
    std::vector<int> registered;
    for (const WaveData& wave : waveSO->waves) {
        if (std::find(registered.begin(), registered.end(), wave.enemyID) != registered.end()) continue;
        registered.push_back(wave.enemyID);
        const CharacterStageInfo* kind = tuning.enemyStageDataSO->Find(wave.enemyID);
        if (op->IsRegistered(kind->opTag)) continue;  // a pool kept from an earlier battle
        // The factory holds its own copy of the kind, because the pool may outlive this battle.
        // Ids that share an opTag share the factory registered first.
        op->Register(
            kind->opTag, [info = *kind](engine::World& w) { return CreateEnemy(w, info); },
            kInitialEnemiesPerKind, true);
    }
    timeBetweenWave = waveSO->timeBetweenWave;
    waveAmount = static_cast<int>(waveSO->waves.size());
}

void EnemySpawner::Update() {
    if (!isStartSpawn) return;
    // The list may be empty between waves too, so it counts as victory only after the last pause.
    // isSuccess keeps the event from being posted again on later frames.
    if (enemiesList.empty() && isAllEnemiesSpawned) {
        if (!isSuccess) {
            world().notifications().PostNotification(enemiesAllDieEvent, this);
            isSuccess = true;
        }
        return;
    }
    const float dt = engine::Time::deltaTime;
    // enemyTimer is 0 when a wave begins, so its first enemy also waits a full timeBetweenEnemy.
    // waveTimer stands still in this branch.
    if (isSpawning && !isAllEnemiesSpawned) {
        enemyTimer += dt;
        if (enemyTimer >= currentWaveData.timeBetweenEnemy) SpawnEnemy();
        return;
    }
    if (isAllEnemiesSpawned || isSuccess) return;
    waveTimer += dt;
    if (waveTimer < timeBetweenWave) return;
    // With three waves, currentWave is 3 once the last has started; after one more full pause, 3 +
    // 1 > 3 marks all as sent.
    if (currentWave + 1 > waveAmount) {
        isAllEnemiesSpawned = true;
        return;
    }
    // currentWave is still the index of the next wave here, counted from 0; the increment turns it
    // into the number of the wave under way, counted from 1.
    currentWaveData = waveSO->waves[static_cast<std::size_t>(currentWave)];
    ++currentWave;
    count = 0;
    isSpawning = true;
    waveTimer = 0.0f;
    // Raised last, so listeners that call NextWave or CurrentWave see the new wave's state.
    OnCurrentWaveIncrease.Invoke(currentWave, waveAmount, currentWaveData.isStrongEnemy,
                                 currentWaveData.isBoss);
}

void EnemySpawner::SpawnEnemy() {
    const CharacterStageInfo* kind = tuning.enemyStageDataSO->Find(currentWaveData.enemyID);
    GameObject* o = kind ? op->Get(kind->opTag) : nullptr;
    Enemy* enemy = o ? o->GetComponent<Enemy>() : nullptr;
    if (enemy) {
        enemy->enemyID = currentWaveData.enemyID;
        // Listed before activation, so code that runs on activation already finds it in the list.
        // The wave's speed and hit points follow and replace whatever activation has set.
        enemiesList.emplace_back(enemy);
        o->SetActive(true);
        enemy->moveSpeed = currentWaveData.moveSpeed;
        if (enemy->health) {
            enemy->health->SetMaxHP(currentWaveData.healthAmount);
            enemy->health->SetHP(enemy->health->MaxHP());
            enemy->health->RefreshHealthText();
        }
        if (const GameObject* point = tuning.SpawnPoint.Get())
            o->transform().SetPosition(point->transform().position());
        o->transform().localScale.x = -o->transform().localScale.x;
    } else {
        engine::Log::Error("EnemySpawner: the pool gave no enemy of id {}; one enemy of wave {} is skipped",
                           currentWaveData.enemyID, currentWave);
    }
    // Runs for a skipped enemy too, so a failing pool cannot hold a wave open. The timer restarts
    // from 0 and drops any overshoot: at an interval of 0.5 and frames of 0.2, an enemy comes
    // every third frame.
    enemyTimer = 0.0f;
    ++count;
    if (count >= currentWaveData.count) isSpawning = false;
}

std::optional<WavePreview> EnemySpawner::NextWave() const {
    if (!waveSO || currentWave >= static_cast<int>(waveSO->waves.size())) return std::nullopt;
    const WaveData& next = waveSO->waves[static_cast<std::size_t>(currentWave)];
    WavePreview preview;
    preview.wave = currentWave + 1;
    preview.enemyID = next.enemyID;
    if (const CharacterStageInfo* kind =
            tuning.enemyStageDataSO ? tuning.enemyStageDataSO->Find(next.enemyID) : nullptr)
        preview.artId = kind->unitTemplate.artId;
    preview.count = next.count;
    preview.isBoss = next.isBoss;
    preview.isStrongEnemy = next.isStrongEnemy;
    // While a wave is being sent, the pause before the next starts after its last enemy.
    float seconds = timeBetweenWave - waveTimer;
    if (isSpawning) {
        const int left = currentWaveData.count - count;
        // Example: 6 enemies left at 2 seconds each, 0.5 already on enemyTimer and a pause of 20
        // give 12 - 0.5 + 20 = 31.5 seconds.
        seconds = std::max(0.0f, static_cast<float>(left) * currentWaveData.timeBetweenEnemy - enemyTimer) +
                  timeBetweenWave;
    }
    preview.secondsUntilStart = std::max(0.0f, seconds);
    return preview;
}

void EnemySpawner::AddEnemyToList(Enemy& enemy) {
    const bool listed = std::any_of(enemiesList.begin(), enemiesList.end(),
                                    [&enemy](const engine::Handle<Enemy>& h) { return h.Get() == &enemy; });
    if (!listed) enemiesList.emplace_back(&enemy);
}

void EnemySpawner::RemoveEnemyFromList(Enemy& enemy) {
    auto it = std::find_if(enemiesList.begin(), enemiesList.end(),
                           [&enemy](const engine::Handle<Enemy>& h) { return h.Get() == &enemy; });
    if (it != enemiesList.end()) enemiesList.erase(it);
}

GameObject* EnemySpawner::GetNearestEnemyInSight(Vec2 position, float range) const {
    GameObject* nearest = nullptr;
    // Shrinks with each closer enemy: range 5 with distances 6, 4 and 3 gives the third. Health is
    // not looked at, so a dying enemy can be returned, unlike in LiveEnemies.
    float best = range;
    for (const engine::Handle<Enemy>& h : enemiesList) {
        Enemy* enemy = h.Get();
        if (!enemy) continue;
        const float distance = Vec2::Distance(enemy->transform().position(), position);
        if (distance < best) {
            best = distance;
            nearest = &enemy->gameObject();
        }
    }
    return nearest;
}

std::vector<Enemy*> EnemySpawner::LiveEnemies() const {
    std::vector<Enemy*> out;
    for (const engine::Handle<Enemy>& h : enemiesList)
        if (Enemy* enemy = h.Get(); enemy && enemy->health && !enemy->health->isDead()) out.push_back(enemy);
    return out;
}

bool EnemySpawner::CanField(const std::string& kind) {
    // This list and AddEnemyComponent must agree: a kind named here but not made there passes the
    // start-up check and then fails in CreateEnemy.
    const auto& names = EnemyKindNames();
    return std::find(names.begin(), names.end(), kind) != names.end();
}

GameObject* EnemySpawner::CreateEnemy(engine::World& world, const CharacterStageInfo& kind) {
    GameObject* o = CharacterBase::CreateUnitObject(world, kind.opTag, kind.unitTemplate);
    Enemy* enemy = AddEnemyComponent(*o, kind.unitTemplate);
    if (!enemy) {
        engine::Log::Error("EnemySpawner: '{}' is no enemy kind this battle can field (kind {})",
                           kind.unitTemplate.kind, kind.id);
        world.Destroy(o);
        return nullptr;
    }
    enemy->moveSpeed = kind.unitTemplate.moveSpeed;
    enemy->enemyID = kind.id;
    o->tag = Enemy::Tag;
    if (const int layer = world.physics().NameToLayer(Enemy::LayerName); layer >= 0) o->layer = layer;
    return o;
}

}  // namespace rg
