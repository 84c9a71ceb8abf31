#pragma once
// Animator: plays one named clip at a time on its object and moves between clips through a
// small state graph. It draws nothing; the procedural art reads `currentClipName()` and
// `normalizedTime()` (or `currentFrame()`) to pose a unit. A scene builder sets up the clips and
// transitions once; game code then only sets parameters (`SetBool`, `SetTrigger`), adds events
// to clips by name ("Attack" hits at a frame) and reads the state.
//
// Timing. Clips advance in Update by game time (`Time::deltaTime`, so a paused game freezes
// them) times `speed`, or by real time when `useUnscaledTime` is set. A frame's step is spent
// piece by piece: transitions are checked, the clip runs up to its end or to the next exit time,
// and what is left goes on in the clip the graph moved to; so a large step plays out the same
// as many small ones. Events fire exactly once per pass through their time: an event at 0 when
// a pass starts, an event at the clip's length when a pass reaches the end; a looping clip
// stepped over three loops fires each of its events three times, in time order.
//
// Graph. A transition goes from one clip, or from any clip (`from` empty), to a clip when all
// its conditions hold; with `hasExitTime` it also waits until the clip has played `exitTime` of
// its length (1 = the end of the first pass; a value past 1 counts loops). Transitions from any
// clip are checked first, then those from the current clip, each in the order added; one fires
// per check. A trigger stays set until a transition that names it fires or `ResetTrigger`.
// When the component becomes active and enabled again (a pooled unit taken back out) the
// animator starts over: default clip, time 0, parameters back to their defaults, triggers
// cleared; clips, events and transitions stay.
//
// Callbacks run inside Update on the main thread. A callback may set parameters (they are seen
// by the next check of the same step) or call `Play` (the rest of the step is then dropped).

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A callback at a time of a clip (seconds from the clip's start).
struct AnimationEvent {
    float time = 0.0f;
    std::function<void()> callback;
};

// A named clip: its length, frame rate, loop flag and events. Owned by its animator.
class AnimationClip {
public:
    AnimationClip(std::string name, float length, float frameRate, bool loop);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    float frameRate() const { return frameRate_; }
    bool loop() const { return loop_; }
    // Number of whole frames, at least 1.
    int frameCount() const;
    // Adds a callback at `time` seconds; a time outside the clip is clamped to it with a warning.
    void AddEvent(float time, std::function<void()> callback);
    // The same at a frame number (time = frame / frame rate), the way the units' hits are set.
    void AddEventAtFrame(int frame, std::function<void()> callback);
    void ClearEvents() { events_.clear(); }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    float length_;
    float frameRate_;
    bool loop_;
    std::vector<AnimationEvent> events_;  // kept sorted by time, ties in insertion order
};

enum class AnimatorConditionKind { Trigger, BoolTrue, BoolFalse };

struct AnimatorCondition {
    AnimatorConditionKind kind = AnimatorConditionKind::Trigger;
    std::string parameter;
};

struct AnimatorTransition {
    std::string from;  // empty: from any clip
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;             // in passes of the source clip
    bool canTransitionToSelf = false;  // for transitions from any clip
};

class Animator : public Component {
public:
    float speed = 1.0f;
    bool useUnscaledTime = false;
    bool keepStateOnDisable = false;  // skip the start-over on re-enable

    // Set-up. Adding a clip whose name exists replaces its settings but keeps its events.
    // Throws std::invalid_argument for an empty name, a length <= 0 or a frame rate <= 0.
    AnimationClip& AddClip(const std::string& name, float length, float frameRate = 12.0f, bool loop = true);
    AnimationClip* FindClip(const std::string& name);
    const AnimationClip* FindClip(const std::string& name) const;
    // The clip played first and after a start-over; the first clip added until set.
    void SetDefaultClip(const std::string& name);
    void AddBool(const std::string& name, bool defaultValue = false);
    void AddTrigger(const std::string& name);
    // Adds a transition; parameters named in its conditions are declared if new. Throws
    // std::invalid_argument if a clip it names does not exist.
    void AddTransition(AnimatorTransition transition);
    // Shorthands for the common shapes.
    void AddTriggerTransition(const std::string& from, const std::string& to, const std::string& trigger,
                              bool hasExitTime = false);
    void AddBoolTransition(const std::string& from, const std::string& to, const std::string& flag,
                           bool value, bool hasExitTime = false);
    // Adds a callback to the named clip; false (with a warning) if the animator has no such clip.
    bool AddEvent(const std::string& clip, float time, std::function<void()> callback);
    bool AddEventAtFrame(const std::string& clip, int frame, std::function<void()> callback);

    // Parameters. Unknown names, or a bool used as a trigger, log a warning once and are ignored.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // Jumps to a clip at a normalised time of its first pass; no events fire for the skipped part.
    void Play(const std::string& clip, float normalizedTime = 0.0f);
    // Back to the default clip and parameter defaults (what re-enabling does).
    void Rebind();
    // Advances by `seconds` of clip time (before `speed`), as Update does with the frame's time.
    void Advance(float seconds);

    // State, for the art and for game rules.
    const std::string& currentClipName() const;
    const AnimationClip* currentClip() const;
    // Position in the current pass, 0..1 (1 only when a clip that does not loop has ended).
    float normalizedTime() const;
    // Seconds into the current pass.
    float clipTime() const { return time_; }
    // Completed passes of the current clip since it was entered.
    int loopCount() const { return loops_; }
    // Frame of the current pass, 0 .. frameCount - 1.
    int currentFrame() const;
    // True when the current clip does not loop and has reached its end.
    bool IsFinished() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Parameter {
        std::string name;
        bool isTrigger = false;
        bool value = false;
        bool defaultValue = false;
    };

    Parameter* FindParameter(const std::string& name);
    const Parameter* FindParameter(const std::string& name) const;
    void WarnOnce(const std::string& key, const std::string& text) const;
    int FindClipIndex(const std::string& name) const;
    void Enter(int clipIndex, float startTime);
    // Fires the first transition that holds now; true if one fired.
    bool TryTransition();
    bool ConditionsHold(std::size_t transition) const;
    // Seconds of clip time until the next exit time of a transition from the current clip whose
    // conditions hold, or a negative value when there is none ahead.
    float TimeToNextExit() const;
    // Passes played of the current clip, with the fraction of the current one.
    float UnwrappedTime() const;
    // Fires events with times in [from, to) of the current clip (to inclusive at the end).
    void FireEvents(float from, float to, bool includeEnd);
    std::vector<std::function<void()>> dueScratch_;  // the events being fired, reused
    bool firingEvents_ = false;

    std::vector<std::unique_ptr<AnimationClip>> clips_;  // stable addresses for AddClip's reference
    std::vector<AnimatorTransition> transitions_;
    // Each transition's clips and condition parameters as indices, found once when it is added
    // (clips and parameters are never removed, so they stay valid); parallel to transitions_.
    struct ResolvedTransition {
        int from = -1;  // -1: from any clip
        int to = -1;
        std::vector<int> parameters;  // one per condition
    };
    std::vector<ResolvedTransition> resolved_;
    std::vector<Parameter> parameters_;
    int defaultClip_ = -1;
    int current_ = -1;
    float time_ = 0.0f;
    int loops_ = 0;
    unsigned playGeneration_ = 0;  // bumped by every clip change, to notice changes in callbacks
    bool advancedSinceRebind_ = false;
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
