#pragma once
// Trigger contacts and overlap queries for one world, on top of Box2D. The world owns it and calls
// `Step` once per frame with the game time of the frame; game code reaches it through
// `World::physics()` and never sees Box2D itself.
//
// Layers. 32 named layers (0 is "Default"), named with `DefineLayer`, and a symmetric collision
// matrix in which every pair collides until `IgnoreLayerCollision` says otherwise. Each layer's
// row of the matrix is its 32-bit mask (its category bit being 1 << layer); two colliders only
// get a contact when each one's layer is in the other's mask, so ignored pairs are dropped when
// their bounds first meet and cost nothing afterwards.
// Matrix and layer changes take effect at the next step (contacts they break end there).
//
// Bodies. Each registered `Collider2D` (see Collider2D.h) has one Box2D body: dynamic, without
// gravity or rotation, holding one sensor shape (two kinematic bodies would never touch). A step:
//   1. pending `Rigidbody2D::MovePosition` calls are applied to the transforms;
//   2. every body whose transform moved, turned or rescaled since the last step, or whose shape
//      values or layer changed, is brought up to date (unchanged bodies are not touched);
//   3. Box2D steps, moving the bodies of rigidbodies by their velocity (skipped when dt is 0);
//   4. those positions are written back to the transforms;
//   5. the contacts that began or ended are delivered (below).
// A contact that a velocity brings about is seen by the step after the one that made it; one made
// by moving the transform in code is seen by the next step.
//
// Contacts. Box2D reports contacts inside its step while its world is locked, so they are queued
// and delivered once it returns: `OnTriggerEnter2D(other)` and `OnTriggerExit2D(other)` go to
// every active, enabled component of each of the two objects, once per beginning and end.
// Hooks may move, disable, destroy or create colliders and objects: changes to bodies wait for
// the next step, and events are delivered in order until the queue is empty. When a collider
// stops while it touches others (disabled, deactivated, destroyed), each other side gets
// `OnTriggerExit2D` with it at the next delivery, or just before the collider is freed if that
// comes first; the side that stopped hears nothing more of its contacts. A partner whose enter
// was still queued when the collider stopped hears that enter first: enters and exits always
// pair up. Events whose colliders have been freed are dropped.
//
// Pause. A step with dt == 0 moves nothing and asks Box2D for nothing new: bodies still follow
// their transforms (so queries stay right) and exits caused by stopped colliders are delivered,
// but contacts only begin or end once game time runs again.
//
// Queries never allocate beyond the caller's vector and test the exact shapes, not their bounds.
// The step itself does not allocate once the world has reached its working size.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class World;

class Physics2D {
public:
    explicit Physics2D(World& world);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // One physics step of `dt` game seconds, with contact delivery; the world calls it.
    void Step(float dt);

    // ---- layers ----
    // Names layer `index` (0..31). Fails with an error for a bad index, an empty name, or a
    // name that another layer already has. Renaming a layer is allowed.
    bool DefineLayer(int index, std::string name);
    int NameToLayer(std::string_view name) const;                      // -1 when unknown
    const std::string& LayerToName(int layer) const;                   // "" when unnamed or out of range
    int GetMask(std::initializer_list<std::string_view> names) const;  // unknown names reported

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // The 32-bit mask of the layers that `layer` collides with (0 for a bad layer).
    std::uint32_t GetLayerCollisionMask(int layer) const;

    // ---- queries ----
    // Fills `out` (cleared first) with every registered collider on a layer of `layerMask` whose
    // shape overlaps the circle; returns how many. Bodies are brought up to date with their
    // transforms first. A negative or non-finite radius is reported and finds nothing.
    int OverlapCircleAll(Vec2 center, float radius, int layerMask, std::vector<Collider2D*>& out);
    // The first collider that OverlapCircleAll would find, or null.
    Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask);

    // Brings every body up to date with its transform now (the step does this by itself).
    void SyncTransforms();
    std::size_t bodyCount() const;
    // The pairs of bodies whose bounds touch now (Box2D's contacts, touching or not): what the
    // layer matrix keeps down.
    std::size_t ContactCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    // Delivers now the queued exits that name `collider` as the other side (it is about to go).
    void DeliverExitsOf(Collider2D& collider);
    Rigidbody2D* RigidbodyOf(const Collider2D& collider) const;
    void AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);

    World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
