/*
 * Runs the tower from its first hit points to its fall. Health events, new waves, battle level-ups
 * and four named notifications come in; the notification handlers unpack their argument and pass
 * plain numbers to the OnApply methods and OnAddArcherHero, which change the maximum, the stored
 * heal shares or the archer. The burning flag records whether the fires show and is driven by the
 * half events, by Update and by SyncFire. The fallen flag is final: once Die sets it, healing,
 * maximum changes and new archers are refused, and FallAction plays the ruin and announces the
 * loss.
 */
#include "army/MyBasement.h"

#include <cmath>

#include "army/Archer.h"
#include "common/GameSaveData.h"
#include "config/SoundName.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "enemies/EnemySpawner.h"
#include "engine/base/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "units/Health.h"

namespace rg {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 kTowerSize{1.7f, 3.0f};
constexpr Vec2 kExplosionScale{2.0f, 2.0f};
constexpr int kTowerOrder = 15;

void PlayEffect(SoundName sound) {
    if (GameManager* manager = GameManager::Instance()) manager->PlaySound(sound);
}

// Takes an effect from the pool by tag, or null when the scene has none of that kind.
GameObject* TakeEffect(engine::World& world, const char* tag) {
    engine::ObjectPool& pool = world.pool();
    if (!pool.IsRegistered(tag)) {
        engine::Log::Debug("MyBasement: no \"{}\" effects in this scene", tag);
        return nullptr;
    }
    return pool.Get(tag);
}

}  // namespace

// On a non-finite float or double the value is already written to out when false comes back, so
// callers must test the result before using it.
bool ReadNumberArgument(const std::any& argument, double& out) {
    if (const int* i = engine::ArgumentAs<int>(argument)) {
        out = *i;
        return true;
    }
    if (const float* f = engine::ArgumentAs<float>(argument)) {
        out = *f;
        return std::isfinite(out);
    }
    if (const double* d = engine::ArgumentAs<double>(argument)) {
        out = *d;
        return std::isfinite(out);
    }
    return false;
}

void MyBasement::Awake() {
    health = GetComponent<Health>();
    col = GetComponent<engine::BoxCollider2D>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!health)
        engine::Log::Error("MyBasement: '{}' has no Health; the tower cannot be hurt", gameObject().name);
    else
        health->showsBar = true;  // the tower's number carries the bar of hit points left
}

// Everything bound here is undone in OnDisable, so switching the tower off and on does not leave a
// handler bound twice.
void MyBasement::OnEnable() {
    if (health) {
        activeSubscriptions += health->onDeath.Subscribe([this] { Die(); });
        activeSubscriptions += health->onLowerThanHalf.Subscribe([this] { OnLowerThanHalfHealth(); });
        activeSubscriptions += health->onBeyondHalf.Subscribe([this] { OnBeyondHalfHealth(); });
    }
    activeSubscriptions += EnemySpawner::OnCurrentWaveIncrease.Subscribe(
        [this](int, int, bool, bool) { OnReviveByEnemyCome(); });
    Observe(MaxHealthUpEvent, &MyBasement::OnMaxHealthUpPosted);
    Observe(CallArcherHeroEvent, &MyBasement::OnCallArcherHeroPosted);
    Observe(HealByEnemyComeEvent, &MyBasement::OnHealByEnemyComePosted);
    Observe(HealByLevelUpEvent, &MyBasement::OnHealByLevelUpPosted);
}

void MyBasement::OnDisable() {
    activeSubscriptions.Clear();
    engine::NotificationCenter& center = world().notifications();
    // Removal goes by name and observer pointer, so this list must match the names in OnEnable,
    // and the cast must match the one in Observe.
    for (const char* name : {MaxHealthUpEvent, CallArcherHeroEvent, HealByEnemyComeEvent, HealByLevelUpEvent})
        center.RemoveObserver(name, static_cast<engine::Object*>(this));
}

void MyBasement::Start() {
    const GameSaveData* save = GameManager::CurrentSave();
    // Without a save record, a default-constructed one supplies the starting hit points.
    const int maxHP = save ? save->basementHealth : GameSaveData{}.basementHealth;
    if (health) {
        if (maxHP <= 0)
            engine::Log::Error("MyBasement: the save record gives the tower {} hit points", maxHP);
        health->SetMaxHP(maxHP);
        health->SetHP(maxHP);
        health->RefreshHealthText();
    }
    if (spriteRenderer) {
        spriteRenderer->artId = tuning.originSprite;
        spriteRenderer->pose.clear();
    }
    // Held apart from activeSubscriptions because it is made in Start, not in OnEnable: clearing
    // it on disable would lose it for good, as enabling again does not bind it.
    if (StageManager* stage = StageManager::Instance())
        levelUpSubscription =
            stage->levelSystem.LevelUpEvent.Subscribe([this](int level) { OnBattleLevelUp(level); });
}

