/*
 * Runs an enemy's time on the lane, from activation to its return to the pool. `OnEnable` binds it
 * to its health and to the slowdown notification, and `OnDisable` undoes both, so the two must
 * stay in step for a reused instance. In between, `Update` picks one action a frame: a push goes
 * before walking, and a freeze stops only the walk. Death arrives through the health's event and
 * continues in `DieAction`, whose last step deactivates the object and so leads into `OnDisable`.
 */
#include "enemies/Enemy.h"

#include <cmath>

#include "config/SoundName.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "enemies/EnemySpawner.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "units/Health.h"

namespace rg {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kNoDirection = 0.00001f;  // shorter directions count as zero
// Being squared, 0.01 means within 0.1 units of the point.
constexpr float kAtPoint = 0.01f;         // squared distance at which a pushed enemy is on a way point

// The fraction a slowdown sends, if it sent a number.
bool ReadFraction(const std::any& argument, float& out) {
    // The argument is matched by its exact type, so a sender passing a double or an int needs a
    // branch of its own.
    if (const float* f = engine::ArgumentAs<float>(argument))
        out = *f;
    else if (const double* d = engine::ArgumentAs<double>(argument))
        out = static_cast<float>(*d);
    else if (const int* i = engine::ArgumentAs<int>(argument))
        out = static_cast<float>(*i);
    else
        return false;
    return std::isfinite(out);
}

}  // namespace

void Enemy::SetKnockBackInfo(float knockbackDistance, float knockbackDuration) {
    // The duration is a divisor below, so zero must not get through. A refused push leaves the
    // stored values of the previous one as they were.
    if (!std::isfinite(knockbackDistance) || !std::isfinite(knockbackDuration) || knockbackDuration <= 0.0f) {
        engine::Log::Error("Enemy: a push of {} over {} s cannot be made; the enemy is not pushed",
                           knockbackDistance, knockbackDuration);
        return;
    }
    knockbackDurationRemaining = knockbackDuration;
    // A push of 2 units over 0.5 seconds gives 4 units per second.
    knockbackSpeed = knockbackDistance / knockbackDuration;
}

void Enemy::OnEnable() {
    if (health) {
        health->labelLook = HealthLabelLook::Foe;  // the enemies' plate on its number
        dieSubscription = health->onDeath.Subscribe([this] { Die(); });
    }
    if (col) col->SetEnabled(true);
    // A reused instance stands up again.
    if (anim) anim->SetBool("Die", false);
    currentWaypointIndex = 0;
    moveSpeedDownToken = world().notifications().AddObserver(
        MoveSpeedDownNotification, static_cast<engine::Object*>(this),
        [this](engine::Object*, const std::any& argument) { OnMoveSpeedDown(argument); });
}

void Enemy::Start() {
    if (StageManager* stage = StageManager::Instance()) waypoints = stage->enemyWayPoints;
}

void Enemy::Update() {
    if (!health || health->isDead()) return;
    if (isKnockBacking) {
        KnockBackStep();
        return;
    }
    if (!frozen) Run();
}

// Finds the way back along the path, then moves one frame's share. With way points at x = 12 and x
// = -2, an enemy at x = 5 heading for the second is pushed towards 12, so to the right. One still
// heading for the first has no earlier point and is pushed straight away from it.
void Enemy::KnockBackStep() {
    const Vec2 position = transform().position();
    const int points = static_cast<int>(waypoints.size());
    Vec2 direction{};
    if (points > 0) {
        const int index = std::min(currentWaypointIndex, points - 1);
        if (currentWaypointIndex < 1) {
            if (const GameObject* first = waypoints[static_cast<std::size_t>(std::max(0, index))].Get())
                direction = position - first->transform().position();
        } else if (const GameObject* previous = waypoints[static_cast<std::size_t>(index - 1)].Get()) {
            direction = previous->transform().position() - position;
            // Pushed onto the previous way point: walk to it again before going on.
            if (direction.SqrLength() < kAtPoint) --currentWaypointIndex;
        }
    }
    const float length = direction.Length();
    // Guards the division when the enemy stands exactly on the point or has no way points. It then
    // stays put, but the push still uses up its time.
    knockbackDirection = length < kNoDirection ? Vec2{} : direction / length;
    transform().SetPosition(position + knockbackDirection * (knockbackSpeed * engine::Time::deltaTime));
    knockbackDurationRemaining -= engine::Time::deltaTime;
    if (knockbackDurationRemaining <= 0.0f) isKnockBacking = false;
}

void Enemy::OnTriggerEnter2D(engine::Collider2D& other) {
    GameObject& base = other.gameObject();
    if (base.tag != basementTag || !health) return;
    Health* baseHealth = base.GetComponent<Health>();
    if (!baseHealth) return;
    // Read before either change, because the next line lowers it. An enemy with 30 hit points
    // meeting a base with 50 loses 50 and costs the base 30.
    const int own = health->HP();
    health->HPChange(-baseHealth->HP());
    baseHealth->HPChange(-own);
    if (GameManager* manager = GameManager::Instance()) manager->PlaySound(SoundName::Attack);
}

void Enemy::OnDisable() {
    isKnockBacking = false;
    // Statuses end with the enemy's time on the lane.
    frozen = false;
    burning = false;
    // An enemy that walks off the end of its path is done with the battle too.
    if (EnemySpawner* spawner = EnemySpawner::Instance()) spawner->RemoveEnemyFromList(*this);
    dieSubscription.Reset();
    // An id of 0 stands for no observer; clearing the token below keeps a later call from removing
    // it again.
    if (moveSpeedDownToken.id != 0) world().notifications().RemoveObserver(moveSpeedDownToken);
    moveSpeedDownToken = {};
}

void Enemy::OnMoveSpeedDown(const std::any& argument) {
    float reduction = 0.0f;
    if (!ReadFraction(argument, reduction)) {
        engine::Log::Error("Enemy: \"{}\" came without its fraction; the speed stays",
                           MoveSpeedDownNotification);
        return;
    }
    moveSpeedMultiplier.Decrease(reduction);
}

void Enemy::Die() {
    dieSequence = StartSequence(DieAction());
    // The listeners get the position and maximum hit points as values; an enemy without health
    // reports 0.
    OnDie.Invoke(transform().position(), health ? health->MaxHP() : 0);
}

engine::Sequence Enemy::DieAction() {
    GameObject& self = gameObject();
    if (GameObject* root = world().pool().RootOf(&self)) self.SetParent(root);
    // Off before the wait, so that the body cannot trade hit points with the base while its pose
    // shows.
    if (col) col->SetEnabled(false);
    if (anim) anim->SetBool("Die", true);
    co_await engine::WaitSeconds(EnemyDieSeconds);
    // `OnDisable` asks for the same removal when the next line deactivates the object, so the
    // spawner must accept an enemy that has already left its list.
    if (EnemySpawner* spawner = EnemySpawner::Instance()) spawner->RemoveEnemyFromList(*this);
    self.SetActive(false);
}

}  // namespace rg
