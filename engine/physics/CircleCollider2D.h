#pragma once
// A circle collider: `radius` in the object's local units around `offset`. The radius grows with
// the larger of the object's two scale factors, so a stretched object keeps a round shape.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    ColliderShape shape() const override { return ColliderShape::Circle; }
};

}  // namespace engine
