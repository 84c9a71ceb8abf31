#pragma once
// The world: owner of every game object, of the scenes, and of the per-world services (timed
// sequences, tweens, physics, notifications, the object pool, the random source, input and
// audio). One world exists at a time; `World::Current()` reaches it. The app or a test drives
// it with `Step`, one call per frame:
//
//   1. time      Time is advanced (game time by the time scale, real time by the frame).
//   2. scenes    loads and unloads queued on earlier frames run.
//   3. input     finger and key events gathered since the last frame are dispatched.
//   4. Start     for components active and enabled that have not started.
//   5. physics   one step; trigger enter/exit hooks are delivered after it.
//   6. Update    on every active, enabled component that existed when the pass began.
//   7. sequences timed sequences resume.
//   8. tweens    tweens advance and fire their callbacks; audio fades advance.
//   9. LateUpdate
//  10. flush     objects and components destroyed during the frame are freed (OnDestroy).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

class AudioSystem;
class Input;
class NotificationCenter;
class ObjectPool;
class Physics2D;
class Random;
class SequenceScheduler;
class TweenManager;

struct WorldOptions {
    std::uint64_t seed = 1;
    bool headless = true;  // no audio device, no window; the app's SDL backends replace this
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return current_; }

    // Makes an active object; with no parent it goes to the scene being built or the active one.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Readies room for `count` objects of `componentsEach` components and `childrenEach`
    // children to be made later without taking heap memory for the objects or their lists (a
    // set-up that knows its steady state calls it; the components' own memory is reserved
    // through FreeListAllocator).
    void ReserveObjects(std::size_t count, std::size_t componentsEach, std::size_t childrenEach);
    // Marks for destruction at the end of the frame; OnDisable runs at once if it was active.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // One frame of `realSeconds` of real time.
    void Step(float realSeconds);

    SceneManager& scenes() { return scenes_; }
    SequenceScheduler& sequences() { return *sequences_; }
    TweenManager& tweens() { return *tweens_; }
    Physics2D& physics() { return *physics_; }
    NotificationCenter& notifications() { return *notifications_; }
    ObjectPool& pool() { return *pool_; }
    Random& random() { return *random_; }
    Input& input() { return *input_; }
    AudioSystem& audio() { return *audio_; }
    const WorldOptions& options() const { return options_; }

    // First object with the tag that is active in the hierarchy, or null.
    GameObject* FindWithTag(const std::string& tag) const;
    // First active object with the name, or null.
    GameObject* Find(const std::string& name) const;
    // Every live component of kind T (active or not when `includeInactive`).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && !c->IsBeingDestroyed() && (includeInactive || c->isActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !c->IsBeingDestroyed() && (includeInactive || c->isActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    // Every live object, in creation order (for tools and drawing).
    const std::vector<GameObject*>& objects() const { return objects_; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    void RegisterComponent(Component* c);
    void SetMayRun(const Component* c, bool mayRun) {
        if (c->updateIndex_ < slotFlags_.size() && components_[c->updateIndex_] == c) {
            std::uint8_t& f = slotFlags_[c->updateIndex_];
            f = mayRun ? (f | kSlotMayRun) : (f & ~kSlotMayRun);
        }
    }
    void FlushDestroyed();
    // Marks a subtree as being destroyed, so nothing in it is updated again.
    static void MarkDestroying(GameObject* object);
    void FlushInto(std::vector<GameObject*>& objs, std::vector<Component*>& comps);
    void FreeObject(GameObject* object);
    void Compact();

    static inline World* current_ = nullptr;

    WorldOptions options_;
    SceneManager scenes_;
    std::vector<GameObject*> objects_;    // owned; null once freed until compaction
    std::vector<Component*> components_;  // update list; null once freed until compaction
    // Per slot of the update list, so the passes skip what they need not visit without touching
    // the component: `kSlotMayRun` unless the component is surely not active and enabled (its
    // OnDisable ran, or it was made on an inactive object, and no OnEnable since: a pool's
    // sleeping instances), `kSlotStarted` once its Start ran, and whether its kind declares
    // Update and LateUpdate at all.
    static constexpr std::uint8_t kSlotMayRun = 1;
    static constexpr std::uint8_t kSlotStarted = 2;
    static constexpr std::uint8_t kSlotUpdate = 4;
    static constexpr std::uint8_t kSlotLateUpdate = 8;
    std::vector<std::uint8_t> slotFlags_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    // What a flush works through while new destructions queue up; kept to reuse their buffers.
    std::vector<GameObject*> flushingObjects_;
    std::vector<Component*> flushingComponents_;
    bool flushing_ = false;
    // Emptied child and component lists of freed objects, whose buffers new objects take over.
    std::vector<std::vector<GameObject*>> spareChildLists_;
    std::vector<std::vector<std::unique_ptr<Component>>> spareComponentLists_;
    std::size_t spareListLimit_ = 0;
    bool hasHoles_ = false;
    bool tearingDown_ = false;

    std::unique_ptr<Random> random_;
    std::unique_ptr<NotificationCenter> notifications_;
    std::unique_ptr<SequenceScheduler> sequences_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<ObjectPool> pool_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<AudioSystem> audio_;
};

}  // namespace engine
