/*
 * Sets up the pictures for burning, freezing and blasts, and the scene objects that run the first
 * two. The build step gives the pool one creation function per tag; each goes through
 * CreateEffect, which leaves its object switched off, and a later activation reaches OnEnable,
 * where the sprite's clock is set. The console's description does not use what the build returned:
 * it finds the services through their Instance(), so it also works when neither exists.
 */
#include "army/StatusEffects.h"

#include <utility>

#include "army/Barrel.h"
#include "army/BurnSystem.h"
#include "army/FreezeSystem.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"

namespace rg {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr int kEffectsPerKind = 6;

nlohmann::json Place(const GameObject* o) {
    const Vec2 p = o->transform().position();
    return {{"name", o->name}, {"x", p.x}, {"y", p.y}};
}

}  // namespace

GameObject* StatusEffects::CreateEffect(engine::World& world, const char* name, const char* artId,
                                        Vec2 size) {
    GameObject* o = world.CreateObject(name);
    // Switched off before the components go on, so a spare effect in the pool stays hidden until
    // it is handed out.
    o->SetActive(false);
    auto* sprite = o->AddComponent<engine::SpriteRenderer>(artId, size);
    sprite->sortingOrder = kSortingOrder;
    // Added after the sprite, because Awake looks the sprite up on the same object.
    o->AddComponent<StatusEffects>();
    return o;
}

void StatusEffects::Awake() { sprite = GetComponent<engine::SpriteRenderer>(); }

void StatusEffects::OnEnable() {
    // Activated at 12.5 seconds, the offset becomes -12.5 and the picture's time counts from zero;
    // without this a reused effect would carry on in the middle of its motion.
    if (sprite) sprite->timeOffset = -static_cast<float>(engine::Time::time);
}

StatusServices BuildStatusEffects(engine::World& world, std::function<void(SoundName)> playSound) {
    engine::ObjectPool& pool = world.pool();
    // The base tower shares the flame and the blast; whoever comes first registers them.
    if (!pool.IsRegistered(BurnSystem::FireFXTag))
        pool.Register(
            BurnSystem::FireFXTag,
            [](engine::World& w) {
                return StatusEffects::CreateEffect(w, "FireFX", "fx_fire", {0.9f, 1.0f});
            },
            kEffectsPerKind, true);
    if (!pool.IsRegistered(FreezeSystem::IceFXTag))
        pool.Register(
            FreezeSystem::IceFXTag,
            [](engine::World& w) {
                return StatusEffects::CreateEffect(w, "IceFX", "fx_ice", {1.1f, 1.2f});
            },
            kEffectsPerKind, true);
    // Drawn two units across, so the barrel's scale of its blast range makes the picture's edge
    // the edge of the blast.
    if (!pool.IsRegistered(Barrel::ExplosionPoolTag))
        pool.Register(
            Barrel::ExplosionPoolTag,
            [](engine::World& w) {
                return StatusEffects::CreateEffect(w, "ExplosionFX", "fx_explosion", {2.0f, 2.0f});
            },
            2, true);

    StatusServices made;
    made.burn = world.CreateObject("BurnSystem")->AddComponent<BurnSystem>();
    made.freeze = world.CreateObject("FreezeSystem")->AddComponent<FreezeSystem>();
    // Only the freeze service takes the callback, so it is moved instead of copied.
    if (made.freeze) made.freeze->playSound = std::move(playSound);
    return made;
}

nlohmann::json DescribeStatuses() {
    nlohmann::json burning = nlohmann::json::array();
    nlohmann::json frozen = nlohmann::json::array();
    bool stacks = false;
    if (const BurnSystem* burn = BurnSystem::Instance()) {
        stacks = burn->isBurnMulti;
        // An entry whose target no longer resolves is skipped, so the list can be shorter than the
        // service's own.
        for (const auto& entry : burn->_currentTargets)
            if (const GameObject* o = entry->target.Get()) {
                nlohmann::json j = Place(o);
                j["damage"] = entry->damage;
                burning.push_back(std::move(j));
            }
    }
    if (const FreezeSystem* freeze = FreezeSystem::Instance()) {
        for (const auto& entry : freeze->_currentTargets)
            if (const GameObject* o = entry->target.Get()) {
                nlohmann::json j = Place(o);
                j["left"] = entry->duration;
                frozen.push_back(std::move(j));
            }
    }
    return {{"burning", std::move(burning)}, {"frozen", std::move(frozen)}, {"burnStacks", stacks}};
}

}  // namespace rg
