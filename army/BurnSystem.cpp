/*
 * Keeps targets on fire with one long-running sequence per burning target and a short one per
 * burn. Both share the target's entry: a contribution raises `damage` and lowers it again when its
 * time is up, while the burn sequence reads the sum at each tick and ends once it is zero or the
 * target has gone. The list of entries is what `Burn` and `Find` consult, so the burn sequence
 * removes its entry as its last step.
 */
#include "army/BurnSystem.h"

#include <algorithm>
#include <cmath>

#include "enemies/Enemy.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "units/Health.h"

namespace rg {

using engine::GameObject;

namespace {

constexpr float kTickSeconds = 1.0f;

// Mirrors the fire on `Enemy::burning`. Other kinds of target burn without a flag, and a target
// that is already gone is skipped.
void MarkBurning(GameObject* target, bool burning) {
    if (!target) return;
    if (Enemy* enemy = target->GetComponent<Enemy>()) enemy->burning = burning;
}

}  // namespace

bool BurnSystem::IsBurning(const GameObject* target) const { return Find(target) != nullptr; }

const BurnSystem::BurnTarget* BurnSystem::Find(const GameObject* target) const {
    // Without this test a null argument would match an entry whose own target has gone.
    if (!target) return nullptr;
    for (const auto& entry : _currentTargets)
        if (entry->target.Get() == target) return entry.get();
    return nullptr;
}

void BurnSystem::Burn(GameObject* target, int burnDamage) {
    if (!target) {
        engine::Log::Error("BurnSystem: nothing to burn");
        return;
    }
    for (const auto& entry : _currentTargets) {
        if (entry->target.Get() != target) continue;
        // Stacking adds a contribution to the running fire, whose flame and tick rhythm stay as
        // they are.
        if (isBurnMulti) StartSequence(Contribution(entry, burnDamage));
        return;
    }
    if (!target->GetComponent<Health>()) {
        engine::Log::Debug("No health attached to burn target: {}", target->name);
        return;
    }
    auto entry = std::make_shared<BurnTarget>();
    entry->target = target;
    StartSequence(BurnSequence(std::move(entry), burnDamage));
}

void BurnSystem::Start() { OP = &world().pool(); }

engine::ObjectPool& BurnSystem::Pool() {
    if (!OP) OP = &world().pool();
    return *OP;
}

engine::Sequence BurnSystem::Contribution(std::shared_ptr<BurnTarget> entry, int burnDamage) {
    entry->damage += burnDamage;
    co_await engine::WaitSeconds(burnDuration);
    entry->damage -= burnDamage;
}

engine::Sequence BurnSystem::BurnSequence(std::shared_ptr<BurnTarget> entry, int burnDamage) {
    StartSequence(Contribution(entry, burnDamage));
    _currentTargets.push_back(entry);
    GameObject* target = entry->target.Get();
    MarkBurning(target, true);
    engine::Handle<GameObject> effect;
    if (Pool().IsRegistered(burnFXOPTag)) {
        if (GameObject* fx = Pool().Get(burnFXOPTag)) {
            fx->SetParent(target, false);
            fx->transform().localPosition = {0.0f, 0.0f};
            fx->SetActive(true);
            effect = fx;
        }
    }

    // The loop ends on zero damage, so the first contribution must have been added before the test
    // is reached.
    co_await engine::NextFrame();
    const auto present = [&entry] {
        const GameObject* t = entry->target.Get();
        return t && t->activeInHierarchy();
    };
    // Damage is read when the second is over. A single burn of 5 ticks at about 1, 2, 3 and 4 s,
    // lapses at 4.1 s, and the fifth tick takes 0 before the loop ends.
    while (present() && entry->damage > 0) {
        // A second of game time, watched frame by frame: a target that leaves the battle in
        // the meantime (and may come back from the pool as a fresh unit) takes no tick.
        float waited = 0.0f;
        while (waited < kTickSeconds && present()) {
            co_await engine::NextFrame();
            waited += engine::Time::deltaTime;
        }
        if (!present()) break;
        // Fetched again because the object may have been destroyed during the waits.
        target = entry->target.Get();
        engine::Log::Debug("敌人被灼烧伤害{}", entry->damage);
        const float amount = burnDamageMultiplier.value() * static_cast<float>(entry->damage);
        if (Health* health = target->GetComponent<Health>())
            health->HPChange(-static_cast<int>(std::floor(amount)));
    }

    if (GameObject* fx = effect.Get()) Pool().Return(fx);
    MarkBurning(entry->target.Get(), false);
    std::erase(_currentTargets, entry);
}

}  // namespace rg
