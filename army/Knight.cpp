/*
 * Carries a soldier through one battle use, and pooled objects go through it repeatedly. OnEnable
 * resets the state and binds the death event, Activate fixes the row bonus and starts the drop,
 * and CanRun sets isActive, the flag that both walking and contact damage wait for. OnDisable ends
 * the use by dropping the subscription and the tween. The row bonus has to be stored before
 * InitVarious runs, since ApplyCardHealth adds it to the hit points. Spawner, board, stage and
 * save record are looked up when needed, and a null one gives a neutral default.
 */
#include "army/Knight.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "army/ArmySpawner.h"
#include "army/BurnSystem.h"
#include "army/FreezeSystem.h"
#include "board/TetrisSpawner.h"
#include "common/GameSaveData.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "enemies/Enemy.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "units/Health.h"

namespace rg {

namespace {

GameSaveData* SaveRecord() { return GameManager::CurrentSave(); }

// Hit points are whole numbers; this keeps float noise (1.15 x 20 = 22.99999) from costing one.
constexpr float kWholeSlack = 1e-4f;

// Drops the fraction toward zero after the slack is added away from zero: 22.99999 becomes 23,
// 34.5 becomes 34. The negated comparisons also catch NaN, which ends as INT_MAX instead of
// reaching the cast.
int WholePart(float amount) {
    const float whole = amount >= 0.0f ? amount + kWholeSlack : amount - kWholeSlack;
    // Beyond the int range the cast is undefined; such amounts saturate.
    if (!(whole < 2147483648.0f)) return INT_MAX;
    if (!(whole > -2147483648.0f)) return INT_MIN;
    return static_cast<int>(whole);
}

}  // namespace

Multiplier* Knight::healthMultiplier() const {
    ArmySpawner* spawner = ArmySpawner::Instance();
    return spawner ? &spawner->HealthMultiplier : nullptr;
}

Multiplier* Knight::damageToBurnTargetMultiplier() const {
    ArmySpawner* spawner = ArmySpawner::Instance();
    return spawner ? &spawner->DamageToBurnTargetMultiplier : nullptr;
}

Multiplier* Knight::damageToFrozenTargetMuliplier() const {
    ArmySpawner* spawner = ArmySpawner::Instance();
    return spawner ? &spawner->DamageToFrozenTargetMultiplier : nullptr;
}

void Knight::Activate(int y, int /*x*/) {
    const TetrisSpawner* board = TetrisSpawner::Instance();
    const int rows = board ? board->DestroyedRowCount_Once() : 0;
    // One row earns nothing, two rows earn 6 points and four earn 12. It is assigned on each
    // release, so a bonus from an earlier use of the pooled object cannot carry over.
    awardHealth = rows >= 2 ? 3 * rows : 0;
    released = true;
    FreeFall(static_cast<float>(y + 1));
}

void Knight::RefreshHealthText() {
    if (health) health->RefreshHealthText();
}

// The height decides just the duration; the tween itself runs from the soldier's present y to
// GroundY. InQuad covers distance with the square of time, as constant gravity does. A previous
// drop is killed first so that two tweens never write the same position.
void Knight::FreeFall(float h) {
    fallTween.Kill();
    const float seconds = FallSeconds(h);
    // No height means no tween, so the landing happens here, with the hit points set before CanRun
    // shows them.
    if (seconds <= 0.0f) {
        engine::Vec2 p = transform().position();
        p.y = GroundY;
        transform().SetPosition(p);
        InitVarious();
        CanRun();
        return;
    }
    fallTween = world()
                    .tweens()
                    .To([this] { return transform().position().y; },
                        [this](float y) {
                            engine::Vec2 p = transform().position();
                            p.y = y;
                            transform().SetPosition(p);
                        },
                        GroundY, seconds)
                    .SetEase(engine::Ease::InQuad)
                    .SetTarget(this)
                    .OnComplete([this] { CanRun(); });
    InitVarious();
}

void Knight::CanRun() {
    if (ArmySpawner* spawner = ArmySpawner::Instance(); spawner && spawner->links.playFarmerSFX)
        spawner->links.playFarmerSFX();
    isActive = true;
    if (health) health->isVisable = true;
    currentWaypointIndex = 0;
    // Covers a soldier whose Start has not filled the list, for instance because no stage manager
    // existed then.
    if (waypoints.empty()) FetchWayPoints();
    RefreshHealthText();
}

void Knight::CastSpecial(Enemy& /*enemy*/) {}

void Knight::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isActive || !health || health->isDead()) return;
    engine::GameObject& o = other.gameObject();
    if (!OnEnemyLayer(o)) return;
    Enemy* enemy = o.GetComponent<Enemy>();
    if (!enemy || !enemy->health) return;
    // Read before the trade, because the next line lowers it. With 20 points against an enemy's
    // 15, the soldier loses 15 and the enemy still takes damage based on 20, not on the 5 left.
    const int h = health->HP();
    health->HPChange(-enemy->health->HP());
    enemy->health->HPChange(-DamageTo(o, h));
    CastSpecial(*enemy);
    PlaySound(SoundName::Attack);
}

