/*
 * Holds enemies still for a time, with one sequence per frozen target. `Freeze` checks the
 * request, lists an entry and starts the sequence, which sets the enemy's flag, stops its
 * animation, borrows an ice effect and counts the entry's time down frame by frame. When time runs
 * out or the target leaves, the same sequence undoes all of this and removes the entry, which
 * makes the target freezable again.
 */
#include "army/FreezeSystem.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"

namespace rg {

using engine::GameObject;

bool FreezeSystem::IsFrozen(const GameObject* target) const { return Find(target) != nullptr; }

const FreezeSystem::FreezeTarget* FreezeSystem::Find(const GameObject* target) const {
    // A null argument must not match an entry whose target has been destroyed.
    if (!target) return nullptr;
    for (const auto& entry : _currentTargets)
        if (entry->target.Get() == target) return entry.get();
    return nullptr;
}

void FreezeSystem::Freeze(GameObject* target, float duration) {
    if (!target || !target->GetComponent<Enemy>()) {
        engine::Log::Error("FreezeSystem: only enemies can be frozen ('{}' is none)",
                           target ? target->name : std::string("nothing"));
        return;
    }
    // The countdown ends when the time drops to zero or below, which neither infinity nor NaN
    // would ever do.
    if (!std::isfinite(duration)) {
        engine::Log::Error("FreezeSystem: a freeze of {} s on '{}' cannot be made", duration, target->name);
        return;
    }
    // The running time is neither extended nor replaced: 3 s asked for 1.5 s into a 2 s freeze
    // still ends at 2 s.
    if (!IsFrozen(target)) {
        auto entry = std::make_shared<FreezeTarget>();
        entry->target = target;
        entry->duration = duration;
        // Listed at once, so a second freeze in the same frame finds it.
        _currentTargets.push_back(entry);
        StartSequence(FreezeSequence(std::move(entry)));
    }
    // The callback, when set, takes the place of the game manager; with neither, nothing is
    // played.
    if (playSound)
        playSound(SoundName::BlockFreeze);
    else if (GameManager* manager = GameManager::Instance())
        manager->PlaySound(SoundName::BlockFreeze);
}

void FreezeSystem::Start() { OP = &world().pool(); }

engine::ObjectPool& FreezeSystem::Pool() {
    if (!OP) OP = &world().pool();
    return *OP;
}

engine::Sequence FreezeSystem::FreezeSequence(std::shared_ptr<FreezeTarget> entry) {
    GameObject* target = entry->target.Get();
    Enemy* enemy = target->GetComponent<Enemy>();
    engine::Handle<Enemy> enemyHandle = enemy;
    enemy->frozen = true;
    if (auto* anim = target->GetComponent<engine::Animator>()) anim->speed = 0.0f;
    engine::Handle<GameObject> effect;
    if (Pool().IsRegistered(freezeFXOPTag)) {
        if (GameObject* fx = Pool().Get(freezeFXOPTag)) {
            fx->SetParent(target, false);
            fx->transform().localPosition = {0.0f, 0.0f};
            fx->SetActive(true);
            effect = fx;
        }
    }

    // Tested before each wait, so a duration of zero or less thaws without waiting a frame. The
    // target is fetched anew each time because it may be destroyed in between.
    for (;;) {
        target = entry->target.Get();
        if (entry->duration <= 0.0f || !target || !target->activeInHierarchy()) break;
        co_await engine::NextFrame();
        entry->duration -= engine::Time::deltaTime;
    }

    // The handle still finds an enemy that is merely inactive, so one that left the battle is
    // thawed too and does not come back frozen.
    if (Enemy* e = enemyHandle.Get()) {
        e->frozen = false;
        if (auto* anim = e->gameObject().GetComponent<engine::Animator>()) anim->speed = 1.0f;
    }
    std::erase(_currentTargets, entry);
    if (GameObject* fx = effect.Get()) Pool().Return(fx);
}

}  // namespace rg
