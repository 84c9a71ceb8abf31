/*
 * Runs float, vector and path tweens in reusable slots, reached through handles that carry a
 * manager serial, a slot and a generation. Acquire fills a slot and appends it to order_; Tick
 * walks order_, and Advance takes a tween through its delay, Begin (reads the start value), Apply
 * (writes the eased value), the update callback and, at the end, End and the completion callback.
 * Guard wraps these calls into game code, catches what they throw and counts nesting so that End
 * can put off Free. End bumps the generation, so old handles and order_ entries stop matching at
 * once.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

// One tween's set-up and progress. Lives in a slot that is reused after the tween ends, so
// containers inside it (the path) keep their storage.
struct TweenManager::Tween {
    // Selects which fields below are in use; Path shares getVector and setVector with Vector.
    enum class Kind : std::uint8_t { Float, Vector, Path };

    // Handles and order_ entries hold a copy of this number and match only while it is unchanged.
    std::uint32_t generation = 1;
    bool live = false;
    bool started = false;
    bool paused = false;
    int busy = 0;              // its game code is on the stack this many times
    bool freePending = false;  // ended while busy: free once the code returns

    Kind kind = Kind::Float;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vec2()> getVector;
    std::function<void(Vec2)> setVector;
    bool fromKnown = false;  // DoFloat: the start value is given, there is no getter
    float fromFloat = 0.0f, toFloat = 0.0f;
    Vec2 fromVector{}, toVector{};
    // Begin inserts the start position at the front, so from then on the list holds the whole
    // path.
    std::vector<Vec2> waypoints;  // DoPath: the points after the start position
    CatmullRom path;
    CatmullRomType pathType = CatmullRomType::Centripetal;
    int pathSamples = 10;

    float duration = 0.0f;
    double delay = 0.0;    // seconds left before it starts
    double elapsed = 0.0;  // seconds into the current play
    // Counted from 0; for a yoyo, odd plays run backward.
    long long play = 0;    // index of the current play
    int plays = 1;         // -1 forever
    LoopType loopType = LoopType::Restart;
    UpdateType update = UpdateType::Game;
    Ease ease = Ease::OutQuad;

    Handle<Object> owner;   // the object a helper's transform belongs to
    Handle<Object> target;  // SetTarget
    // The flags tell "no object was set" from "the object is gone", since a handle's Get reads as
    // null for a dead object.
    bool hasOwner = false;
    bool hasTarget = false;

    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

namespace {

// Tweens a manager makes up front.
constexpr std::uint32_t kInitialTweens = 32;

// Handles name their manager by serial, so a handle that outlives its world reads as empty.
struct LiveManager {
    std::uint32_t serial;
    TweenManager* manager;
};
// Allocated once and not deleted, so a handle used during program exit still finds a valid list.
// There is no lock, so managers and handles must stay on one thread.
std::vector<LiveManager>& LiveManagers() {
    static auto* list = new std::vector<LiveManager>();
    return *list;
}
// Starts at 1 because a handle with manager 0 counts as empty.
std::uint32_t gNextSerial = 1;

// Float rounding of frame times must not push the end of a play one frame late.
constexpr double kTimeSlack = 1e-6;

float CheckedDuration(float seconds, const char* what) {
    // NaN is tested by name because every comparison with it is false, so "seconds < 0" alone
    // would let it through.
    if (std::isnan(seconds) || seconds < 0.0f) {
        Log::Warn("{}: {} is not a duration; 0 is used", what, seconds);
        return 0.0f;
    }
    return seconds;
}

float Between(float from, float to, float p) {
    // Progress outside 0..1 is not clamped, so overshooting eases carry through: from 10 to 20 at
    // 1.1 gives 21.
    if (p == 0.0f) return from;
    if (p == 1.0f) return to;  // exact landing, whatever the rounding of from + (to - from)
    return from + (to - from) * p;
}

Vec2 Between(Vec2 from, Vec2 to, float p) { return {Between(from.x, to.x, p), Between(from.y, to.y, p)}; }

}  // namespace

// ---- handle ---------------------------------------------------------------------------------

TweenManager* TweenHandle::Manager() const {
    if (manager_ == 0) return nullptr;
    for (const LiveManager& m : LiveManagers())
        if (m.serial == manager_) return m.manager;
    return nullptr;
}

// Like the other setters, does nothing on an ended tween or an empty handle and still returns
// itself, so chains need no checks. The ease is read on each Advance, so changing it in mid-play
// makes the value jump to the new curve.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenManager* m = Manager())
        if (auto* t = m->Find(*this)) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenManager* m = Manager())
        if (auto* t = m->Find(*this)) {
            // Only the time before Begin is spent from the delay, so a new delay would have no
            // clear meaning once the start value is read.
            if (t->started)
                Log::Warn("SetDelay on a tween that has started is ignored");
            else
                t->delay = CheckedDuration(seconds, "SetDelay");
        }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (TweenManager* m = Manager())
        if (auto* t = m->Find(*this)) {
            if (count == 0 || count < -1) {
                Log::Warn("SetLoops({}) is not a play count (1 or more, or -1 for forever); 1 is used",
                          count);
                count = 1;
            }
            t->plays = count;
            t->loopType = type;
        }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(UpdateType type) {
    if (TweenManager* m = Manager())
        if (auto* t = m->Find(*this)) t->update = type;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(Object* target) {
    if (TweenManager* m = Manager())
        if (auto* t = m->Find(*this)) {
            t->target.Reset(target);
            // A null target removes the tie; with a target set, the tween ends without callbacks
            // once that object is gone.
            t->hasTarget = target != nullptr;
        }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (TweenManager* m = Manager())
        if (auto* t = m->Find(*this)) t->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenManager* m = Manager())
        if (auto* t = m->Find(*this)) t->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::Pause() {
    // Advance returns before it touches the delay or the elapsed time, so both stand still until
    // Play.
    if (TweenManager* m = Manager())
        if (auto* t = m->Find(*this)) t->paused = true;
    return *this;
}

TweenHandle& TweenHandle::Play() {
    if (TweenManager* m = Manager())
        if (auto* t = m->Find(*this)) t->paused = false;
    return *this;
}

void TweenHandle::Kill(bool complete) {
    // The manager's Kill takes a bare slot, so Find must first prove that the slot still holds
    // this handle's tween and not a later one.
    if (TweenManager* m = Manager())
        if (m->Find(*this)) m->Kill(slot_, complete);
}

bool TweenHandle::IsActive() const {
    TweenManager* m = Manager();
    return m && m->Find(*this);
}

bool TweenHandle::IsPlaying() const {
    TweenManager* m = Manager();
    const auto* t = m ? m->Find(*this) : nullptr;
    // Also true while the tween is still waiting out its delay.
    return t && !t->paused;
}

// ---- manager: making tweens -----------------------------------------------------------------

TweenManager::TweenManager(World& /*world*/) : serial_(gNextSerial++) {
    tweens_.reserve(512);
    freeSlots_.reserve(512);
    order_.reserve(512);
    // A stock of tweens made up front, so that the first busy moments of a scene (banners,
    // coins, popping labels) take none from the heap. Handed out lowest slot first, as new
    // slots would be.
    for (std::uint32_t i = 0; i < kInitialTweens; ++i) tweens_.push_back(std::make_unique<Tween>());
    // Pushes 31 down to 0, so the back of the list, which Acquire takes first, is slot 0.
    for (std::uint32_t i = kInitialTweens; i > 0; --i) freeSlots_.push_back(i - 1);
    LiveManagers().push_back({serial_, this});
}

