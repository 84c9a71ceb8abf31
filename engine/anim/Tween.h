#pragma once
// Tweens: values that glide from where they are to where they should be over a time, for
// every moving, growing, spinning, fading or filling thing that is not simulated. The world
// owns one `TweenManager` (`world().tweens()`) and ticks it once per frame, after the timed
// sequences and before LateUpdate.
//
//   world().tweens().DoMove(transform(), {3, -1}, 0.4f)
//       .SetEase(engine::Ease::InQuad)
//       .OnComplete([this] { CanRun(); });
//
// A tween reads its start value when it starts (after its delay), not when it is made, so a
// tween set up now follows whatever moved the value meanwhile; `DoFloat` starts from the value
// it is given. Defaults: ease OutQuad, no delay, one play, game time.
//
// Timing. A tween made before the Tick of a frame advances in that Tick by the frame's time
// (game time, or real time with UpdateType::Real, which runs while the game is paused); one
// made during the Tick (in a callback) first advances in the next. Each step applies the value,
// then calls OnUpdate; the last step lands exactly on the end value (for a yoyo with an even
// number of plays, on the start value) and then calls OnComplete, once.
//
// Lifetime. A tween ends when it completes, is killed, or when its target is freed: the
// Transform helpers target the transform's object, and `SetTarget` adds a target of choice;
// a freed target kills the tween without completing it and without calling back. Handles are
// checked and stay safe after the tween is gone. Callbacks, setters and getters run on the
// main thread inside the Tick and may create, kill or complete tweens (their own included) and
// destroy objects. An exception from one of them is logged and kills that tween.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/CatmullRom.h"
#include "engine/anim/Ease.h"
#include "engine/base/Math.h"

namespace engine {

class Object;
class Transform;
class TweenManager;
class World;

enum class LoopType { Restart, Yoyo };
enum class UpdateType { Game, Real };

// A copyable, checked reference to a tween with the fluent set-up calls. Every call is safe on
// an empty handle or one whose tween has ended: it does nothing (reads give false).
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    // Seconds to wait before starting; only before the tween has started.
    TweenHandle& SetDelay(float seconds);
    // `count` plays in all (1 = once, -1 = forever); a Yoyo play runs back after a forward one.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    TweenHandle& SetUpdate(UpdateType type);
    // The tween dies with `target` (null clears it). Keeps any target the helper set.
    TweenHandle& SetTarget(Object* target);
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& Pause();
    TweenHandle& Play();
    // Ends the tween. With `complete` it first jumps to the end value and calls OnComplete.
    void Kill(bool complete = false);

    bool IsActive() const;   // not yet completed or killed
    bool IsPlaying() const;  // active and not paused (a delay counts as playing)
    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenManager;
    TweenManager* Manager() const;
    std::uint32_t manager_ = 0;  // serial of the manager that made it; 0 = empty
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// Owns and advances the tweens of one world. Tweens advance in the order they were made.
class TweenManager {
public:
    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A value read through `getter` at the start and written through `setter` every step.
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
                   float duration);
    TweenHandle To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    // From a known value to another, handing each step's value to `onUpdate` (fades, fills,
    // scroll positions).
    TweenHandle DoFloat(float from, float to, float duration, std::function<void(float)> onUpdate);

    // Transform helpers; each targets the transform's object.
    TweenHandle DoMove(Transform& transform, Vec2 to, float duration);       // world position
    TweenHandle DoLocalMove(Transform& transform, Vec2 to, float duration);  // local position
    // Along a Catmull-Rom curve from the current world position through `points`, at constant
    // speed (an arc-length table of `samplesPerSegment` samples per segment).
    TweenHandle DoPath(Transform& transform, std::vector<Vec2> points, float duration,
                       int samplesPerSegment = 10, CatmullRomType type = CatmullRomType::Centripetal);
    TweenHandle DoScale(Transform& transform, Vec2 to, float duration);  // local scale
    TweenHandle DoScale(Transform& transform, float to, float duration);
    // World rotation in degrees, counter-clockwise; no wrapping, so 1800 spins five times.
    TweenHandle DoRotate(Transform& transform, float degrees, float duration);

    // Kills every tween that targets `target` (by SetTarget or a helper); returns how many.
    int KillTweensOf(const Object* target, bool complete = false);
    // Kills every tween without completing any.
    void KillAll();

    // Advances every tween by one frame; once per frame, by the world.
    void Tick();

    // Tweens made and not yet completed or killed.
    std::size_t ActiveCount() const { return active_; }

private:
    friend class TweenHandle;
    struct Tween;
    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    // A reset live slot for a new tween of `duration` seconds.
    std::uint32_t Acquire(float duration);
    TweenHandle MakeHandle(std::uint32_t slot) const;
    Tween* Find(const TweenHandle& handle) const;
    // One frame of the tween in `slot`.
    void Advance(std::uint32_t slot);
    // Reads the start value (and builds the path); false when that killed the tween.
    bool Begin(std::uint32_t slot);
    // Writes the value at eased progress `progress`; false when that killed the tween.
    bool Apply(std::uint32_t slot, float progress);
    // Runs game code for the tween in `slot`, logging and killing it on an exception.
    template <class F>
    bool Guard(std::uint32_t slot, F&& code);
    void Kill(std::uint32_t slot, bool complete);
    // Marks the tween ended; frees its slot now or, if its code is on the stack, once it returns.
    void End(std::uint32_t slot);
    void Free(std::uint32_t slot);
    bool TargetsAlive(const Tween& tween) const;

    std::uint32_t serial_;
    std::vector<std::unique_ptr<Tween>> tweens_;  // stable addresses: callbacks may add tweens
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Entry> order_;  // live tweens in creation order, plus stale entries until a Tick ends
    std::size_t active_ = 0;
};

}  // namespace engine