int Knight::DamageTo(const engine::GameObject& target, int h) const {
    float damage = static_cast<float>(h);
    if (const BurnSystem* burn = BurnSystem::Instance(); burn && burn->IsBurning(&target))
        if (const Multiplier* m = damageToBurnTargetMultiplier()) damage *= m->value();
    if (const FreezeSystem* freeze = FreezeSystem::Instance(); freeze && freeze->IsFrozen(&target))
        if (const Multiplier* m = damageToFrozenTargetMuliplier()) damage *= m->value();
    return WholePart(damage);
}

bool Knight::OnEnemyLayer(const engine::GameObject& other) const {
    // A negative number means not found yet, so the lookup repeats at the next contact. Once found
    // it is kept, and later changes to layerEnemyName have no effect.
    if (enemyLayer_ < 0) enemyLayer_ = world().physics().NameToLayer(layerEnemyName);
    return enemyLayer_ >= 0 && other.layer == enemyLayer_;
}

void Knight::PlaySound(SoundName sound) {
    if (ArmySpawner* spawner = ArmySpawner::Instance(); spawner && spawner->links.playSound)
        spawner->links.playSound(sound);
    else if (const GameManager* manager = GameManager::Instance())
        manager->PlaySound(sound);
}

float Knight::Draw01() { return world().random().Value(); }

// The base has no kind of its own, so it refuses every real card and accepts only null.
bool Knight::SetCard(const ArmyDataSO* card) { return card == nullptr; }

void Knight::Init() {
    isActive = false;
    released = false;
    currentWaypointIndex = 0;
    if (health) {
        health->isVisable = false;
        health->RecycleHeadInfoToOp();
    }
    if (col) col->SetEnabled(true);
}

float Knight::FallSeconds(float h) {
    // Written as a negation so that NaN also counts as no height. A height of 5 gives about 1.01
    // seconds.
    if (!(h > 0.0f)) return 0.0f;
    return std::sqrt(2.0f * h / Gravity);
}

void Knight::Awake() {
    CharacterBase::Awake();
    if (const GameSaveData* save = SaveRecord()) skillAddedHealth = save->skillAddedHealth;
}

void Knight::OnEnable() {
    Init();
    if (health) dieSubscription = health->onDeath.Subscribe([this] { Die(); });
}

void Knight::Start() { FetchWayPoints(); }

void Knight::Update() {
    if (isActive && health && !health->isDead()) Run();
}

void Knight::OnDisable() {
    dieSubscription.Reset();
    // The tween's callbacks capture this soldier; left running, they would move it and call CanRun
    // after it was switched off.
    fallTween.Kill();
    isActive = false;
}

int Knight::CardLevel(int armyId) {
    const GameSaveData* save = SaveRecord();
    if (!save) return 0;
    auto it = save->armyLevelDict.find(armyId);
    return it != save->armyLevelDict.end() && it->second ? it->second->GetCurrentLevel() : 0;
}

// The factor applies to the whole sum, bonuses included: base 20, award 6 and skill 4 at strength
// 1.15 make 34.5, stored as 34.
void Knight::ApplyCardHealth(int baseHealth) {
    const Multiplier* strength = healthMultiplier();
    const float factor = strength ? strength->value() : 1.0f;
    // Summed wide: the parts come from data and the save, and their sum need not fit an int.
    const float amount =
        factor * static_cast<float>(std::int64_t{baseHealth} + std::int64_t{awardHealth} + skillAddedHealth);
    if (health) health->SetMaxHP(WholePart(amount));
}

void Knight::ReportMissingCard() const {
    if (missingCardReported) return;
    missingCardReported = true;
    engine::Log::Error(
        "Knight: the soldier '{}' has no card asset of its kind; its hit points stay as they are",
        gameObject().name);
}

void Knight::FetchWayPoints() {
    if (StageManager* stage = StageManager::Instance()) waypoints = stage->soldierWayPoints;
}

}  // namespace rg
