/*
 * Computes world poses by walking the parent chain, and keeps hierarchy links and activation flags
 * in step. Transform stores local values only, so a moved parent shows in its descendants at the
 * next read. SetActive and SetParent both end in UpdateActiveInHierarchy, which runs the hooks of
 * an object's own components before it goes down to the children. Hooks run in the middle of these
 * walks and may change the same lists and flags, so the loops there use indices and read the state
 * again.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// ---- Transform -------------------------------------------------------------------------------

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    // Scale, then rotation, then offset: with scale 2, rotation 90 and position (5, 0), the local
    // point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    Vec2 p{local.x * localScale.x, local.y * localScale.y};
    p = Rotate(p, localRotation) + localPosition;
    if (const Transform* t = parent()) return t->TransformPoint(p);
    return p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec2 p = world;
    // The parents are undone first, from the outermost inward, which reverses the order in
    // TransformPoint.
    if (const Transform* t = parent()) p = t->InverseTransformPoint(p);
    p = Rotate(p - localPosition, -localRotation);
    // An axis scaled to zero has no inverse; it gives 0 rather than a division by zero.
    return {localScale.x != 0 ? p.x / localScale.x : 0.0f, localScale.y != 0 ? p.y / localScale.y : 0.0f};
}

Vec2 Transform::position() const {
    if (const Transform* t = parent()) return t->TransformPoint(localPosition);
    return localPosition;
}

float Transform::rotation() const {
    float r = localRotation;
    // The sum is not wrapped: a local 100 under a parent at 300 gives 400.
    for (const Transform* t = parent(); t; t = t->parent()) r += t->localRotation;
    return r;
}

Vec2 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it is not exact under a rotated parent with
    // uneven scale.
    Vec2 s = localScale;
    for (const Transform* t = parent(); t; t = t->parent())
        s = {s.x * t->localScale.x, s.y * t->localScale.y};
    return s;
}

void Transform::SetPosition(Vec2 world) {
    if (const Transform* t = parent()) {
        localPosition = t->InverseTransformPoint(world);
    } else {
        localPosition = world;
    }
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* t = parent();
    localRotation = worldDegrees - (t ? t->rotation() : 0.0f);
}

// ---- GameObject ------------------------------------------------------------------------------

GameObject::GameObject(World& world, Scene* scene, std::string objectName)
    : name(std::move(objectName)), world_(world), scene_(scene), transform_(*this) {}

// Defined here because destroying components_ needs the complete Component type.
GameObject::~GameObject() = default;

bool GameObject::IsComponentDying(const Component* c) { return c->destroying_; }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The back pointer must be set before any hook runs, since a component reaches its transform
    // and world through it.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    world_.RegisterComponent(c);
    if (activeInHierarchy_ && !destroying_) {
        c->RunAwake();
        if (c->enabled_) c->RunEnable();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        // Iterate by index: a hook may add components or children.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroying_) continue;
            c->RunAwake();
            // Awake may have deactivated this object, so the flag is read again before OnEnable.
            if (c->enabled_ && activeInHierarchy_) c->RunEnable();
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RunDisable();
    }
    // Children follow with our current state (a hook may have flipped it again).
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // refusing to make a cycle
    // The world pose is read before relinking, because it is composed through parent_, which
    // changes below.
    Vec2 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else if (scene_) {
        auto& roots = scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        scene_ = parent_->scene_;
    } else {
        scene_ = &world_.scenes().TargetSceneForNewObjects();
        scene_->roots_.push_back(this);
    }
    if (keepWorld) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    // The new parent may differ in activation, so hooks run here if the state flips, with the
    // links and the pose already settled.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::SetAsLastSibling() {
    if (!parent_ && !scene_) return;
    std::vector<GameObject*>& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // Shifts the later siblings down one place and keeps their order: moving B in A, B, C, D gives
    // A, C, D, B.
    if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (GameObject* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

GameObject* GameObject::FindDescendant(const std::string& childName) const {
    for (GameObject* c : children_) {
        if (c->name == childName) return c;
        if (GameObject* d = c->FindDescendant(childName)) return d;
    }
    return nullptr;
}

}  // namespace engine