TweenManager::~TweenManager() {
    auto& live = LiveManagers();
    for (std::size_t i = 0; i < live.size(); ++i)
        if (live[i].manager == this) {
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    // The tweens die without completing; their captured state is released with the slots.
}

// Takes a free slot or grows the pool, then resets the shared settings. It leaves kind and the
// functions to the caller, since Free has already emptied the functions, and it must not reset
// generation, or old handles would match again.
std::uint32_t TweenManager::Acquire(float duration) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(tweens_.size());
        tweens_.push_back(std::make_unique<Tween>());
    }
    Tween& t = *tweens_[slot];
    t.live = true;
    t.started = false;
    t.paused = false;
    t.busy = 0;
    t.freePending = false;
    t.fromKnown = false;
    t.fromFloat = t.toFloat = 0.0f;
    t.fromVector = t.toVector = Vec2{};
    t.waypoints.clear();
    t.duration = duration;
    t.delay = 0.0;
    t.elapsed = 0.0;
    t.play = 0;
    t.plays = 1;
    t.loopType = LoopType::Restart;
    t.update = UpdateType::Game;
    t.ease = Ease::OutQuad;
    t.owner.Reset();
    t.target.Reset();
    t.hasOwner = t.hasTarget = false;
    // Appending keeps tweens running in the order they were made. The generation marks this use of
    // the slot, so an entry left from an earlier use does not match.
    order_.push_back({slot, t.generation});
    ++active_;
    return slot;
}

