/*
 * Keeps inactive scene objects ready under string tags, so that a request is met by an idle
 * instance where there is one and by the tag's template otherwise. A tag maps to an index into
 * entries_, and the same index sits in the mark of each instance, which is how a returned object
 * finds its entry without naming a tag. Whether an instance is free is worked out on request from
 * its active flag and its mark.
 */
#include "engine/core/ObjectPool.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/PooledObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr int kMinimumCount = 2;
const char* const kRootName = "ObjectPool";

bool Alive(const GameObject* o) { return o && !o->IsBeingDestroyed(); }
}  // namespace

ObjectPool::ObjectPool(World& world) : world_(world) {}
ObjectPool::~ObjectPool() = default;

void ObjectPool::Register(const std::string& tag, PoolTemplate factory, int initialCount, bool canGrow) {
    if (tag.empty()) {
        Log::Error("object pool: a template was registered without a tag; ignored");
        return;
    }
    if (!factory) {
        Log::Error("object pool: the template for '{}' is empty; ignored", tag);
        return;
    }
    if (initialCount < kMinimumCount) {
        Log::Info("object pool: '{}' asks for {} instance(s) at first; making {}", tag, initialCount,
                  kMinimumCount);
        initialCount = kMinimumCount;
    }
    // Entries are never removed, so an index stays valid for the marks that carry it. Instances
    // made by an earlier template stay in the entry beside those of the new one.
    std::size_t index;
    if (auto it = byTag_.find(tag); it != byTag_.end()) {
        index = it->second;
    } else {
        index = entries_.size();
        entries_.push_back(std::make_unique<Entry>());
        entries_.back()->tag = tag;
        byTag_.emplace(tag, index);
    }
    Entry& entry = *entries_[index];
    entry.factory = std::move(factory);
    entry.initialCount = initialCount;
    entry.canGrow = canGrow;
    Forget(entry);
    // The tag's instances live in the scene registering it unless they are still alive elsewhere.
    if (entry.instances.empty() || !Alive(entry.root.Get())) entry.root = Root();
    // A template that makes nothing leaves the count unchanged, so without the break this loop
    // would not end. With 3 live instances and an initial number of 5 it makes two.
    while (LiveCount(entry) < entry.initialCount)
        if (!MakeInstance(index)) break;
}

bool ObjectPool::IsRegistered(std::string_view tag) const { return byTag_.find(tag) != byTag_.end(); }

GameObject* ObjectPool::Get(std::string_view tag) {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) {
        Log::Error("object pool: nothing is registered under the tag '{}'", tag);
        return nullptr;
    }
    const std::size_t index = it->second;
    Entry& entry = *entries_[index];
    Forget(entry);
    for (Instance& instance : entry.instances) {
        GameObject* object = instance.object.Get();
        PooledObject* mark = instance.mark.Get();
        // Activated under an inactive parent, it never saw its OnEnable: in use all the same.
        if (mark && Alive(object) && object->activeSelf()) mark->lent_ = false;
        if (!IsFree(instance)) continue;
        if (mark) mark->lent_ = true;
        // One that deactivated itself elsewhere comes home before it is handed out.
        if (GameObject* root = EntryRoot(entry); object->parent() != root) object->SetParent(root);
        return object;
    }
    // A pool that may not grow still refills to its initial number: if 2 of 5 instances died with
    // their scene and the other 3 are in use, the next two calls make replacements and the third
    // returns null.
    if (!entry.canGrow && LiveCount(entry) >= entry.initialCount) return nullptr;
    GameObject* made = MakeInstance(index);
    if (made) entry.instances.back().mark->lent_ = true;
    return made;
}

void ObjectPool::Return(GameObject* instance) {
    if (!instance) {
        Log::Error("object pool: asked to take back a null object");
        return;
    }
    if (instance->IsBeingDestroyed()) return;
    // Deactivation comes before the check of the mark, so an object from elsewhere is switched off
    // too, but it is not moved.
    instance->SetActive(false);
    PooledObject* mark = instance->GetComponent<PooledObject>();
    if (!mark || mark->entryIndex() >= entries_.size()) {
        Log::Error("object pool: '{}' was not made by the pool; it is only deactivated", instance->name);
        return;
    }
    // Needed for an instance that comes back without having been activated: OnEnable never cleared
    // the flag, and IsFree would go on refusing it.
    mark->lent_ = false;
    if (GameObject* root = EntryRoot(*entries_[mark->entryIndex()]); instance->parent() != root)
        instance->SetParent(root);
}

GameObject* ObjectPool::Root() {
    Scene& scene = world_.scenes().TargetSceneForNewObjects();
    // Clearing out dead roots first is what lets the loop below dereference each handle without a
    // null check.
    std::erase_if(roots_, [](const Handle<GameObject>& h) { return !Alive(h.Get()); });
    for (const Handle<GameObject>& h : roots_)
        if (GameObject* root = h.Get(); root->scene() == &scene) return root;
    GameObject* root = world_.CreateObject(kRootName);
    roots_.emplace_back(root);
    return root;
}

GameObject* ObjectPool::RootOf(const GameObject* instance) {
    if (!instance) return nullptr;
    const PooledObject* mark = instance->GetComponent<PooledObject>();
    if (!mark || mark->entryIndex() >= entries_.size()) return nullptr;
    return EntryRoot(*entries_[mark->entryIndex()]);
}

int ObjectPool::InstanceCount(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return 0;
    return LiveCount(*entries_[it->second]);
}

int ObjectPool::LiveCount(const Entry& entry) {
    return static_cast<int>(std::count_if(entry.instances.begin(), entry.instances.end(),
                                          [](const Instance& i) { return Alive(i.object.Get()); }));
}

GameObject* ObjectPool::EntryRoot(Entry& entry) {
    if (GameObject* root = entry.root.Get(); Alive(root)) return root;
    entry.root = Root();
    return entry.root.Get();
}

GameObject* ObjectPool::MakeInstance(std::size_t entryIndex) {
    Entry& entry = *entries_[entryIndex];
    GameObject* root = EntryRoot(entry);
    GameObject* object = entry.factory(world_);
    if (!object) {
        Log::Error("object pool: the template for '{}' made nothing", entry.tag);
        return nullptr;
    }
    // An instance left active would count as in use, so Get would pass it over.
    if (object->activeSelf()) {
        Log::Warn("object pool: the template for '{}' made an active object; deactivating it", entry.tag);
        object->SetActive(false);
    }
    object->SetParent(root, false);
    auto* mark = object->AddComponent<PooledObject>(entryIndex);
    entry.instances.push_back(Instance{Handle<GameObject>(object), Handle<PooledObject>(mark)});
    return object;
}

// Drops only instances already freed; those still being destroyed stay listed, which is why
// LiveCount filters them out itself.
void ObjectPool::Forget(Entry& entry) {
    std::erase_if(entry.instances, [](const Instance& i) { return !i.object.Get(); });
}

// After Get an instance is inactive but lent; once activated it is active and no longer lent; once
// deactivated it is neither, and so free. One whose mark is gone is judged by its active flag
// alone.
bool ObjectPool::IsFree(const Instance& instance) {
    const GameObject* object = instance.object.Get();
    if (!Alive(object) || object->activeSelf()) return false;
    const PooledObject* mark = instance.mark.Get();
    return !mark || !mark->lent();
}

}  // namespace engine
