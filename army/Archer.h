#pragma once
// The archer that the archer power-up calls onto the base tower: it neither walks nor has hit
// points. Every `attackInterval` seconds it plays its "Attack" clip and, 6 frames into it, looses
// `arrowCount` arrows at independent random points of the target line `pointA`-`pointB` in
// front of the tower, each taking `arrowDamage` hit points from the first enemy it touches.
// The tower makes it as its child, sets its area and attack, and destroys it when it falls.
// Main thread only.

#include <functional>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class SpriteRenderer;
class World;
}  // namespace engine

namespace rg {

// The numbers the archer power-up gives the archer; the argument of "apply_CallArcherHero".
struct ArcherAttackProperty {
    int arrowCount = 0;
    int arrowDamage = 0;
};

class Archer : public engine::Component {
public:
    // The frame of the "Attack" clip at which the volley leaves.
    static constexpr int ShootFrame = 6;

    // Where arrows start; its rightward axis is their starting heading. The archer itself
    // when unset.
    engine::Handle<engine::GameObject> spawnPoint;
    // Builds one inactive arrow object carrying an `Arrow`; `Arrow::CreateArrowObject` when unset.
    std::function<engine::GameObject*(engine::World&)> arrowTemplate;
    engine::Handle<engine::GameObject> pointA;
    engine::Handle<engine::GameObject> pointB;
    float attackInterval = 3.0f;
    engine::Vec2 attackPoint{};
    float attackTimer = 0.0f;
    int arrowCount = 0;
    int arrowDamage = 0;
    // Found on the same object when created.
    engine::Animator* anim = nullptr;

    void SetArea(engine::GameObject* a, engine::GameObject* b);
    void SetAttackProperty(int arrowDamage, int arrowCount);
    // The volley; runs as the "Attack" clip's event (or straight away without an animator).
    void Shoot();
    // A uniformly random point of the target line (`pointA` when the ends coincide or are unset).
    engine::Vec2 GetRandomPoint();

    // An inactive archer: sprite, an animator with "Idle" and "Attack", a spawn point child.
    static engine::GameObject* CreateArcherObject(engine::World& world);

protected:
    void Awake() override;
    // First frame: the volley is hooked to the "Attack" clip.
    void Start() override;
    void Update() override;
    // Hands the animator's clip to the sprite's pose.
    void LateUpdate() override;

private:
    engine::SpriteRenderer* sprite = nullptr;
};

}  // namespace rg
