#pragma once
// Optional motion for the colliders on the same object. Without it a collider simply follows its
// transform, and every move made by code costs the physics world a teleport at the next step;
// with it the object can move by `velocity`, which the step integrates cheaply, and the new
// position is written back to the transform after the step. One per object; the physics world
// drives it while it is active and enabled, and only when game time runs (a paused step moves
// nothing). Box2D limits a body to 2 world units per step: faster velocities are clamped.

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Physics2D;

class Rigidbody2D : public Component {
public:
    Vec2 velocity{};  // world units per game second

    // Puts the object at `worldPosition` at the next physics step (also when paused), so the
    // contacts it meets there are reported with that step. A disabled body moves at once.
    void MovePosition(Vec2 worldPosition);
    Vec2 position() const { return transform().position(); }

    ~Rigidbody2D() override;

protected:
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class Physics2D;

    int physicsIndex_ = -1;  // place in the physics world's list; -1 while not driven
    int colliderCount_ = 0;  // registered colliders this body moves
    bool hasMove_ = false;
    Vec2 moveTarget_{};
};

}  // namespace engine
