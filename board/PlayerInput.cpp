/*
 * Turns finger and key input into the static move, rotate and drop events. Fingers are measured
 * from an anchor point, `lastFingerWorldPos`, which moves up to the finger whenever a slide or
 * swipe raises a command. Keys raise their command on the press, and Update adds the repeats for
 * the one direction held in `repeatDirection_`. The input handlers are subscribed only while the
 * component is enabled.
 */
#include "board/PlayerInput.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"

namespace rg {

using engine::Finger;
using engine::InputAction;
using engine::Vec2;

void PlayerInput::OnEnable() {
    engine::Input& input = world().input();
    subscriptions_ += input.onFingerDown.Subscribe([this](const Finger& f) { OnFingerDown(f); });
    subscriptions_ += input.onFingerUpdate.Subscribe([this](const Finger& f) { OnFingerUpdate(f); });
    subscriptions_ += input.onFingerTap.Subscribe([this](const Finger& f) { OnFingerTap(f); });
    subscriptions_ += input.onFingerUp.Subscribe([this](const Finger& f) { OnFingerUp(f); });
    subscriptions_ += input.onActionPressed.Subscribe([this](InputAction a) { OnActionPressed(a); });
    subscriptions_ += input.onActionReleased.Subscribe([this](InputAction a) { OnActionReleased(a); });
}

void PlayerInput::OnDisable() {
    subscriptions_.Clear();
    // Without this, a direction still held when the component is enabled again would go on
    // repeating; now it takes a new press.
    repeatDirection_ = 0;
}

Vec2 PlayerInput::WorldPoint(Vec2 screen) const {
    const engine::Input& input = world().input();
    // The hook wins over the camera; with neither, the screen position is used unchanged as the
    // world point.
    if (input.screenToWorld) return input.ScreenToWorld(screen);
    if (const engine::Camera* camera = engine::Camera::main()) return camera->ScreenToWorld(screen);
    return screen;
}

// ---- fingers -------------------------------------------------------------------------------

void PlayerInput::OnFingerDown(const Finger& finger) {
    if (finger.startedOverGui) return;
    lastFingerWorldPos = WorldPoint(finger.screenPosition);
}

void PlayerInput::OnFingerUpdate(const Finger& finger) {
    if (finger.startedOverGui) return;
    const Vec2 p = WorldPoint(finger.screenPosition);
    const Vec2 d = p - WorldPoint(finger.lastScreenPosition);
    // The latest movement `d` gives the axis and direction, while the distance is taken from the
    // anchor. A finger put down at x = 2.0 and now at 3.2 has gone 1.2 units, so one move right is
    // raised and the anchor becomes 3.2; the next needs 4.2. One update raises at most one move,
    // and an exactly diagonal movement raises nothing.
    if (std::fabs(d.x) > std::fabs(d.y) && std::fabs(p.x - lastFingerWorldPos.x) >= kMoveDistance &&
        !isDroping) {
        if (d.x < 0.0f) {
            onMoveLeft.Invoke();
        } else {
            onMoveRight.Invoke();
        }
        lastFingerWorldPos = p;
        // Rules out a drop until OnFingerUp clears it, so a sideways slide that ends in a downward
        // curve does not drop the piece.
        isMovingHorizontal = true;
    } else if (std::fabs(d.x) < std::fabs(d.y) && std::fabs(p.y - lastFingerWorldPos.y) >= kDropDistance &&
               !isDroping && d.y < 0.0f && !isMovingHorizontal) {
        lastFingerWorldPos = p;
        isDroping = true;
        onDrop.Invoke();
    }
}

void PlayerInput::OnFingerTap(const Finger& finger) {
    if (finger.startedOverGui) return;
    onRotate.Invoke();
}

void PlayerInput::OnFingerUp(const Finger& finger) {
    if (finger.startedOverGui) return;
    isDroping = false;
    isMovingHorizontal = false;
}

// ---- keys ----------------------------------------------------------------------------------

void PlayerInput::RaiseMove(int direction) {
    if (direction < 0) {
        onMoveLeft.Invoke();
    } else {
        onMoveRight.Invoke();
    }
}

void PlayerInput::OnActionPressed(InputAction action) {
    // A press during a pause is lost entirely: it does not start a repeat either, so a key still
    // held afterwards stays idle until pressed again.
    if (engine::Time::timeScale == 0.0f) return;
    switch (action) {
        case InputAction::MoveLeft:
        case InputAction::MoveRight:
            // The direction pressed last is the one that repeats.
            repeatDirection_ = action == InputAction::MoveLeft ? -1 : 1;
            heldSeconds_ = 0.0f;
            nextRepeatAt_ = keyRepeatDelay;
            pressFrame_ = engine::Time::frameCount;
            RaiseMove(repeatDirection_);
            break;
        case InputAction::Rotate:
            onRotate.Invoke();
            break;
        case InputAction::Drop:
            onDrop.Invoke();
            break;
        default:
            break;
    }
}

void PlayerInput::OnActionReleased(InputAction action) {
    const int direction = action == InputAction::MoveLeft ? -1 : action == InputAction::MoveRight ? 1 : 0;
    // Letting go of the direction that is not repeating leaves the other one's timing alone.
    if (direction == 0 || direction != repeatDirection_) return;
    // Still holding the other way: that one takes over, after the delay again.
    const InputAction other = direction < 0 ? InputAction::MoveRight : InputAction::MoveLeft;
    if (world().input().IsHeld(other)) {
        repeatDirection_ = -direction;
        heldSeconds_ = 0.0f;
        nextRepeatAt_ = keyRepeatDelay;
        // No move is raised at the takeover itself; the first one comes once the full delay has
        // passed.
        pressFrame_ = engine::Time::frameCount;
    } else {
        repeatDirection_ = 0;
    }
}

void PlayerInput::Update() {
    if (repeatDirection_ == 0) return;
    const InputAction held = repeatDirection_ < 0 ? InputAction::MoveLeft : InputAction::MoveRight;
    if (!world().input().IsHeld(held)) {  // released while the handlers did not listen
        repeatDirection_ = 0;
        return;
    }
    // The frame of the press already raised its move; holding counts from the next frame.
    if (engine::Time::frameCount == pressFrame_) return;
    if (engine::Time::timeScale == 0.0f) return;
    // Real time, so a slowed game does not slow the repeat.
    heldSeconds_ += engine::Time::unscaledDeltaTime;
    // The lower bound keeps the loop below finite: with an interval of 0, `nextRepeatAt_` would
    // never get past the held time.
    const float interval = std::max(keyRepeatInterval, 0.001f);
    // A long frame catches up on its missed repeats: with the default timing, a first step to 0.31
    // s raises the moves due at 0.18, 0.24 and 0.30, and the next is due at 0.36.
    while (heldSeconds_ >= nextRepeatAt_) {
        RaiseMove(repeatDirection_);
        nextRepeatAt_ += interval;
    }
}

}  // namespace rg
