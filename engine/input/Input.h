#pragma once
// Input: the world's touch facility and its command keys. The world owns one `Input`; the SDL
// backend (or a test) feeds it raw pointer and action events at any time between frames, and the
// world calls `Dispatch()` once per frame (stage 3 of `World::Step`), which turns what was fed
// into fingers and fires the events below. Handlers run on the main thread inside `Dispatch()`.
//
// Fingers. The mouse (left button) is one finger, each touch another; a finger lives from its
// down to its up. Per finger and per frame the events come in this order:
//   onFingerDown    the frame it goes down (once), after `startedOverGui` was asked;
//   onFingerUpdate  every frame while it is down, the frame it went down included (then its
//                   delta is zero) and the frame it goes up (with its last position);
//   onFingerTap     the frame it goes up, before onFingerUp, when the touch was a tap;
//   onFingerUp      the frame it goes up (once); the finger is gone afterwards.
// A finger that goes down and up between two frames still gets all of them in one frame. A tap
// is an up within `kTapMaxSeconds` of real time since the down that never strayed further than
// `kTapMaxPixels` (times `Screen::pixelRatio`) from where it started. Finger times are real
// time: a paused game still gets its fingers.
//
// Actions. Keyboard and game controller map onto `InputAction`s; `onActionPressed` fires once per
// press (device repeats are not fed), `onActionReleased` once per release, `IsHeld` says whether
// any device holds it now. Two devices holding the same action count as one hold.
//
// Nothing here may be fed or dispatched from inside an input handler except the Feed calls,
// which are queued for the next frame.

#include <functional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/input/ControlBindings.h"
#include "engine/input/InputAction.h"

namespace engine {

class World;

struct Finger {
    int index = 0;  // stable while down; the mouse is finger 0, touches by SDL finger id
    bool isMouse = false;
    Vec2 screenPosition;      // window pixels (as Screen::width x height), origin top-left
    Vec2 lastScreenPosition;  // at the previous update event
    Vec2 startScreenPosition;
    bool startedOverGui = false;  // asked once, at finger down, through Input::isOverGui
    double startTime = 0;         // Time::unscaledTime at finger down
    float age = 0;                // real seconds since down
    bool tap = false;             // on the up event: short and nearly still
    Vec2 worldPosition;           // screenPosition through Input::ScreenToWorld, at this event
    Vec2 lastWorldPosition;       // lastScreenPosition through Input::ScreenToWorld, at this event
    float maxDistance = 0;        // furthest it got from its start, in window pixels
    Vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
    Vec2 WorldDelta() const { return worldPosition - lastWorldPosition; }
};

class Input {
public:
    static constexpr float kTapMaxSeconds = 0.3f;
    static constexpr float kTapMaxPixels = 12.0f;  // at Screen::pixelRatio 1

    explicit Input(World& world);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Dispatched by World::Step (stage 3), in the order documented above.
    Event<const Finger&> onFingerDown, onFingerUpdate, onFingerTap, onFingerUp;
    Event<InputAction> onActionPressed, onActionReleased;  // keyboard and game controller
    // Each key or pad button press as it reached the game, before its actions (the settings
    // panel listens while it waits for the key to give an action); `code` is a Key or PadButton.
    Event<InputSource, int> onControlPressed;
    bool IsHeld(InputAction a) const;

    // Feeding: the SDL backend and tests queue raw events; Dispatch() turns them into fingers.
    // A down for an id already down is taken as a move; a move or up for an unknown id is dropped.
    void FeedPointerDown(int id, Vec2 screen, bool isMouse);
    void FeedPointerMove(int id, Vec2 screen);
    void FeedPointerUp(int id, Vec2 screen);
    void FeedAction(InputAction a, bool pressed);
    // The same, saying which device; presses and releases are counted per source.
    void FeedAction(InputAction a, bool pressed, InputSource source);
    // A key (its usage code) or pad button went down or up, whatever it is bound to; fed by the
    // backend before the actions it raises. Only presses reach onControlPressed.
    void FeedControl(InputSource source, int code, bool pressed);
    // A whole press of one key or pad button (down and up, fed now, dispatched next frame) as
    // the backend would feed it: the control, then every action the bindings give it.
    void FeedPress(InputSource source, int code);
    // Lifts every finger (never as a tap) and releases every action, as when the window loses
    // focus; queued like the rest.
    void CancelAll();

    // Hooks set by others: the UI event system answers "is this point over a UI element that
    // blocks input", the main camera maps window pixels to world units.
    std::function<bool(Vec2 screen)> isOverGui;
    std::function<Vec2(Vec2 screen)> screenToWorld;

    // The keys and buttons the backend turns into actions; the settings put the player's here.
    ControlBindings bindings = ControlBindings::Defaults();
    // While set (the settings panel waits for a new key), the backend feeds controls only, so
    // the key chosen does not also act.
    bool capturingControl = false;
    Vec2 ScreenToWorld(Vec2 screen) const;  // identity when no hook is set

    // Fingers down now (after the last dispatch), in the order they went down.
    const std::vector<Finger>& fingers() const;

    void Dispatch();  // called by the world; do not call from game code

    // One fed event as it waits for the next dispatch: what a recording of a session keeps.
    enum class RawKind { Down, Move, Up, Action, Cancel, Control };
    struct Raw {
        RawKind kind = RawKind::Down;
        int id = 0;
        Vec2 screen;
        bool isMouse = false;
        InputAction action = InputAction::MoveLeft;
        bool pressed = false;
        InputSource source = InputSource::Keyboard;
        int code = 0;  // Control: the key or button
    };
    // Queues an event as it was recorded (replays); the same as the Feed call that made it.
    void Feed(const Raw& raw);
    // Sees every event as it is fed, before it is queued (recording); unset: nothing.
    std::function<void(const Raw&)> onFeed;

private:
    Finger* FindFinger(int id);
    void Move(Finger& f, Vec2 screen);
    void FireUpdate(Finger& f);
    // Fires the last update, the tap (never for a cancelled finger) and the up; removes it.
    void Release(std::size_t fingerIndex, Vec2 screen, bool cancelled);
    void ApplyAction(InputAction a, bool pressed, InputSource source);

    std::vector<Raw> queue_;
    std::vector<Raw> working_;
    std::vector<Finger> fingers_;
    std::vector<bool> updatedThisFrame_;  // parallel to fingers_
    bool held_[kInputActionCount][kInputSourceCount] = {};
    bool dispatching_ = false;
};

}  // namespace engine
