/*
 * Runs a guard that strikes the enemy last reported to it and announces its own death.
 * TriggerAttack stores the target and starts the swing, and the clip's event calls Attack, which
 * uses the target up. Health comes from the save record in Start and later changes through the
 * max-health notification and battle level-ups. When the health reports death, Die sets the dead
 * flag, which blocks further attacks, healing and increases, and DieAction finishes the job.
 */
#include "army/BaseGuard.h"

#include <algorithm>

#include "army/AttackArea.h"
#include "army/MyBasement.h"
#include "common/GameSaveData.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "enemies/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "units/Health.h"

namespace rg {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 kGuardSize{1.25f, 1.25f};
constexpr int kGuardOrder = 22;

const GameSaveData* Save() { return GameManager::CurrentSave(); }

}  // namespace

void BaseGuard::Awake() {
    health = GetComponent<Health>();
    col = GetComponent<engine::BoxCollider2D>();
    anim = GetComponent<engine::Animator>();
    sprite = GetComponent<engine::SpriteRenderer>();
    if (!health) engine::Log::Error("BaseGuard: '{}' has no Health", gameObject().name);
}

void BaseGuard::OnEnable() {
    if (health) dieSubscription = health->onDeath.Subscribe([this] { Die(); });
    world().notifications().AddObserver(
        MyBasement::MaxHealthUpEvent, static_cast<engine::Object*>(this),
        [this](engine::Object*, const std::any& argument) { OnMaxHealthUpPosted(argument); });
}

void BaseGuard::OnDisable() {
    dieSubscription.Reset();
    levelUpSubscription.Reset();
    world().notifications().RemoveObserver(MyBasement::MaxHealthUpEvent, static_cast<engine::Object*>(this));
}

void BaseGuard::Start() {
    const GameSaveData* save = Save();
    // Without a save record, the default value of a fresh GameSaveData is used.
    const int maxHP = save ? save->basementHealth : GameSaveData{}.basementHealth;
    if (health) {
        health->SetMaxHP(maxHP);
        health->SetHP(maxHP);
        health->RefreshHealthText();
    }
    attackPower = 10;
    if (StageManager* stage = StageManager::Instance())
        levelUpSubscription =
            stage->levelSystem.LevelUpEvent.Subscribe([this](int level) { OnBattleLevelUp(level); });
    // The swing's damage hangs on this event. If it cannot be added, clearing anim makes
    // TriggerAttack call Attack directly and also stops the pose updates.
    if (anim && !anim->AddEventAtFrame("Attack", AttackFrame, [this] { Attack(); }))
        anim = nullptr;  // no clip to hang the swing on: it lands at once
}

void BaseGuard::LateUpdate() {
    if (!anim || !sprite) return;
    const std::string& clip = anim->currentClipName();
    // Splits the clip into three frames: a time of 0.5 gives 1.5 and so frame 1. At 1.0 the
    // product is 3, which the min holds at frame 2.
    const int third = std::min(2, static_cast<int>(anim->normalizedTime() * 3.0f));
    if (clip == "Attack" || clip == "Die") {
        sprite->pose = clip == "Attack" ? "attack" : "die";
        sprite->frame = third;
    } else {
        sprite->pose = "idle";
        sprite->frame = 0;
    }
}

void BaseGuard::TriggerAttack(Enemy& enemy) {
    if (dead) return;
    // A newer report replaces an enemy that has not been struck yet.
    target = &enemy;
    if (anim)
        anim->SetTrigger("Attack");
    else
        Attack();
}

int BaseGuard::SwingDamage() const {
    // The fraction is dropped: a multiplier of 1.25 with power 10 gives 12.5, so 12 hit points.
    return static_cast<int>(attackMultiplier.value() * static_cast<float>(attackPower));
}

void BaseGuard::Attack() {
    Enemy* enemy = target.Get();
    // Cleared before the checks, so each report is good for one hit at most and a swing without a
    // new report does nothing.
    target.Reset();
    // An enemy that has died or gone back to the pool meanwhile is not hit again.
    if (!enemy || !enemy->gameObject().activeInHierarchy() || !enemy->health || enemy->health->isDead())
        return;
    enemy->health->HPChange(-SwingDamage());
}

