/*
 * Keeps the component in the physics world's list of driven bodies while it is enabled. A position
 * request is stored for the next step when the body is in that list and applied at once when it is
 * not.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace engine {

void Rigidbody2D::MovePosition(Vec2 worldPosition) {
    if (!std::isfinite(worldPosition.x) || !std::isfinite(worldPosition.y)) {
        Log::Error("MovePosition on '{}': the target is not a finite position; the body stays",
                   gameObject().name);
        return;
    }
    if (physicsIndex_ < 0) {
        transform().SetPosition(worldPosition);  // not driven by physics: nothing else would move it
        return;
    }
    // Only the latest target is kept: of two calls before a step, the second wins.
    hasMove_ = true;
    moveTarget_ = worldPosition;
}

void Rigidbody2D::OnEnable() { world().physics().AddRigidbody(*this); }

void Rigidbody2D::OnDisable() { world().physics().RemoveRigidbody(*this); }

void Rigidbody2D::OnDestroy() { world().physics().RemoveRigidbody(*this); }

Rigidbody2D::~Rigidbody2D() {
    if (physicsIndex_ >= 0) world().physics().RemoveRigidbody(*this);
}

}  // namespace engine
