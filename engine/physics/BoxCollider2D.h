#pragma once
// A rectangle collider: `size` in the object's local units, centred on `offset`, turned with the
// object's rotation and stretched by its scale. Sizes of zero or below are reported once and
// treated as a sliver (0.002 units), so a bad asset never takes the physics world down.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.0f, 1.0f};

    ColliderShape shape() const override { return ColliderShape::Box; }
};

}  // namespace engine
