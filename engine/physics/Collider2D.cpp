#include "engine/physics/Collider2D.h"

#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace engine {

void Collider2D::OnEnable() { world().physics().Register(*this); }

void Collider2D::OnDisable() { world().physics().Unregister(*this); }

void Collider2D::OnDestroy() {
    Physics2D& physics = world().physics();
    physics.Unregister(*this);
    // The other sides must hear their exits while this collider can still be named.
    physics.DeliverExitsOf(*this);
}

Collider2D::~Collider2D() {
    // Only reached registered when the collider is freed without its hooks (never by the world).
    if (physicsSlot_ >= 0) world().physics().Unregister(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return world().physics().RigidbodyOf(*this); }

}  // namespace engine