TweenHandle TweenManager::MakeHandle(std::uint32_t slot) const {
    TweenHandle h;
    h.manager_ = serial_;
    h.slot_ = slot;
    h.generation_ = tweens_[slot]->generation;
    return h;
}

TweenManager::Tween* TweenManager::Find(const TweenHandle& handle) const {
    // The serial is checked first because the slot number means something only within its own
    // manager.
    if (handle.manager_ != serial_ || handle.slot_ >= tweens_.size()) return nullptr;
    Tween* t = tweens_[handle.slot_].get();
    return t->live && t->generation == handle.generation_ ? t : nullptr;
}

// The getter is not called here but in Begin, after any delay, so the tween starts from the value
// of that moment. A missing function yields an empty handle, on which the setters do nothing.
TweenHandle TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                             float duration) {
    if (!getter || !setter) {
        Log::Error("a value tween needs both a getter and a setter; none was made");
        return {};
    }
    const std::uint32_t slot = Acquire(CheckedDuration(duration, "tween duration"));
    Tween& t = *tweens_[slot];
    t.kind = Tween::Kind::Float;
    t.getFloat = std::move(getter);
    t.setFloat = std::move(setter);
    t.toFloat = end;
    return MakeHandle(slot);
}

TweenHandle TweenManager::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                             float duration) {
    if (!getter || !setter) {
        Log::Error("a vector tween needs both a getter and a setter; none was made");
        return {};
    }
    const std::uint32_t slot = Acquire(CheckedDuration(duration, "tween duration"));
    Tween& t = *tweens_[slot];
    t.kind = Tween::Kind::Vector;
    t.getVector = std::move(getter);
    t.setVector = std::move(setter);
    t.toVector = end;
    return MakeHandle(slot);
}

TweenHandle TweenManager::DoFloat(float from, float to, float duration, std::function<void(float)> onUpdate) {
    if (!onUpdate) {
        Log::Error("DoFloat needs a function to receive its values; no tween was made");
        return {};
    }
    const std::uint32_t slot = Acquire(CheckedDuration(duration, "DoFloat duration"));
    Tween& t = *tweens_[slot];
    t.kind = Tween::Kind::Float;
    t.setFloat = std::move(onUpdate);
    // Tells Begin to keep fromFloat, as this tween has no getter to call.
    t.fromKnown = true;
    t.fromFloat = from;
    t.toFloat = to;
    return MakeHandle(slot);
}

namespace {
// Ties a helper's tween to the transform's object, so it can never write to a freed transform.
void TargetTransform(Transform& transform, Handle<Object>& owner, bool& hasOwner) {
    owner.Reset(&transform.gameObject());
    hasOwner = true;
}
}  // namespace

TweenHandle TweenManager::DoMove(Transform& transform, Vec2 to, float duration) {
    Transform* tr = &transform;
    // The lambdas hold a raw pointer to the transform. The owner set on the next line guards it:
    // Advance and Kill test TargetsAlive before they run the getter or setter.
    TweenHandle h = To([tr] { return tr->position(); }, [tr](Vec2 p) { tr->SetPosition(p); }, to, duration);
    if (Tween* t = Find(h)) TargetTransform(transform, t->owner, t->hasOwner);
    return h;
}

TweenHandle TweenManager::DoLocalMove(Transform& transform, Vec2 to, float duration) {
    Transform* tr = &transform;
    TweenHandle h =
        To([tr] { return tr->localPosition; }, [tr](Vec2 p) { tr->localPosition = p; }, to, duration);
    if (Tween* t = Find(h)) TargetTransform(transform, t->owner, t->hasOwner);
    return h;
}