void MyBasement::Update() {
    if (burning || fallen || !health) return;
    // Integer half and strictly below: with a maximum of 101 the half is 50, so 49 lights the
    // fires here and 50 does not. Zero is left to Die.
    if (health->HP() > 0 && health->HP() < health->MaxHP() / 2) ShowFireFX();
}

void MyBasement::Observe(const char* name, void (MyBasement::*handler)(const std::any&)) {
    world().notifications().AddObserver(
        name, static_cast<engine::Object*>(this),
        [this, handler](engine::Object*, const std::any& argument) { (this->*handler)(argument); });
}

void MyBasement::HealShare(float share) {
    if (fallen || !health || !std::isfinite(share)) return;
    // The cast drops the fraction: a share of 0.15 of 50 hit points is 7.5 and heals 7.
    health->HPChange(static_cast<int>(share * static_cast<float>(health->MaxHP())));
}

void MyBasement::OnReviveByEnemyCome() { HealShare(reviveHealthPercentByEnemyCome); }

void MyBasement::OnBattleLevelUp(int) {
    const GameSaveData* save = GameManager::CurrentSave();
    // The sum is kept, so the heal grows with each level: with a skill share of 0.02 and nothing
    // stored before, three level-ups heal 2, 4 and 6 percent of the maximum.
    if (save) RevivePercentByBattleLevelUp += save->baseMentReviveHealthPercentage;
    HealShare(RevivePercentByBattleLevelUp);
}

void MyBasement::OnApplyBaseMentMaxHealthUp(int addAmount) {
    if (!health || fallen) return;
    health->SetMaxHP(health->MaxHP() + addAmount);
    health->RefreshHealthText();
    SyncFire();
}

// A new maximum moves the half even when the hit points stay put: 60 is above half of 100, but at
// a maximum of 140 the half is 70 and the fires light. The burning checks keep a state that
// already fits from being applied again.
void MyBasement::SyncFire() {
    if (!health || fallen) return;
    const int half = health->MaxHP() / 2;
    if (health->HP() > 0 && health->HP() <= half && !burning)
        ShowFireFX();
    else if (health->HP() > half && burning)
        HideFireFX();
}

// One archer serves all calls. The first builds it, later ones only renew its areas and attack
// values, and if the archer has been destroyed the handle reads null and a new one is built.
void MyBasement::OnAddArcherHero(int arrowCount, int arrowDamage) {
    if (fallen) return;
    Archer* archer = archerHero.Get();
    if (!archer) {
        GameObject* o =
            tuning.archerTemplate ? tuning.archerTemplate(world()) : Archer::CreateArcherObject(world());
        archer = o ? o->GetComponent<Archer>() : nullptr;
        if (!archer) {
            engine::Log::Error("MyBasement: the archer template made no archer");
            // An object without an Archer is of no use here and nothing else holds it, so it is
            // removed before giving up.
            if (o) world().Destroy(o);
            return;
        }
        o->SetParent(&gameObject(), false);
        const GameObject* stand = tuning.archerStandPoint.Get();
        o->transform().SetPosition(stand ? stand->transform().position() : transform().position());
        // Activated only after it has its parent and place, so it does not start work somewhere
        // else.
        o->SetActive(true);
        archerHero = archer;
    }
    archer->SetArea(tuning.archerAttackAreaA.Get(), tuning.archerAttackAreaB.Get());
    // The order is damage first, then count, the reverse of this method's own parameters.
    archer->SetAttackProperty(arrowDamage, arrowCount);
}

void MyBasement::OnApplyBaseMentHealByEnemyCome(float revivePercentByEnemyCome) {
    reviveHealthPercentByEnemyCome = revivePercentByEnemyCome;
}

void MyBasement::OnApplyBaseMentHealByLevelUp(float revivePercentByLevelUp) {
    // Replaces the stored share, including whatever earlier level-ups had added to it.
    RevivePercentByBattleLevelUp = revivePercentByLevelUp;
}

void MyBasement::OnMaxHealthUpPosted(const std::any& argument) {
    double amount = 0.0;
    if (!ReadNumberArgument(argument, amount)) {
        engine::Log::Warn("MyBasement: \"{}\" came without an amount; nothing changes", MaxHealthUpEvent);
        return;
    }
    // The fraction is cut off: an amount of 7.9 raises the maximum by 7.
    OnApplyBaseMentMaxHealthUp(static_cast<int>(amount));
}

