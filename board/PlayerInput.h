#pragma once
// The player's hands on the board. One per stage scene, beside the board; it turns what the
// player does into the four piece commands and raises them as static events, which the board
// controller listens to while it is active:
//
//   fingers   (mouse drag and touch) a finger sliding sideways moves the piece one column for
//             every whole unit it travels, in the direction it moves now; a downward swipe of
//             1.5 units fast-drops it; a tap turns it. A touch that has moved the piece sideways
//             can no longer drop it, and one that has dropped it does nothing more until it
//             lifts. Fingers that went down over the user interface are ignored throughout.
//   keys      (keyboard and game controller actions) left and right move at once and, held,
//             repeat after a short delay; rotate turns, drop fast-drops, once per press. Keys
//             are ignored while the game is paused (time scale 0): the piece stays put under a
//             pause or power-up screen.
//
// Finger positions are world units (one unit per board cell): the input's screen-to-world hook
// when one is set, otherwise the main camera. Everything runs on the main thread: the finger
// and key handlers inside the world's input dispatch, the key repeat in Update.

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace rg {

class PlayerInput : public engine::Component {
public:
    static inline engine::Event<> onMoveLeft;
    static inline engine::Event<> onMoveRight;
    static inline engine::Event<> onDrop;
    static inline engine::Event<> onRotate;

    // A fast drop has been raised during the current touch.
    bool isDroping = false;
    // A sideways move has been raised during the current touch.
    bool isMovingHorizontal = false;
    // World position of the finger when the touch began or when it last raised a command.
    engine::Vec2 lastFingerWorldPos;

    // A finger must travel this far sideways (world units) for each move.
    static constexpr float kMoveDistance = 1.0f;
    // And this far down for a fast drop.
    static constexpr float kDropDistance = 1.5f;

    // Held left or right: the first repeat after this many real seconds, then one every
    // `keyRepeatInterval`.
    float keyRepeatDelay = 0.18f;
    float keyRepeatInterval = 0.06f;

    // The finger handlers, as the input calls them (public so that tools can drive them).
    void OnFingerDown(const engine::Finger& finger);
    void OnFingerUpdate(const engine::Finger& finger);
    void OnFingerTap(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnActionPressed(engine::InputAction action);
    void OnActionReleased(engine::InputAction action);
    // The finger's position and its movement since its previous update, in world units.
    engine::Vec2 WorldPoint(engine::Vec2 screen) const;
    void RaiseMove(int direction);

    engine::SubscriptionBag subscriptions_;
    // The key direction repeating now: -1 left, +1 right, 0 none; and how long it has been held.
    int repeatDirection_ = 0;
    float heldSeconds_ = 0.0f;
    float nextRepeatAt_ = 0.0f;
    long long pressFrame_ = -1;
};

}  // namespace rg