TweenHandle TweenManager::DoPath(Transform& transform, std::vector<Vec2> points, float duration,
                                 int samplesPerSegment, CatmullRomType type) {
    // Only a warning: the tween still runs its full time at the start position and its callbacks
    // still come.
    if (points.empty())
        Log::Warn("DoPath on '{}' has no points; it stays where it is", transform.gameObject().name);
    Transform* tr = &transform;
    TweenHandle h =
        To([tr] { return tr->position(); }, [tr](Vec2 p) { tr->SetPosition(p); }, Vec2{}, duration);
    if (Tween* t = Find(h)) {
        TargetTransform(transform, t->owner, t->hasOwner);
        // To has set the kind to Vector; it must change before the first Begin, which builds the
        // curve only for Path. The end value passed above is a filler that is replaced below and
        // again in Begin.
        t->kind = Tween::Kind::Path;
        t->waypoints.assign(points.begin(), points.end());  // keeps the slot's storage
        t->pathSamples = samplesPerSegment;
        t->pathType = type;
        t->toVector = t->waypoints.empty() ? Vec2{} : t->waypoints.back();
    }
    return h;
}

TweenHandle TweenManager::DoScale(Transform& transform, Vec2 to, float duration) {
    Transform* tr = &transform;
    TweenHandle h = To([tr] { return tr->localScale; }, [tr](Vec2 s) { tr->localScale = s; }, to, duration);
    if (Tween* t = Find(h)) TargetTransform(transform, t->owner, t->hasOwner);
    return h;
}

TweenHandle TweenManager::DoScale(Transform& transform, float to, float duration) {
    return DoScale(transform, Vec2{to, to}, duration);
}

// Blends the plain numbers and does not look for the shorter way round: from 350 to 10 it turns
// back through 340 degrees.
TweenHandle TweenManager::DoRotate(Transform& transform, float degrees, float duration) {
    Transform* tr = &transform;
    TweenHandle h =
        To([tr] { return tr->rotation(); }, [tr](float r) { tr->SetRotation(r); }, degrees, duration);
    if (Tween* t = Find(h)) TargetTransform(transform, t->owner, t->hasOwner);
    return h;
}

// ---- manager: running tweens ----------------------------------------------------------------

template <class F>
bool TweenManager::Guard(std::uint32_t slot, F&& code) {
    Tween& t = *tweens_[slot];
    // Remembered because the code may end its own tween, after which the slot no longer stands for
    // it.
    const std::uint32_t generation = t.generation;
    ++t.busy;
    bool ok = true;
    try {
        code();
    } catch (...) {
        ok = false;
        std::string what = "an exception that is not a std::exception";
        try {
            // Rethrows the current exception inside the handler, just to reach its message through
            // the typed catch.
            throw;
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        Log::Error("a tween's callback threw: {}; the tween is killed", what);
    }
    --t.busy;
    if (!ok && t.live && t.generation == generation) End(slot);
    // Only the outermost call brings busy back to 0, so a tween ended inside nested calls is freed
    // once, here.
    if (t.busy == 0 && t.freePending) Free(slot);
    return ok && t.live && t.generation == generation;
}

bool TweenManager::TargetsAlive(const Tween& t) const {
    // An object that was not set does not count as dead; one that was set and is gone stops the
    // tween.
    return (!t.hasOwner || t.owner.Get()) && (!t.hasTarget || t.target.Get());
}

bool TweenManager::Begin(std::uint32_t slot) {
    Tween& t = *tweens_[slot];
    // Set before the getter runs, so that a completing Kill made from inside the getter does not
    // begin the tween a second time.
    t.started = true;
    return Guard(slot, [&t] {
        switch (t.kind) {
            case Tween::Kind::Float:
                if (!t.fromKnown) t.fromFloat = t.getFloat();
                break;
            case Tween::Kind::Vector:
                t.fromVector = t.getVector();
                break;
            case Tween::Kind::Path:
                t.fromVector = t.getVector();
                // The curve starts where the object is now: at (0,0) with points (4,0) and (4,4)
                // it runs through three points. With no points given, the start is also the end.
                t.waypoints.insert(t.waypoints.begin(), t.fromVector);
                t.path.SetPoints(t.waypoints, t.pathType, t.pathSamples);
                t.toVector = t.waypoints.back();
                break;
        }
    });
}

bool TweenManager::Apply(std::uint32_t slot, float progress) {
    Tween& t = *tweens_[slot];
    // The setter may kill the tween, in which case Guard returns false and Advance or Kill goes no
    // further.
    return Guard(slot, [&t, progress] {
        switch (t.kind) {
            case Tween::Kind::Float:
                t.setFloat(Between(t.fromFloat, t.toFloat, progress));
                break;
            case Tween::Kind::Vector:
                t.setVector(Between(t.fromVector, t.toVector, progress));
                break;
            case Tween::Kind::Path:
                // Overshooting eases hold at the ends of the path.
                t.setVector(progress >= 1.0f ? t.toVector : t.path.EvaluateByLength(progress));
                break;
        }
    });
}

void TweenManager::Tick() {
    // Only tweens made before this Tick; those made by its callbacks start on the next.
    const std::size_t count = order_.size();
    // Goes by index and copies each entry, because callbacks can append to order_ and move its
    // storage.
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = order_[i];
        const Tween& t = *tweens_[e.slot];
        if (t.live && t.generation == e.generation) Advance(e.slot);
    }
    std::size_t kept = 0;
    // Closes the gaps in place and keeps the order: of five entries with the second and fourth
    // ended, the others move to 0, 1 and 2. Entries added by callbacks during the loop above are
    // past count but are kept here too.
    for (const Entry& e : order_) {
        const Tween& t = *tweens_[e.slot];
        if (t.live && t.generation == e.generation) order_[kept++] = e;
    }
    order_.resize(kept);
}

