#pragma once
// The trigger area in front of a base guard: every object tagged "enemy" that walks into it is
// reported to the guard (`BaseGuard::TriggerAttack`), so the guard's next swing hits the latest
// one. A component on a child of the guard, with its own box collider; main thread only.

#include "engine/core/Component.h"

namespace rg {

class BaseGuard;

class AttackArea : public engine::Component {
public:
    // The guard it reports to; the guard among its parents when unset.
    BaseGuard* guard = nullptr;

protected:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace rg
