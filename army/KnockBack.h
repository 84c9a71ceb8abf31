#pragma once
// An area that pushes enemies back along their path: when an object tagged "enemy" enters its
// trigger and is not being pushed already, the enemy is pushed `knockbackDistance` units over
// `knockbackDuration` seconds (the push itself is the enemy's knock-back step). A component on
// a scene object with a trigger collider, placed by whoever wants a push area; the sheep
// soldier's hit uses the same `Push`. Main thread only.

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace rg {

class Enemy;

class KnockBack : public engine::Component {
public:
    float knockbackDistance = 1.0f;
    float knockbackDuration = 0.5f;  // seconds

    // Starts a push of `distance` over `duration` on an enemy not being pushed; false (and no
    // push) when it already is or the values are refused.
    static bool Push(Enemy& enemy, float distance, float duration);

protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace rg