void MyBasement::OnCallArcherHeroPosted(const std::any& argument) {
    const ArcherAttackProperty* property = engine::ArgumentAs<ArcherAttackProperty>(argument);
    if (!property) {
        engine::Log::Warn("MyBasement: \"{}\" came without arrow count and damage; no archer",
                          CallArcherHeroEvent);
        return;
    }
    OnAddArcherHero(property->arrowCount, property->arrowDamage);
}

void MyBasement::OnHealByEnemyComePosted(const std::any& argument) {
    double share = 0.0;
    if (!ReadNumberArgument(argument, share)) {
        engine::Log::Warn("MyBasement: \"{}\" came without a share; nothing changes", HealByEnemyComeEvent);
        return;
    }
    OnApplyBaseMentHealByEnemyCome(static_cast<float>(share));
}

void MyBasement::OnHealByLevelUpPosted(const std::any& argument) {
    double share = 0.0;
    if (!ReadNumberArgument(argument, share)) {
        engine::Log::Warn("MyBasement: \"{}\" came without a share; nothing changes", HealByLevelUpEvent);
        return;
    }
    OnApplyBaseMentHealByLevelUp(static_cast<float>(share));
}

void MyBasement::ShowFireFX() {
    burning = true;
    if (spriteRenderer && !fallen) spriteRenderer->pose = "burning";
    // Effects taken for an earlier fire are kept in the list and switched on again, so repeated
    // burning does not draw more from the pool.
    if (!fireFxList.empty()) {
        for (auto& fire : fireFxList)
            if (GameObject* o = fire.Get()) o->SetActive(true);
        return;
    }
    for (const auto& point : tuning.fireFXPointList) {
        const GameObject* at = point.Get();
        if (!at) continue;
        GameObject* fire = TakeEffect(world(), FireFXTag);
        // Each point asks for the same tag, so one failure ends the loop; fires already placed
        // stay lit.
        if (!fire) return;
        fire->transform().SetPosition(at->transform().position());
        fire->SetActive(true);
        fireFxList.emplace_back(fire);
    }
}

void MyBasement::HideFireFX() {
    burning = false;
    if (spriteRenderer && !fallen) spriteRenderer->pose.clear();
    for (auto& fire : fireFxList)
        if (GameObject* o = fire.Get()) o->SetActive(false);
}

void MyBasement::Die() {
    if (fallen) return;
    // Set before HideFireFX, which then leaves the pose to FallAction, and before the sequence, so
    // a second death event returns at the guard above.
    fallen = true;
    if (col) col->SetEnabled(false);
    HideFireFX();
    StopSequence(fallSequence);
    fallSequence = StartSequence(FallAction());
}

// The wait splits this in two: ruin, explosion and the archer's removal come before it, the notice
// of defeat after it. The explosion is kept as a handle because the object may be gone when the
// sequence resumes.
engine::Sequence MyBasement::FallAction() {
    if (spriteRenderer) {
        spriteRenderer->artId = tuning.destroyedSprite;
        spriteRenderer->pose.clear();
    }
    if (GameObject* fx = TakeEffect(world(), ExplosionFXTag)) {
        fx->transform().localScale = kExplosionScale;
        fx->transform().SetPosition(transform().position());
        fx->SetActive(true);
        explosion = fx;
    }
    PlayEffect(SoundName::Explosion);
    if (Archer* archer = archerHero.Get()) world().Destroy(&archer->gameObject());
    // Emptied at once, so the archer can no longer be reached through the tower.
    archerHero.Reset();

    co_await engine::WaitSeconds(BaseDownDelay);

    if (GameObject* fx = explosion.Get()) fx->SetActive(false);
    explosion.Reset();
    world().notifications().PostNotification(baseDownEvent, this);
}

GameObject* MyBasement::CreateTowerObject(engine::World& world) {
    GameObject* o = world.CreateObject("MyBasement");
    // Switched off before it gets its parts, so the caller can add MyBasement and fill in its
    // tuning first. Health, collider and sprite must be present by then, because Awake looks them
    // up on this object.
    o->SetActive(false);
    o->tag = Tag;
    auto* sprite = o->AddComponent<engine::SpriteRenderer>("base_tower", kTowerSize);
    sprite->sortingOrder = kTowerOrder;
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {1.2f, 2.4f};
    GameObject* marker = world.CreateObject("HealthPos", o);
    // Half the height of 3.0 plus 0.3 puts the label 1.8 units above the tower's origin.
    marker->transform().localPosition = {0.0f, kTowerSize.y * 0.5f + 0.3f};
    o->AddComponent<Health>()->healthPos = marker;
    return o;
}

}  // namespace rg
