/*
 * Collects raw pointer, action and control events in a queue and turns them into finger and action
 * callbacks when Dispatch runs. The Feed functions only append, so held actions and fingers change
 * during Dispatch alone, in the order the events were fed. Each entry of fingers_ has a flag at
 * the same index in updatedThisFrame_, and both must grow and shrink together. Held state is kept
 * per action and per source, so two devices can hold one action independently.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/base/Time.h"

namespace engine {

namespace {
bool ValidAction(InputAction a) {
    int i = static_cast<int>(a);
    return i >= 0 && i < kInputActionCount;
}
bool ValidSource(InputSource s) {
    int i = static_cast<int>(s);
    return i >= 0 && i < kInputSourceCount;
}
// Indexed by InputAction value, so a new or moved action must change place here as well.
constexpr const char* kActionNames[kInputActionCount] = {
    "MoveLeft", "MoveRight", "Rotate", "Drop",  "Pause", "Confirm", "Back", "Fullscreen",
    "Up",       "Down",      "Left",   "Right", "Pick1", "Pick2",   "Pick3"};
}  // namespace

const char* InputActionName(InputAction a) {
    return ValidAction(a) ? kActionNames[static_cast<int>(a)] : "?";
}

Input::Input(World&) {}

// Either device is enough to hold an action. Exactly two source slots are read, so another
// InputSource would have to be added here.
bool Input::IsHeld(InputAction a) const {
    if (!ValidAction(a)) return false;
    const auto& h = held_[static_cast<int>(a)];
    return h[0] || h[1];
}

// onFeed sees the event at once, before Dispatch has acted on it.
void Input::Feed(const Raw& raw) {
    if (onFeed) onFeed(raw);
    queue_.push_back(raw);
}

void Input::FeedPointerDown(int id, Vec2 screen, bool isMouse) {
    Raw r;
    r.kind = RawKind::Down;
    r.id = id;
    r.screen = screen;
    r.isMouse = isMouse;
    Feed(r);
}

void Input::FeedPointerMove(int id, Vec2 screen) {
    Raw r;
    r.kind = RawKind::Move;
    r.id = id;
    r.screen = screen;
    Feed(r);
}

void Input::FeedPointerUp(int id, Vec2 screen) {
    Raw r;
    r.kind = RawKind::Up;
    r.id = id;
    r.screen = screen;
    Feed(r);
}

// Counts as the keyboard, so a release through this overload does not end a hold made by the
// controller.
void Input::FeedAction(InputAction a, bool pressed) { FeedAction(a, pressed, InputSource::Keyboard); }

void Input::FeedAction(InputAction a, bool pressed, InputSource source) {
    if (!ValidAction(a)) {
        Log::Warn("input: action {} is not a known action; ignored", static_cast<int>(a));
        return;
    }
    if (!ValidSource(source)) {
        Log::Warn("input: source {} is not a known device; ignored", static_cast<int>(source));
        return;
    }
    Raw r;
    r.kind = RawKind::Action;
    r.action = a;
    r.pressed = pressed;
    r.source = source;
    Feed(r);
}

void Input::FeedControl(InputSource source, int code, bool pressed) {
    if (!ValidSource(source)) return;
    Raw r;
    r.kind = RawKind::Control;
    r.source = source;
    r.code = code;
    r.pressed = pressed;
    Feed(r);
}

// Feeds a whole press and release. The actions are looked up once, before anything is fed, so the
// releases match the presses even if onFeed changes the bindings. With the default keys, Escape
// queues six events: control down, two actions pressed, the same two released, control up. While a
// control is being captured only the two control events are fed, so the captured key triggers
// nothing.
void Input::FeedPress(InputSource source, int code) {
    const std::vector<InputAction> actions =
        capturingControl ? std::vector<InputAction>{} : bindings.ActionsOf(source, code);
    FeedControl(source, code, true);
    for (InputAction a : actions) FeedAction(a, true, source);
    for (InputAction a : actions) FeedAction(a, false, source);
    FeedControl(source, code, false);
}

void Input::CancelAll() {
    Raw r;
    r.kind = RawKind::Cancel;
    Feed(r);
}

Vec2 Input::ScreenToWorld(Vec2 screen) const { return screenToWorld ? screenToWorld(screen) : screen; }

const std::vector<Finger>& Input::fingers() const { return fingers_; }

Finger* Input::FindFinger(int id) {
    for (Finger& f : fingers_)
        if (f.index == id) return &f;
    return nullptr;
}

void Input::Move(Finger& f, Vec2 screen) {
    f.screenPosition = screen;
    // Keeps the farthest distance from the start, so a finger that wanders off and returns does
    // not count as a tap.
    f.maxDistance = std::max(f.maxDistance, Vec2::Distance(screen, f.startScreenPosition));
}

// Several moves in one batch merge into one update: from 10 through 14 to 20, handlers see 10 as
// the last position and 20 as the current one. That is why lastScreenPosition advances only after
// the callback. The last world position is converted again with the current mapping, so both world
// positions share one view.
void Input::FireUpdate(Finger& f) {
    f.age = static_cast<float>(Time::unscaledTime - f.startTime);
    f.worldPosition = ScreenToWorld(f.screenPosition);
    f.lastWorldPosition = ScreenToWorld(f.lastScreenPosition);
    onFingerUpdate.Invoke(f);
    f.lastScreenPosition = f.screenPosition;
}

// Runs the final update first because it sets the age that the tap test needs; handlers then get
// the tap, if any, before the up. The reference into fingers_ holds throughout, since handlers can
// only queue events and a nested Dispatch is refused.
void Input::Release(std::size_t i, Vec2 screen, bool cancelled) {
    Finger& f = fingers_[i];
    Move(f, screen);
    FireUpdate(f);
    // The distance limit grows with the pixel ratio, doubling at 2. A negative ratio counts as 0,
    // so only a finger that never moved can then tap.
    f.tap = !cancelled && f.age <= kTapMaxSeconds &&
            f.maxDistance <= kTapMaxPixels * std::max(Screen::pixelRatio, 0.0f);
    if (f.tap) onFingerTap.Invoke(f);
    onFingerUp.Invoke(f);
    fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
    updatedThisFrame_.erase(updatedThisFrame_.begin() + static_cast<std::ptrdiff_t>(i));
}

void Input::ApplyAction(InputAction a, bool pressed, InputSource source) {
    // Queued actions were checked when fed; this guard keeps the held table in bounds whatever
    // reaches it.
    if (!ValidAction(a) || !ValidSource(source)) return;
    // Comparing before and after across both devices fires events only on real changes: pressing a
    // pad button while a key holds the same action is silent, and the release fires when the last
    // device lets go.
    const bool was = IsHeld(a);
    held_[static_cast<int>(a)][static_cast<int>(source)] = pressed;
    const bool now = IsHeld(a);
    if (!was && now) onActionPressed.Invoke(a);
    if (was && !now) onActionReleased.Invoke(a);
}

void Input::Dispatch() {
    if (dispatching_) {
        Log::Error("input: Dispatch called from inside an input handler; ignored");
        return;
    }
    dispatching_ = true;
    // Feeds made by handlers below land in queue_ and wait for the next frame.
    working_.clear();
    // Swapping also keeps the loop below valid, as handlers that feed events grow queue_ and not
    // the vector being walked.
    working_.swap(queue_);
    updatedThisFrame_.assign(fingers_.size(), false);

    for (const Raw& r : working_) {
        switch (r.kind) {
            case RawKind::Down: {
                if (Finger* f = FindFinger(r.id)) {  // a lost up: carry on with the same finger
                    Move(*f, r.screen);
                    break;
                }
                Finger f;
                f.index = r.id;
                f.isMouse = r.isMouse;
                f.screenPosition = f.lastScreenPosition = f.startScreenPosition = r.screen;
                f.startTime = Time::unscaledTime;
                f.startedOverGui = isOverGui ? isOverGui(r.screen) : false;
                f.worldPosition = f.lastWorldPosition = ScreenToWorld(r.screen);
                fingers_.push_back(f);
                // Starts as false so that a new finger also gets an update in this same Dispatch.
                updatedThisFrame_.push_back(false);
                onFingerDown.Invoke(fingers_.back());
                break;
            }
            case RawKind::Move:
                // Moves for an id that is not down are ignored, and the update callback waits for
                // the loop after the queue.
                if (Finger* f = FindFinger(r.id)) Move(*f, r.screen);
                break;
            case RawKind::Up:
                for (std::size_t i = 0; i < fingers_.size(); ++i)
                    if (fingers_[i].index == r.id) {
                        Release(i, r.screen, false);
                        break;
                    }
                break;
            case RawKind::Action:
                ApplyAction(r.action, r.pressed, r.source);
                break;
            case RawKind::Control:
                // Control releases raise no callback here; they are visible only to onFeed.
                if (r.pressed) onControlPressed.Invoke(r.source, r.code);
                break;
            // Releases from the back, each finger where it last was, so no tap fires but handlers
            // still get their up. Held actions are then cleared slot by slot, which gives one
            // release event even when both devices held the action.
            case RawKind::Cancel:
                while (!fingers_.empty()) Release(fingers_.size() - 1, fingers_.back().screenPosition, true);
                for (int a = 0; a < kInputActionCount; ++a)
                    for (int s = 0; s < kInputSourceCount; ++s)
                        if (held_[a][s])
                            ApplyAction(static_cast<InputAction>(a), false, static_cast<InputSource>(s));
                break;
        }
    }

    // Fingers released above are already gone from the list, so they do not get a second update.
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!updatedThisFrame_[i]) {
            updatedThisFrame_[i] = true;
            FireUpdate(fingers_[i]);
        }
    working_.clear();
    dispatching_ = false;
}

}  // namespace engine
