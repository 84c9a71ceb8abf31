#pragma once
// The base of the contact shapes. A collider is a component; while it is active and enabled the
// world's `Physics2D` holds a body for it on its object's layer (`GameObject::layer`), placed,
// turned and scaled by the object's `Transform`, and reports its contacts to the object's
// components through `OnTriggerEnter2D` / `OnTriggerExit2D` after each physics step.
//
// Every collider is a trigger: it reports overlaps and never pushes anything. `isTrigger` is kept
// for the authored data, but a collider with it cleared behaves exactly the same. Shape values
// (`offset` here, the size or radius of the kinds) may be changed at any time; the body takes
// them at the next step. Bodies register in OnEnable and go away in OnDisable/OnDestroy, so a
// collider that is disabled, deactivated or destroyed stops touching at once (see Physics2D.h
// for what the other side hears).

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class Physics2D;
class Rigidbody2D;

enum class ColliderShape { Box, Circle };

class Collider2D : public Component {
public:
    bool isTrigger = true;
    Vec2 offset{};  // shape centre in the object's local space (scaled with the object)

    virtual ColliderShape shape() const = 0;
    // The enabled `Rigidbody2D` on the same object that moves this collider, or null.
    Rigidbody2D* attachedRigidbody() const;
    // True while the physics world holds a body for this collider.
    bool isRegistered() const { return physicsSlot_ >= 0; }

    ~Collider2D() override;

protected:
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

private:
    friend class Physics2D;

    int physicsSlot_ = -1;             // index of the body record; -1 while unregistered
    std::uint32_t physicsSerial_ = 0;  // changes at every registration; 0 while unregistered
};

}  // namespace engine
