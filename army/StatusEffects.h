#pragma once
// The fire, ice and explosion effects of the battle and the two status services that use them.
// `StatusEffects` is the small component on each pooled effect object: when the pool hands the
// effect out and it is activated, it restarts the picture's clock, so a flame starts low and a
// blast plays from its first moment every time. `BuildStatusEffects` is what the stage scene
// calls once while it builds a battle: it registers the three effects with the object pool
// ("FireFX", "IceFX", "ExplosionFX") and makes the scene's `BurnSystem` and `FreezeSystem`.
// `DescribeStatuses` is the console's picture of who burns and who is frozen. Main thread only.

#include <functional>
#include <nlohmann/json.hpp>

#include "config/SoundName.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class World;
}  // namespace engine

namespace rg {

class BurnSystem;
class FreezeSystem;

class StatusEffects : public engine::Component {
public:
    // Effects are drawn over the units they sit on.
    static constexpr int kSortingOrder = 24;

    // Makes one inactive effect object drawing `artId` at `size` world units.
    static engine::GameObject* CreateEffect(engine::World& world, const char* name, const char* artId,
                                            engine::Vec2 size);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::SpriteRenderer* sprite = nullptr;
};

// What `BuildStatusEffects` made.
struct StatusServices {
    BurnSystem* burn = nullptr;
    FreezeSystem* freeze = nullptr;
};

// Puts the battle's effects and status services into the scene being built: the three pooled
// effects (growth allowed; a tag already registered, as the base tower's flame may be, is
// kept) and one object each for `BurnSystem` and `FreezeSystem`. The freeze
// sound goes through `playSound` when given. Call once per stage scene, before the first fight.
StatusServices BuildStatusEffects(engine::World& world, std::function<void(SoundName)> playSound = {});

// {"burning": [{"name", "x", "y", "damage"}...], "frozen": [{"name", "x", "y", "left"}...],
// "burnStacks": bool} for the console's state; empty lists without the services.
nlohmann::json DescribeStatuses();

}  // namespace rg