void BaseGuard::OnAddMaxHealth(int addAmount) {
    if (!health || dead) return;
    // Only the maximum is set here; this method asks for no healing.
    health->SetMaxHP(health->MaxHP() + addAmount);
    health->RefreshHealthText();
}

void BaseGuard::OnMaxHealthUpPosted(const std::any& argument) {
    double amount = 0.0;
    if (!ReadNumberArgument(argument, amount)) return;  // the tower reports it
    // A fractional amount is cut, so 12.7 adds 12.
    OnAddMaxHealth(static_cast<int>(amount));
}

void BaseGuard::OnBattleLevelUp(int) {
    const GameSaveData* save = Save();
    if (!save || !health || dead) return;
    // Heals a share of the maximum, not of the missing health: 0.2 of 150 asks for 30 hit points.
    // The save is read at each level-up, so a changed share counts from the next one.
    health->HPChange(
        static_cast<int>(save->baseMentReviveHealthPercentage * static_cast<float>(health->MaxHP())));
}

void BaseGuard::Die() {
    // The flag makes a repeated death report harmless: one death sequence runs and baseDownEvent
    // is posted once.
    if (dead) return;
    dead = true;
    target.Reset();
    dieSequence = StartSequence(DieAction());
}

engine::Sequence BaseGuard::DieAction() {
    // With its collider off, the dying guard takes no more contacts while the clip plays.
    if (col) col->SetEnabled(false);
    if (anim) anim->SetBool("Die", true);
    co_await engine::WaitSeconds(DieSeconds);
    engine::World& w = world();
    // Switched off before the post, so whoever receives baseDownEvent finds the guard already
    // inactive.
    gameObject().SetActive(false);
    w.notifications().PostNotification(baseDownEvent, this);
}

GameObject* BaseGuard::CreateGuardObject(engine::World& world, float reach) {
    GameObject* o = world.CreateObject("BaseGuard");
    o->SetActive(false);
    auto* sprite = o->AddComponent<engine::SpriteRenderer>("base_guard", kGuardSize);
    sprite->sortingOrder = kGuardOrder;
    sprite->pose = "idle";
    auto* anim = o->AddComponent<engine::Animator>();
    anim->AddClip("Idle", 1.0f, 12.0f, true);
    anim->AddClip("Attack", 0.6f, 12.0f, false);
    anim->AddClip("Die", 1.0f, 12.0f, false);
    anim->SetDefaultClip("Idle");
    anim->AddBool("Die");
    anim->AddTransition(
        {.from = "", .to = "Die", .conditions = {{engine::AnimatorConditionKind::BoolTrue, "Die"}}});
    anim->AddTriggerTransition("Idle", "Attack", "Attack");
    // A new report during a swing starts the swing again, so the latest enemy is the one hit.
    anim->AddTriggerTransition("Attack", "Attack", "Attack");
    // The exit time of 1 lets the swing play to its end before the guard returns to idle.
    anim->AddTransition(
        {.from = "Attack", .to = "Idle", .conditions = {}, .hasExitTime = true, .exitTime = 1.0f});
    o->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 1.2f};
    GameObject* marker = world.CreateObject("HealthPos", o);
    // Half the sprite's height plus a gap: 0.625 + 0.2 puts the marker 0.825 above the centre.
    marker->transform().localPosition = {0.0f, kGuardSize.y * 0.5f + 0.2f};
    o->AddComponent<Health>()->healthPos = marker;
    // Added after Health, the animator and the collider, because Awake looks for them on this
    // object.
    o->AddComponent<BaseGuard>();

    GameObject* area = world.CreateObject("AttackArea", o);
    // Moving the box by half its width makes it start at the guard's centre: a reach of 3 covers x
    // from 0 to 3.
    area->transform().localPosition = {reach * 0.5f, 0.0f};
    area->AddComponent<engine::BoxCollider2D>()->size = {reach, 1.2f};
    // Needs the BaseGuard to be on the parent already, since AttackArea::Awake searches for it
    // there.
    area->AddComponent<AttackArea>();
    return o;
}

}  // namespace rg
