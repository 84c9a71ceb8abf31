#pragma once
// Scene objects. A `GameObject` has a name, a tag, a layer, an active flag, a parent and
// children, a `Transform`, and components that give it behaviour. Objects are made by a
// `World` (which owns them) and die through `World::Destroy`, which takes effect at the end of
// the frame. Activation follows the hierarchy: an object is active in the hierarchy when it and
// all of its parents are active.
//
// Lifecycle, in the order the hooks run for one component:
//   Awake      when the component is added to an object active in the hierarchy, or else on
//              the object's first activation; runs once.
//   OnEnable   after Awake, and each time the component becomes active and enabled again.
//   Start      once, at the start of the first frame in which the component is active and
//              enabled, before any Update of that frame.
//   Update     every frame, while active and enabled.
//   LateUpdate every frame, after all Updates, sequences and tweens.
//   OnDisable  when it stops being active and enabled (also right before destruction).
//   OnDestroy  once, when freed at the end of the frame, if Awake ran.
// Components added during a frame's Update get their Start and first Update the next frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/FreeListAllocator.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class World;

// Position, z rotation (degrees, counter-clockwise) and scale relative to the parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec2 localPosition{};
    float localRotation = 0.0f;
    Vec2 localScale{1.0f, 1.0f};

    // World-space values, composed up the parent chain.
    Vec2 position() const;
    float rotation() const;
    Vec2 lossyScale() const;
    void SetPosition(Vec2 world);
    void SetRotation(float worldDegrees);
    void Translate(Vec2 delta) { SetPosition(position() + delta); }

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

private:
    GameObject& owner_;
};

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activates or deactivates this object and, through the hierarchy, its children. Hooks
    // run at once: OnEnable/Awake on activation, OnDisable on deactivation.
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return destroying_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents, keeping the world position when `keepWorld` is set.
    void SetParent(GameObject* newParent, bool keepWorld = true);
    // Moves this object to the end of its parent's children (drawn last, laid out last).
    void SetAsLastSibling();
    GameObject* FindChild(const std::string& childName) const;       // direct children only
    GameObject* FindDescendant(const std::string& childName) const;  // depth first

    // Adds a component built from the arguments; Awake/OnEnable run now if the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        RecordHooks(raw);
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDying(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDying(c.get())) out.push_back(t);
    }
    // This object first, then its descendants depth first; `includeInactive` as in the name.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (GameObject* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    ~GameObject() override;

    // Objects live in recycled blocks (see FreeListAllocator).
    static void* operator new(std::size_t size) { return FreeListAllocator::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        FreeListAllocator::Free(block, size);
    }

private:
    friend class World;
    friend class Component;
    GameObject(World& world, Scene* scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Notes which frame hooks the kind T declares (defined in Component.h, where it is complete).
    template <class T>
    static void RecordHooks(T* component);
    void UpdateActiveInHierarchy(bool parentActive);
    static bool IsComponentDying(const Component* c);

    World& world_;
    Scene* scene_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t worldIndex_ = 0;  // slot in the world's object list
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
};

}  // namespace engine
