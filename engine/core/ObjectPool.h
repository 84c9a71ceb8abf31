#pragma once
// Reuse of short-lived scene objects (soldiers, enemies, effects, arrows, hit-point labels).
// One pool per world (`world().pool()`), owned by the world; main thread only.
//
// A kind is registered under a tag with a template, an initial number of instances (at least 2;
// smaller numbers are raised and logged) and whether the pool may grow past that number. A
// template is a factory that builds one inactive instance. Registering makes the initial
// instances at once; registering a tag again replaces its template and settings, keeps the
// instances it already has and tops them up to the initial number.
//
// `Get(tag)` hands out an instance that is not active: the caller positions it and activates it.
// It stays reserved for that caller until it has been activated (or returned), so two calls in
// a row never hand out the same object. When every instance is in use the pool makes a new one
// if it may grow, and otherwise returns null. An instance is free again once it is inactive:
// `Return(obj)` deactivates it and puts it back under the pool's object, and an instance that
// its own code merely deactivated counts as free too (it goes back under the pool's object when
// it is next handed out).
//
// Instances live under a pool root object, one per scene: the root of a tag is made in the scene
// being built or active when the tag is registered. When that scene is unloaded its root and
// instances die with it; the pool holds them by checked handles, forgets them, and makes new ones
// (under a new root in the scene of the moment) as they are asked for. Instances destroyed by
// other code are forgotten the same way. Handing out an existing instance allocates nothing.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class PooledObject;
class World;

// Builds one inactive instance of a pooled kind (the pool parents it under its root).
using PoolTemplate = std::function<GameObject*(World&)>;

class ObjectPool {
public:
    explicit ObjectPool(World& world);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    void Register(const std::string& tag, PoolTemplate factory, int initialCount, bool canGrow);
    bool IsRegistered(std::string_view tag) const;

    // An inactive instance of the tag, or null (all in use and no growth, or an unknown tag,
    // which is logged as an error).
    GameObject* Get(std::string_view tag);
    // The component T of an instance handed out as by `Get`, or null.
    template <class T>
    T* Get(std::string_view tag) {
        GameObject* o = Get(tag);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // Deactivates a handed-out instance and puts it back under its pool root.
    void Return(GameObject* instance);

    // The pool's object in the scene being built or active (made on demand).
    GameObject* Root();
    // The pool's object that `instance` belongs under (made on demand), or null for an object
    // that the pool did not make.
    GameObject* RootOf(const GameObject* instance);

    // Live instances of the tag, free or in use.
    int InstanceCount(std::string_view tag) const;

private:
    struct Instance {
        Handle<GameObject> object;
        Handle<PooledObject> mark;
    };
    struct Entry {
        std::string tag;
        PoolTemplate factory;
        int initialCount = 2;
        bool canGrow = false;
        Handle<GameObject> root;
        std::vector<Instance> instances;
    };
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    GameObject* EntryRoot(Entry& entry);
    GameObject* MakeInstance(std::size_t entryIndex);
    static void Forget(Entry& entry);
    // Instances alive and not being destroyed (those dying with a scene no longer count).
    static int LiveCount(const Entry& entry);
    static bool IsFree(const Instance& instance);

    World& world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::string, std::size_t, TagHash, std::equal_to<>> byTag_;
    std::vector<Handle<GameObject>> roots_;  // at most one live root per scene
};

}  // namespace engine
