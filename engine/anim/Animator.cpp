/*
 * Plays named clips as a small state machine and fires timed callbacks as they run. Set-up fills
 * clips, parameters and transitions, resolving names to indexes so that playback needs no string
 * lookups. Each Update hands its time to Advance, which cuts it into segments ending at a clip's
 * end, at an exit time or when the time runs out, fires the events inside each segment and tests
 * the transitions between segments. Clips start through Enter, which raises playGeneration_; that
 * is how the event and advance loops notice that a callback has switched clips under them. Clips
 * must be added before transitions that name them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace engine {

namespace {
constexpr float kExitEpsilon = 1e-5f;       // in passes: an exit time counts as reached this close
constexpr int kMaxTransitionsPerStep = 16;  // a graph that loops on itself stops here
constexpr int kMaxSegmentsPerStep = 10000;  // a tiny looping clip under a huge step stops here
}  // namespace

// ---- AnimationClip ----

AnimationClip::AnimationClip(std::string name, float length, float frameRate, bool loop)
    : name_(std::move(name)), length_(length), frameRate_(frameRate), loop_(loop) {}

// Rounds to the nearest whole frame: 0.5 s at 12 frames per second gives 6. The floor of 1 keeps
// the range 0..frameCount()-1 valid in currentFrame even for a clip shorter than half a frame.
int AnimationClip::frameCount() const {
    return std::max(1, static_cast<int>(std::lround(length_ * frameRate_)));
}

void AnimationClip::AddEvent(float time, std::function<void()> callback) {
    if (!callback) {
        Log::Warn("animation clip \"{}\": an event without a callback was ignored", name_);
        return;
    }
    // A time that is not finite goes to 0, since clamping a NaN would leave it NaN and break the
    // sorted order below.
    if (!std::isfinite(time) || time < 0.0f || time > length_) {
        float clamped = std::isfinite(time) ? std::clamp(time, 0.0f, length_) : 0.0f;
        Log::Warn("animation clip \"{}\": event time {} lies outside 0..{}; moved to {}", name_, time,
                  length_, clamped);
        time = clamped;
    }
    // Keeps events_ sorted by time. upper_bound puts a new event after those with an equal time,
    // so events at the same moment fire in the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, AnimationEvent{time, std::move(callback)});
}

// Frame 6 at 12 frames per second becomes 0.5 s. Frames before the start or past the end are moved
// into range, with a warning, by AddEvent.
void AnimationClip::AddEventAtFrame(int frame, std::function<void()> callback) {
    AddEvent(static_cast<float>(frame) / frameRate_, std::move(callback));
}

// ---- set-up ----

AnimationClip& Animator::AddClip(const std::string& name, float length, float frameRate, bool loop) {
    if (name.empty()) throw std::invalid_argument("animator: a clip needs a name");
    // Written as a negated comparison so that NaN fails too. Length and frame rate are divisors
    // later on, so neither may be zero.
    if (!(length > 0.0f) || !std::isfinite(length))
        throw std::invalid_argument(
            fmt::format("animator: clip \"{}\" needs a length above 0 (got {})", name, length));
    if (!(frameRate > 0.0f) || !std::isfinite(frameRate))
        throw std::invalid_argument(
            fmt::format("animator: clip \"{}\" needs a frame rate above 0 (got {})", name, frameRate));
    // A known name is overwritten in place. Its index and address stay the same, so current_,
    // defaultClip_, resolved transitions and pointers handed out earlier still refer to it.
    if (int i = FindClipIndex(name); i >= 0) {
        // A copy, because the assignment below replaces the clip's event list.
        auto events = clips_[i]->events();
        *clips_[i] = AnimationClip(name, length, frameRate, loop);
        // Events past the new end are pulled back to it: with a new length of 0.5, an event at 0.8
        // moves to 0.5. Doing it here avoids AddEvent's warning.
        for (auto& e : events) clips_[i]->AddEvent(std::min(e.time, length), std::move(e.callback));
        if (current_ == i) time_ = std::min(time_, length);
        return *clips_[i];
    }
    // Each clip has its own allocation, so references returned earlier survive the growth of
    // clips_.
    clips_.push_back(std::make_unique<AnimationClip>(name, length, frameRate, loop));
    if (defaultClip_ < 0) defaultClip_ = 0;
    // Covers an animator enabled before it had a clip: OnEnable found nothing to start, so the
    // first clip starts here.
    if (current_ < 0 && isActiveAndEnabled()) Enter(defaultClip_, 0.0f);
    return *clips_.back();
}

AnimationClip* Animator::FindClip(const std::string& name) {
    int i = FindClipIndex(name);
    return i >= 0 ? clips_[i].get() : nullptr;
}

const AnimationClip* Animator::FindClip(const std::string& name) const {
    int i = FindClipIndex(name);
    return i >= 0 ? clips_[i].get() : nullptr;
}

int Animator::FindClipIndex(const std::string& name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i]->name() == name) return static_cast<int>(i);
    return -1;
}

// Once time has been advanced since the last Rebind, this leaves the current clip playing and the
// new default takes effect at the next Rebind.
void Animator::SetDefaultClip(const std::string& name) {
    int i = FindClipIndex(name);
    if (i < 0) throw std::invalid_argument(fmt::format("animator: no clip \"{}\" to make the default", name));
    defaultClip_ = i;
    // Nothing has played yet: start in the new default right away.
    if (!advancedSinceRebind_ && isActiveAndEnabled()) Enter(defaultClip_, 0.0f);
}

void Animator::AddBool(const std::string& name, bool defaultValue) {
    if (Parameter* p = FindParameter(name)) {
        if (p->isTrigger)
            throw std::invalid_argument(
                fmt::format("animator: \"{}\" is a trigger already, not a bool", name));
        // Changes the default alone; the live value stays as it is until Rebind copies the default
        // over it.
        p->defaultValue = defaultValue;
        return;
    }
    parameters_.push_back(Parameter{name, false, defaultValue, defaultValue});
}

// Adding the same trigger again does nothing, not even clearing it, which lets AddTransition call
// this for each trigger condition.
void Animator::AddTrigger(const std::string& name) {
    if (Parameter* p = FindParameter(name)) {
        if (!p->isTrigger)
            throw std::invalid_argument(
                fmt::format("animator: \"{}\" is a bool already, not a trigger", name));
        return;
    }
    parameters_.push_back(Parameter{name, true, false, false});
}

void Animator::AddTransition(AnimatorTransition t) {
    if (!t.from.empty() && FindClipIndex(t.from) < 0)
        throw std::invalid_argument(fmt::format("animator: transition from unknown clip \"{}\"", t.from));
    if (FindClipIndex(t.to) < 0)
        throw std::invalid_argument(fmt::format("animator: transition to unknown clip \"{}\"", t.to));
    if (t.hasExitTime && (!std::isfinite(t.exitTime) || t.exitTime < 0.0f))
        throw std::invalid_argument(
            fmt::format("animator: transition to \"{}\" has a bad exit time {}", t.to, t.exitTime));
    // Declares parameters the conditions mention but nobody has added, bools starting as false. A
    // condition that waits for false on such a new bool therefore holds at once. After this loop
    // each FindParameter below finds its entry.
    for (const AnimatorCondition& c : t.conditions) {
        if (c.kind == AnimatorConditionKind::Trigger)
            AddTrigger(c.parameter);
        else if (!FindParameter(c.parameter))
            AddBool(c.parameter, false);
        else if (FindParameter(c.parameter)->isTrigger)
            throw std::invalid_argument(
                fmt::format("animator: \"{}\" is a trigger, not a bool", c.parameter));
    }
    // Parameters are stored as indexes, not pointers, because parameters_ may reallocate when more
    // are added. A from of -1 means the transition may start from any clip.
    ResolvedTransition r;
    r.from = t.from.empty() ? -1 : FindClipIndex(t.from);
    r.to = FindClipIndex(t.to);
    r.parameters.reserve(t.conditions.size());
    for (const AnimatorCondition& c : t.conditions)
        r.parameters.push_back(static_cast<int>(FindParameter(c.parameter) - parameters_.data()));
    // transitions_ and resolved_ are parallel: entry k of one belongs to entry k of the other, so
    // they must grow together and in the same order.
    transitions_.push_back(std::move(t));
    resolved_.push_back(std::move(r));
}

// Leaves the exit time itself at the struct's default; for another value, fill in an
// AnimatorTransition and call AddTransition.
void Animator::AddTriggerTransition(const std::string& from, const std::string& to,
                                    const std::string& trigger, bool hasExitTime) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions.push_back({AnimatorConditionKind::Trigger, trigger});
    t.hasExitTime = hasExitTime;
    AddTransition(std::move(t));
}

void Animator::AddBoolTransition(const std::string& from, const std::string& to, const std::string& flag,
                                 bool value, bool hasExitTime) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions.push_back(
        {value ? AnimatorConditionKind::BoolTrue : AnimatorConditionKind::BoolFalse, flag});
    t.hasExitTime = hasExitTime;
    AddTransition(std::move(t));
}

bool Animator::AddEvent(const std::string& clip, float time, std::function<void()> callback) {
    AnimationClip* c = FindClip(clip);
    if (!c) {
        Log::Warn("animator on \"{}\": no clip \"{}\" to add an event to", gameObject().name, clip);
        return false;
    }
    c->AddEvent(time, std::move(callback));
    return true;
}

bool Animator::AddEventAtFrame(const std::string& clip, int frame, std::function<void()> callback) {
    AnimationClip* c = FindClip(clip);
    if (!c) {
        Log::Warn("animator on \"{}\": no clip \"{}\" to add an event to", gameObject().name, clip);
        return false;
    }
    c->AddEventAtFrame(frame, std::move(callback));
    return true;
}

// ---- parameters ----

Animator::Parameter* Animator::FindParameter(const std::string& name) {
    for (Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(const std::string& name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// The key's prefix keeps a missing bool and a missing trigger of one name apart. SetBool and
// GetBool share a key, so whichever fails first logs and the other stays quiet.
void Animator::WarnOnce(const std::string& key, const std::string& text) const {
    if (warned_.insert(key).second) Log::Warn("animator on \"{}\": {}", gameObject().name, text);
}

void Animator::SetBool(const std::string& name, bool value) {
    Parameter* p = FindParameter(name);
    if (!p || p->isTrigger) {
        WarnOnce("bool:" + name, fmt::format("no bool \"{}\"; ignored", name));
        return;
    }
    p->value = value;
}

bool Animator::GetBool(const std::string& name) const {
    const Parameter* p = FindParameter(name);
    if (!p || p->isTrigger) {
        WarnOnce("bool:" + name, fmt::format("no bool \"{}\"; read as false", name));
        return false;
    }
    return p->value;
}

// The trigger stays set across updates until a transition uses it up, ResetTrigger clears it or
// Rebind runs.
void Animator::SetTrigger(const std::string& name) {
    Parameter* p = FindParameter(name);
    if (!p || !p->isTrigger) {
        WarnOnce("trigger:" + name, fmt::format("no trigger \"{}\"; ignored", name));
        return;
    }
    p->value = true;
}

void Animator::ResetTrigger(const std::string& name) {
    Parameter* p = FindParameter(name);
    if (!p || !p->isTrigger) {
        WarnOnce("trigger:" + name, fmt::format("no trigger \"{}\"; ignored", name));
        return;
    }
    p->value = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const Parameter* p = FindParameter(name);
    return p && p->isTrigger && p->value;
}

// ---- playback ----

void Animator::Play(const std::string& clip, float normalizedTime) {
    int i = FindClipIndex(clip);
    if (i < 0) {
        WarnOnce("clip:" + clip, fmt::format("no clip \"{}\" to play", clip));
        return;
    }
    float t = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f;
    Enter(i, t * clips_[i]->length());
}

// Clears triggers, returns bools to their defaults and restarts the default clip. Without any clip
// the animator goes idle with current_ at -1, which Advance and the state getters check for.
void Animator::Rebind() {
    for (Parameter& p : parameters_) p.value = p.isTrigger ? false : p.defaultValue;
    advancedSinceRebind_ = false;
    if (defaultClip_ >= 0)
        Enter(defaultClip_, 0.0f);
    else
        current_ = -1;
}

// The generation is needed as well as current_, because restarting the same clip leaves current_
// unchanged and a callback's restart would otherwise go unnoticed.
void Animator::Enter(int clipIndex, float startTime) {
    current_ = clipIndex;
    time_ = startTime;
    loops_ = 0;
    ++playGeneration_;
}

void Animator::OnEnable() {
    // With keepStateOnDisable the clip resumes where it stopped, unless nothing was playing yet.
    if (!keepStateOnDisable || current_ < 0) Rebind();
}

void Animator::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

// True when there are no conditions, which lets a transition depend on its exit time alone. A
// trigger condition wants true, just like BoolTrue.
bool Animator::ConditionsHold(std::size_t transition) const {
    const AnimatorTransition& t = transitions_[transition];
    const ResolvedTransition& r = resolved_[transition];
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        const Parameter& p = parameters_[static_cast<std::size_t>(r.parameters[i])];
        bool want = t.conditions[i].kind != AnimatorConditionKind::BoolFalse;
        if (p.value != want) return false;
    }
    return true;
}

// Time in passes since the clip was entered, so exit times above 1 can count loops: two full loops
// and 0.25 s into a 0.5 s clip give 2.5.
float Animator::UnwrappedTime() const {
    const AnimationClip& c = *clips_[current_];
    return static_cast<float>(loops_) + time_ / c.length();
}

bool Animator::TryTransition() {
    // The first pass looks at transitions from any clip, the second at those from the current one,
    // so the former win. Within a pass the one added first wins.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t k = 0; k < transitions_.size(); ++k) {
            const AnimatorTransition& t = transitions_[k];
            const ResolvedTransition& r = resolved_[k];
            const bool fromAny = r.from < 0;
            if ((pass == 0) != fromAny) continue;
            if (!fromAny && r.from != current_) continue;
            if (fromAny && !t.canTransitionToSelf && r.to == current_) continue;
            if (t.hasExitTime) {
                // A clip that does not loop never passes its end.
                float exit = clips_[current_]->loop() ? t.exitTime : std::min(t.exitTime, 1.0f);
                // The tolerance absorbs float rounding when a segment was cut to end exactly at
                // the exit time. An exit already passed still counts, so the transition can happen
                // later, once its conditions hold.
                if (UnwrappedTime() < exit - kExitEpsilon) continue;
            }
            if (!ConditionsHold(k)) continue;
            // Uses up the triggers of the chosen transition and no others, so one SetTrigger
            // causes one transition through it while other set triggers keep waiting.
            for (std::size_t i = 0; i < t.conditions.size(); ++i)
                if (t.conditions[i].kind == AnimatorConditionKind::Trigger)
                    parameters_[static_cast<std::size_t>(r.parameters[i])].value = false;
            Enter(r.to, 0.0f);
            return true;
        }
    }
    return false;
}

// Seconds of clip time until the nearest exit ahead whose conditions hold now, or -1 if there is
// none. In a 0.5 s clip at 0.25 s, an exit time of 0.75 gives (0.75 - 0.5) * 0.5 = 0.125.
float Animator::TimeToNextExit() const {
    const AnimationClip& clip = *clips_[current_];
    const float now = UnwrappedTime();
    float best = -1.0f;
    for (std::size_t k = 0; k < transitions_.size(); ++k) {
        const AnimatorTransition& t = transitions_[k];
        if (!t.hasExitTime || resolved_[k].from != current_) continue;
        // The same tolerance as in TryTransition: an exit that counts as reached there must not
        // come back here as a tiny extra step.
        if (t.exitTime - now <= kExitEpsilon) continue;
        if (!ConditionsHold(k)) continue;
        // A clip that does not loop never passes its end.
        float target = clip.loop() ? t.exitTime : std::min(t.exitTime, 1.0f);
        float dt = (target - now) * clip.length();
        if (dt <= 0.0f) continue;
        if (best < 0.0f || dt < best) best = dt;
    }
    return best;
}

void Animator::FireEvents(float from, float to, bool includeEnd) {
    const AnimationClip& clip = *clips_[current_];
    // Copy first: a callback may add events to this clip. The list is kept between calls so a
    // steady fight makes no new one, unless a callback fires this animator's events again.
    std::vector<std::function<void()>> nested;
    const bool outer = !firingEvents_;
    std::vector<std::function<void()>>& due = outer ? dueScratch_ : nested;
    due.clear();
    // The range includes its start but not its end, so an event on the border of two segments
    // fires once, in the later one. The end is included when the clip's end is reached, as no
    // later segment would cover it.
    for (const AnimationEvent& e : clip.events())
        if (e.time >= from && (e.time < to || (includeEnd && e.time <= to))) due.push_back(e.callback);
    firingEvents_ = true;
    const unsigned generation = playGeneration_;
    for (auto& callback : due) {
        callback();
        // The remaining callbacks belong to the clip that was left, so they are dropped.
        if (playGeneration_ != generation) break;  // the callback switched clips
    }
    if (outer) {
        firingEvents_ = false;
        dueScratch_.clear();
    }
}

void Animator::Advance(float seconds) {
    if (current_ < 0 || !std::isfinite(seconds) || !std::isfinite(speed)) return;
    // A negative speed counts as 0; clips do not run backwards.
    float remaining = seconds * std::max(speed, 0.0f);
    // With no time to spend, transitions are not tested either, so a trigger set while time stands
    // still waits until it moves again.
    if (remaining <= 0.0f) return;
    advancedSinceRebind_ = true;

    int transitions = 0;
    int segments = 0;
    bool mayTransition = true;
    // Transitions are tested before the first segment and after each one, including when the time
    // has just run out. Without exits, a looping 0.5 s clip at 0.4 s given 0.25 s runs 0.1 s to
    // its end, wraps, then runs 0.15 s.
    while (true) {
        if (mayTransition && transitions < kMaxTransitionsPerStep && TryTransition()) {
            ++transitions;
            // Check again only after some time has been spent in the new clip, so two clips
            // whose conditions both hold do not swap back and forth within one instant.
            mayTransition = false;
            continue;
        }
        if (remaining <= 0.0f) break;

        const AnimationClip& clip = *clips_[current_];
        const float length = clip.length();
        const float toEnd = length - time_;
        const float toExit = TimeToNextExit();
        if (!clip.loop() && toEnd <= 0.0f && toExit < 0.0f) break;  // ended; nothing waits for it

        float step = std::min(remaining, toEnd);
        bool reachesEnd = remaining >= toEnd;
        // Stops at the exit so that the transition happens there and the time left over goes to
        // the next clip, rather than overshooting on a long frame.
        if (toExit >= 0.0f && toExit < step) {
            step = toExit;
            reachesEnd = false;
        }
        // A looping clip of 0.001 s under a step of 20 s would need 20000 segments; it stops after
        // 10000, about 10 s in.
        if (++segments > kMaxSegmentsPerStep) {
            WarnOnce("segments", fmt::format("clip \"{}\" ran {} pieces in one step; the rest was dropped",
                                             clip.name(), kMaxSegmentsPerStep));
            break;
        }
        const unsigned generation = playGeneration_;
        const float from = time_;
        // Uses the exact length at the end instead of a sum that might round just short of it, so
        // IsFinished can compare with it directly.
        const float to = reachesEnd ? length : time_ + step;
        // time_ moves on after the events, so a callback that asks for the time or frame sees the
        // segment's start.
        FireEvents(from, to, reachesEnd);
        // Enter has already set time_ for the new clip, and writing to it below would overwrite
        // that. The rest of this step is dropped; the new clip advances from the next call.
        if (playGeneration_ != generation) return;  // an event played another clip
        remaining -= step;
        time_ = to;
        // Trading a full pass for one more loop keeps UnwrappedTime continuous across the wrap. A
        // clip that does not loop stays at its length.
        if (reachesEnd && clip.loop()) {
            time_ = 0.0f;
            ++loops_;
        }
        mayTransition = true;
    }
}

// ---- state ----

const std::string& Animator::currentClipName() const {
    // Static so that the returned reference stays valid when nothing is playing.
    static const std::string none;
    return current_ >= 0 ? clips_[current_]->name() : none;
}

const AnimationClip* Animator::currentClip() const {
    return current_ >= 0 ? clips_[current_].get() : nullptr;
}

// Position within the current pass; completed loops are not counted.
float Animator::normalizedTime() const {
    if (current_ < 0) return 0.0f;
    return std::clamp(time_ / clips_[current_]->length(), 0.0f, 1.0f);
}

int Animator::currentFrame() const {
    if (current_ < 0) return 0;
    const AnimationClip& c = *clips_[current_];
    // Truncates, so a frame lasts until the next one begins: 0.24 s at 12 frames per second is
    // frame 2. At the very end of a 0.5 s clip the product is 6, which the clamp brings back to
    // the last frame, 5.
    return std::clamp(static_cast<int>(time_ * c.frameRate()), 0, c.frameCount() - 1);
}

// False for a looping clip and when nothing is playing.
bool Animator::IsFinished() const {
    return current_ >= 0 && !clips_[current_]->loop() && time_ >= clips_[current_]->length();
}

}  // namespace engine
