#pragma once
// The base of every behaviour. A component belongs to exactly one `GameObject`, which owns it;
// the hooks below are called by the world in the order written in GameObject.h. Override only
// the hooks you need. A component may start timed sequences (see Sequence.h); they all stop
// when the component stops being active and enabled, and when it is destroyed.

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class Sequence;
class SequenceHandle;
class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // Components live in recycled blocks (see FreeListAllocator); deleting one through any base
    // hands back its whole block, as the destructor is virtual.
    static void* operator new(std::size_t size) { return FreeListAllocator::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        FreeListAllocator::Free(block, size);
    }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return gameObject_->transform(); }
    World& world() const { return gameObject_->world(); }

    bool enabled() const { return enabled_; }
    // Enables or disables this component alone; OnEnable/OnDisable follow.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }
    bool IsBeingDestroyed() const { return destroying_ || gameObject_->IsBeingDestroyed(); }

    template <class T>
    T* GetComponent() const {
        return gameObject_->GetComponent<T>();
    }

    // Runs a coroutine owned by this component. Starting on an inactive component returns an
    // empty handle and the sequence never runs.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();

    // Trigger contacts, delivered after the physics step of the frame.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    // Which of the per-frame hooks a kind declares, found from the type when it is added (a kind
    // that declares neither Update nor LateUpdate, as most pictures, colliders and bodies, is
    // never visited by those passes). A hook declared anywhere between Component and the kind
    // counts as declared.
    static constexpr std::uint8_t kDeclaresUpdate = 1;
    static constexpr std::uint8_t kDeclaresLateUpdate = 2;
    template <class T>
    static constexpr std::uint8_t HooksOf() {
        std::uint8_t hooks = 0;
        // `&T::Update` names Component's own hook, with Component's member type, only when no
        // class down to T declares one; a hook T declares as protected is not reachable from
        // here at all, and counts as declared too.
        if constexpr (requires { &T::Update; }) {
            if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
                hooks |= kDeclaresUpdate;
        } else {
            hooks |= kDeclaresUpdate;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
                hooks |= kDeclaresLateUpdate;
        } else {
            hooks |= kDeclaresLateUpdate;
        }
        return hooks;
    }

    void RunAwake();
    void RunEnable();
    void RunDisable();

    GameObject* gameObject_ = nullptr;
    std::size_t updateIndex_ = 0;  // slot in the world's update list
    std::uint8_t hooks_ = kDeclaresUpdate | kDeclaresLateUpdate;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroying_ = false;
};

template <class T>
void GameObject::RecordHooks(T* component) {
    static_cast<Component*>(component)->hooks_ = Component::HooksOf<T>();
}

}  // namespace engine
