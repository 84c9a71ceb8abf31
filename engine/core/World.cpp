/*
 * Keeps the world's objects and components in two flat arrays and drives them one frame at a time.
 * Each object and component stores its own array index, so freeing one just nulls its slot, and
 * `slotFlags_` runs parallel to the component array to let the passes skip slots cheaply. The
 * Destroy calls only switch things off and queue them; a flush late in Step runs OnDestroy and
 * frees memory, so pointers held by a running pass stay valid. Compact then closes the holes,
 * which is why indices are not stable from one frame to the next.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/base/FreeListAllocator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Sequence.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {
// Emptied lists kept for reuse: enough for a busy frame's worth of objects made and freed.
constexpr std::size_t kSpareListLimit = 256;
}  // namespace

World::World(WorldOptions options) : options_(options), scenes_(*this) {
    if (current_) Log::Warn("a second world was made while one lives; the newest becomes current");
    // Set before the services are made, so whatever their constructors run can already reach this
    // world through Current().
    current_ = this;
    Time::Reset();
    random_ = std::make_unique<Random>(options_.seed);
    notifications_ = std::make_unique<NotificationCenter>();
    sequences_ = std::make_unique<SequenceScheduler>(*this);
    tweens_ = std::make_unique<TweenManager>(*this);
    physics_ = std::make_unique<Physics2D>(*this);
    pool_ = std::make_unique<ObjectPool>(*this);
    input_ = std::make_unique<Input>(*this);
    audio_ = std::make_unique<AudioSystem>(options_.headless);
    spareListLimit_ = kSpareListLimit;
    spareChildLists_.reserve(spareListLimit_);
    spareComponentLists_.reserve(spareListLimit_);
}

void World::ReserveObjects(std::size_t count, std::size_t componentsEach, std::size_t childrenEach) {
    FreeListAllocator::Reserve(sizeof(GameObject), count);
    if (count > spareListLimit_) {
        spareListLimit_ = count;
        spareChildLists_.reserve(count);
        spareComponentLists_.reserve(count);
    }
    // Tops the spares up to `count` rather than adding `count` more: with 40 lists spare and a
    // count of 100, 60 are made. Lists already there keep the capacity they have.
    while (spareComponentLists_.size() < count) {
        spareComponentLists_.emplace_back();
        // At least one element is reserved, because FreeObject keeps a list only if its capacity
        // is above zero.
        spareComponentLists_.back().reserve(std::max<std::size_t>(componentsEach, 1));
    }
    while (spareChildLists_.size() < count) {
        spareChildLists_.emplace_back();
        spareChildLists_.back().reserve(std::max<std::size_t>(childrenEach, 1));
    }
}

World::~World() {
    // From here on FreeObject stops saving emptied lists for reuse.
    tearingDown_ = true;
    // Deactivate and destroy everything still alive, roots first so children follow.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (GameObject* o = objects_[i]; o && !o->parent() && !o->destroying_) Destroy(o);
    FlushDestroyed();
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (GameObject* o = objects_[i]; o && !o->parent()) FreeObject(o);  // made during teardown
    objects_.clear();
    // These go after the objects, since FreeObject still calls into `sequences_`, and before
    // `current_` is cleared.
    tweens_.reset();
    sequences_.reset();
    pool_.reset();
    physics_.reset();
    if (current_ == this) current_ = nullptr;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    Scene* scene = parent ? parent->scene() : &scenes_.TargetSceneForNewObjects();
    auto* o = new GameObject(*this, scene, std::move(name));
    if (!spareChildLists_.empty()) {
        o->children_ = std::move(spareChildLists_.back());
        spareChildLists_.pop_back();
    }
    if (!spareComponentLists_.empty()) {
        o->components_ = std::move(spareComponentLists_.back());
        spareComponentLists_.pop_back();
    }
    // The index is the size before the push, so it names the slot filled on the next line;
    // FreeObject nulls that slot without a search.
    o->worldIndex_ = objects_.size();
    objects_.push_back(o);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        scene->roots_.push_back(o);
    }
    return o;
}

// Appends to both component arrays together, so index i means the same component in each. An
// Update-only component on an active object begins with flags 1 | 4 = 5 and reaches 7 once
// started, which is exactly the mask the Update pass tests.
void World::RegisterComponent(Component* c) {
    c->updateIndex_ = components_.size();
    components_.push_back(c);
    std::uint8_t flags = c->gameObject().activeInHierarchy() ? kSlotMayRun : 0;
    if (c->hooks_ & Component::kDeclaresUpdate) flags |= kSlotUpdate;
    if (c->hooks_ & Component::kDeclaresLateUpdate) flags |= kSlotLateUpdate;
    slotFlags_.push_back(flags);
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    // Deactivation hooks run now, so sequences and physics let go at once.
    if (object->activeInHierarchy_) {
        object->activeSelf_ = false;
        object->UpdateActiveInHierarchy(object->parent_ ? object->parent_->activeInHierarchy_ : true);
        if (object->destroying_) return;  // a hook destroyed it already
    }
    MarkDestroying(object);
    // Only the top object is queued; FreeObject reaches the rest through the child lists. A child
    // destroyed earlier sits ahead in the queue and unlinks itself first, so its parent does not
    // reach it again.
    destroyQueue_.push_back(object);
}

void World::MarkDestroying(GameObject* object) {
    object->destroying_ = true;
    for (GameObject* c : object->children_) MarkDestroying(c);
}

void World::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->RunDisable();
    component->destroying_ = true;
    componentDestroyQueue_.push_back(component);
}

void World::Step(float realSeconds) {
    current_ = this;
    // 1. time
    Time::unscaledDeltaTime = realSeconds;
    // With a time scale of 0.5, a real step of 0.02 s adds 0.01 s of game time; at scale 0 only
    // the unscaled clock moves.
    Time::deltaTime = realSeconds * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += realSeconds;
    Time::frameCount += 1;

    // 2. scenes
    scenes_.ProcessPending();

    // 3. input
    input_->Dispatch();

    // 4. Start (components started during this pass are started too)
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Passes slots that may run and have not started: flags 5 go on, flags 7 are skipped. The
        // bits are a quick filter, and the component's own state is still checked below.
        if ((slotFlags_[i] & (kSlotMayRun | kSlotStarted)) != kSlotMayRun) continue;
        Component* c = components_[i];
        if (c && !c->started_ && !c->IsBeingDestroyed() && c->isActiveAndEnabled()) {
            // Both marks are set before the call, so a Start that steps the world again does not
            // start this component twice.
            c->started_ = true;
            slotFlags_[i] |= kSlotStarted;
            c->Start();
        }
    }

    // 5. physics
    physics_->Step(Time::deltaTime);

    // 6. Update (only components that existed and had started when the pass began)
    const std::size_t updateCount = components_.size();
    constexpr std::uint8_t kRunsUpdate = kSlotMayRun | kSlotStarted | kSlotUpdate;
    for (std::size_t i = 0; i < updateCount; ++i) {
        if ((slotFlags_[i] & kRunsUpdate) != kRunsUpdate) continue;
        Component* c = components_[i];
        if (c && c->started_ && !c->IsBeingDestroyed() && c->isActiveAndEnabled()) c->Update();
    }

    // 7. sequences, 8. tweens
    sequences_->Tick();
    tweens_->Tick();
    audio_->Update();

    // 9. LateUpdate
    const std::size_t lateCount = components_.size();
    constexpr std::uint8_t kRunsLateUpdate = kSlotMayRun | kSlotStarted | kSlotLateUpdate;
    for (std::size_t i = 0; i < lateCount; ++i) {
        if ((slotFlags_[i] & kRunsLateUpdate) != kRunsLateUpdate) continue;
        Component* c = components_[i];
        if (c && c->started_ && !c->IsBeingDestroyed() && c->isActiveAndEnabled()) c->LateUpdate();
    }

    // 10. flush
    FlushDestroyed();
    scenes_.FinishUnloads();
    // Slots move only after the passes are done, because those loops address components by
    // position.
    if (hasHoles_) Compact();
}

void World::FlushDestroyed() {
    // A flush started from inside a flush (an OnDestroy that steps the world) works on buffers
    // of its own.
    if (flushing_) {
        // FlushInto clears and swaps the buffers it walks, so sharing them would pull the list out
        // from under the outer loop.
        std::vector<GameObject*> objs;
        std::vector<Component*> comps;
        FlushInto(objs, comps);
        return;
    }
    flushing_ = true;
    FlushInto(flushingObjects_, flushingComponents_);
    flushing_ = false;
}

void World::FlushInto(std::vector<GameObject*>& objs, std::vector<Component*>& comps) {
    // OnDestroy may destroy more; keep going until the queues stay empty. Swapping hands the
    // queues the emptied buffers of the last round, so a steady flush allocates nothing.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        comps.clear();
        // New destructions land in the queue, not in the list being walked. Components are handled
        // before objects because freeing an object deletes its components, which would leave
        // queued pointers dangling.
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            GameObject& owner = c->gameObject();
            if (owner.destroying_) continue;  // freed with its object below or later
            if (c->awoken_) c->OnDestroy();
            // Runs after OnDestroy, so sequences started there are stopped too, and before the
            // component is deleted, so locals destroyed with a sequence can still use it.
            sequences_->StopAllOwnedBy(c);
            auto& list = owner.components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            // Must precede the erase, which deletes the component and the index stored in it.
            components_[c->updateIndex_] = nullptr;
            hasHoles_ = true;
            if (it != list.end()) list.erase(it);
        }
        comps.clear();
        objs.clear();
        // Swapped only now, so objects destroyed by the OnDestroy calls above are freed in this
        // same round.
        objs.swap(destroyQueue_);
        for (GameObject* o : objs) FreeObject(o);
        objs.clear();
    }
}

void World::FreeObject(GameObject* object) {
    // Children first, so a child's OnDestroy still sees its parent.
    while (!object->children_.empty()) {
        // The recursive call removes the child from this list, which is what ends the loop. Taking
        // the last one afresh each pass also copes with hooks that change the list.
        GameObject* child = object->children_.back();
        // A child attached after its parent was marked has not been marked itself yet.
        child->destroying_ = true;
        FreeObject(child);
    }
    for (auto& c : object->components_) {
        c->destroying_ = true;
        if (c->awoken_) c->OnDestroy();
        sequences_->StopAllOwnedBy(c.get());
        components_[c->updateIndex_] = nullptr;
    }
    if (object->parent_) {
        auto& sib = object->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), object), sib.end());
    } else if (object->scene_) {
        auto& roots = object->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
    }
    objects_[object->worldIndex_] = nullptr;
    hasHoles_ = true;
    // The components go first, as they would with the object; the emptied lists are kept (up to
    // a bound, so a scene unload does not hoard them) for the objects made next.
    object->components_.clear();
    if (!tearingDown_ && spareComponentLists_.size() < spareListLimit_ && object->components_.capacity() > 0)
        spareComponentLists_.push_back(std::move(object->components_));
    if (!tearingDown_ && spareChildLists_.size() < spareListLimit_ && object->children_.capacity() > 0)
        spareChildLists_.push_back(std::move(object->children_));
    delete object;
}

// Slides live entries down in order, so searches still meet older objects first. For A, null, B,
// C, B moves to slot 1, C to slot 2, and the size becomes 3. The write position never passes the
// read position, so nothing unread is overwritten.
void World::Compact() {
    hasHoles_ = false;
    std::size_t n = 0;
    for (std::size_t r = 0; r < objects_.size(); ++r) {
        if (!objects_[r]) continue;
        objects_[r]->worldIndex_ = n;
        objects_[n++] = objects_[r];
    }
    objects_.resize(n);
    std::size_t w = 0;
    for (std::size_t r = 0; r < components_.size(); ++r) {
        if (!components_[r]) continue;
        components_[r]->updateIndex_ = w;
        // The flags must move with their component, or it would inherit another one's started and
        // may-run bits.
        slotFlags_[w] = slotFlags_[r];
        components_[w++] = components_[r];
    }
    components_.resize(w);
    slotFlags_.resize(w);
}

// A linear scan that returns the earliest made match. Null slots are expected, since objects freed
// in a flush leave holes until compaction.
GameObject* World::FindWithTag(const std::string& tag) const {
    for (GameObject* o : objects_)
        if (o && !o->destroying_ && o->activeInHierarchy_ && o->tag == tag) return o;
    return nullptr;
}

// An object stops being found as soon as Destroy marks it, even though it is freed later.
GameObject* World::Find(const std::string& name) const {
    for (GameObject* o : objects_)
        if (o && !o->destroying_ && o->activeInHierarchy_ && o->name == name) return o;
    return nullptr;
}

}  // namespace engine