void TweenManager::Advance(std::uint32_t slot) {
    Tween& t = *tweens_[slot];  // stable: slots are never moved
    const std::uint32_t generation = t.generation;
    auto alive = [&t, generation] { return t.live && t.generation == generation; };
    // Comes before the target test, so a paused tween is not looked at until it plays again.
    if (t.paused) return;
    if (!TargetsAlive(t)) {
        End(slot);  // its target is gone: no value, no callbacks
        return;
    }

    double dt = t.update == UpdateType::Real ? Time::unscaledDeltaTime : Time::deltaTime;
    if (t.delay > 0.0) {
        t.delay -= dt;
        if (t.delay > kTimeSlack) return;
        // With 0.010 s of delay left and a frame of 0.016 s, the delay becomes -0.006 and the
        // tween gets 0.006 s. The max covers a delay that ended within the slack but is still
        // slightly above 0.
        dt = std::max(0.0, -t.delay);  // what is left of the frame goes to the tween
        t.delay = 0.0;
    }
    if (!t.started && !Begin(slot)) return;

    bool finished;
    float linear;
    if (t.duration <= 0.0f) {
        finished = t.plays >= 0;
        // Jumps straight to the last play, so a yoyo with an even count lands on its start value.
        // An endless tween of zero length does not finish and writes its end value each frame.
        if (finished) t.play = t.plays - 1;
        linear = 1.0f;
    } else {
        t.elapsed += dt;
        const double duration = t.duration;
        if (t.elapsed + kTimeSlack >= duration) {
            // Whole plays passed this frame (a long frame, or a short tween).
            auto wraps = static_cast<long long>((t.elapsed + kTimeSlack) / duration);
            // Stops at the last play and leaves the surplus in elapsed, which is how the end is
            // noticed below. With duration 0.5, 3 plays and 1.7 s elapsed, 3 wraps are cut to 2:
            // play is 2, elapsed is 0.7 and the tween is finished.
            if (t.plays >= 0) wraps = std::min(wraps, t.plays - 1 - t.play);
            t.play += wraps;
            t.elapsed -= static_cast<double>(wraps) * duration;
        }
        finished = t.plays >= 0 && t.play == t.plays - 1 && t.elapsed + kTimeSlack >= duration;
        // The clamp is needed because a wrap made within the slack can leave elapsed just below 0.
        // After an earlier play ends, the value continues from inside the next play, so a Restart
        // loop may not show its exact end value between plays.
        linear = finished ? 1.0f : static_cast<float>(std::clamp(t.elapsed / duration, 0.0, 1.0));
    }
    // The progress is mirrored before the ease, so the way back retraces the same curve instead of
    // easing afresh.
    const bool backward = t.loopType == LoopType::Yoyo && (t.play % 2) == 1;
    if (!Apply(slot, Evaluate(t.ease, backward ? 1.0f - linear : linear))) return;

    if (t.onUpdate) {
        // Run from a local, so the callback may replace itself or kill its tween.
        std::function<void()> callback = std::move(t.onUpdate);
        const bool ok = Guard(slot, callback);
        // Put back only if the tween is still live and the callback has not set a new one;
        // otherwise old code would overwrite the replacement or land in a slot that has moved on.
        if (alive() && !t.onUpdate) t.onUpdate = std::move(callback);
        if (!ok) return;
    }
    if (finished && alive()) {
        // Taken out before End, because End may free the slot and Free empties its functions.
        std::function<void()> callback = std::move(t.onComplete);
        End(slot);
        if (callback) Guard(slot, callback);
    }
}

