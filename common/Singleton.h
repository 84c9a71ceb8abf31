#pragma once
// The base of a component kind of which one instance lives at a time (the long-lived managers
// and the per-battle spawners). The first instance created becomes `Instance`; a second one
// created while the first lives removes its own whole scene object at creation, and `Instance`
// still names the first. The instance is cleared when it is destroyed, so a manager that lives
// in a stage scene is replaced by the next stage's. Callers that may run while no instance
// exists test `IsInitialized()` first.
//
// The creation hook is `Awake` and the destroy hook `OnDestroy`. A derived kind with creation
// work of its own runs the base step first and stops if it was not kept:
//
//     void Awake() override {
//         Singleton::Awake();
//         if (!IsInstance()) return;
//         ...
//     }
//
// and a derived `OnDestroy` calls `Singleton::OnDestroy()`. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace rg {

template <class T>
class Singleton : public engine::Component {
public:
    // The live instance, or null.
    static T* Instance() { return instance.Get(); }
    static bool IsInitialized() { return Instance() != nullptr; }

protected:
    Singleton() = default;

    void Awake() override {
        // One on its way out (destroyed this frame) gives way to the newcomer.
        if (T* first = Instance(); first && first != Self() && !first->IsBeingDestroyed()) {
            world().Destroy(&gameObject());
            return;
        }
        instance = Self();
    }
    void OnDestroy() override {
        if (Instance() == Self()) instance.Reset();
    }

    // True when the creation step kept this component as the instance.
    bool IsInstance() const { return Instance() == Self(); }

private:
    T* Self() const { return static_cast<T*>(const_cast<Singleton*>(this)); }

    static inline engine::Handle<T> instance;
};

}  // namespace rg