void TweenManager::Kill(std::uint32_t slot, bool complete) {
    Tween& t = *tweens_[slot];
    if (!t.live) return;
    const std::uint32_t generation = t.generation;
    // With the target gone there is nothing to write to, so even a completing kill just ends the
    // tween.
    if (complete && TargetsAlive(t)) {
        // A tween still in its delay must begin first: a yoyo may have to land on the start value,
        // and a path needs its end point.
        if (!t.started && !Begin(slot)) return;
        if (t.generation != generation || !t.live) return;  // Begin's getter killed it
        // The end of the last play: the start value for a yoyo with an even number of plays.
        const bool endsAtStart = t.loopType == LoopType::Yoyo && t.plays > 0 && t.plays % 2 == 0;
        // A yoyo of 2 plays lands on its start value, one of 3 on its end value; an endless one
        // has plays = -1 and goes to the end value. The update callback is not run on this route.
        const float last = Evaluate(t.ease, endsAtStart ? 0.0f : 1.0f);
        if (!Apply(slot, last)) return;
        std::function<void()> callback = std::move(t.onComplete);
        End(slot);
        if (callback) Guard(slot, callback);
        return;
    }
    End(slot);
}

void TweenManager::End(std::uint32_t slot) {
    Tween& t = *tweens_[slot];
    if (!t.live) return;
    t.live = false;
    // Bumped before Free, so handles and entries for this tween are already stale when the slot
    // can be taken again.
    if (++t.generation == 0) t.generation = 1;  // 0 never names a live tween
    --active_;
    if (t.busy > 0)
        t.freePending = true;
    else
        Free(slot);
}

void TweenManager::Free(std::uint32_t slot) {
    Tween& t = *tweens_[slot];
    t.freePending = false;
    // Move the game code out before the slot can be reused; destructors of captured state
    // run at the end of this scope and may make or kill tweens.
    auto getFloat = std::move(t.getFloat);
    auto setFloat = std::move(t.setFloat);
    auto getVector = std::move(t.getVector);
    auto setVector = std::move(t.setVector);
    auto onUpdate = std::move(t.onUpdate);
    auto onComplete = std::move(t.onComplete);
    // A moved-from std::function has an unspecified state, so each is cleared by hand; Advance
    // tests onUpdate, and Acquire relies on the functions being empty.
    t.getFloat = nullptr;
    t.setFloat = nullptr;
    t.getVector = nullptr;
    t.setVector = nullptr;
    t.onUpdate = nullptr;
    t.onComplete = nullptr;
    // The slot joins the list before the locals above are destroyed, so a tween made by one of
    // those destructors may already take it.
    freeSlots_.push_back(slot);
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // Fixed before the loop, so tweens that completion callbacks make for the same target survive.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = order_[i];
        const Tween& t = *tweens_[e.slot];
        if (!t.live || t.generation != e.generation) continue;
        const bool aims =
            (t.hasOwner && t.owner.Get() == target) || (t.hasTarget && t.target.Get() == target);
        if (!aims) continue;
        Kill(e.slot, complete);
        // Counts the kills made here; a tween that an earlier callback ended is skipped and not
        // counted.
        ++killed;
    }
    return killed;
}

// Ends the tweens without final values or completion callbacks. Their entries stay in order_ until
// the next Tick drops them.
void TweenManager::KillAll() {
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = order_[i];
        const Tween& t = *tweens_[e.slot];
        if (t.live && t.generation == e.generation) End(e.slot);
    }
}

}  // namespace engine
