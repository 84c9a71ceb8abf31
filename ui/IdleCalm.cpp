/*
 * Restarts a timer on each finger or action event, holds the motion of the images under its object
 * when the timer reaches calmSeconds, and releases them on the next input or when disabled.
 */
#include "ui/IdleCalm.h"

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"

namespace rg {

void IdleCalm::OnEnable() {
    engine::Input& input = world().input();
    input_ += input.onFingerDown.Subscribe([this](const engine::Finger&) { Wake(); });
    input_ += input.onFingerUpdate.Subscribe([this](const engine::Finger&) { Wake(); });
    input_ += input.onActionPressed.Subscribe([this](engine::InputAction) { Wake(); });
    lastActivity_ = engine::Time::unscaledTime;
}

void IdleCalm::OnDisable() {
    input_.Clear();
    // Releases held images here, as Wake can no longer run once the subscriptions are gone.
    SetCalm(false);
}

void IdleCalm::Update() {
    if (!calm_ && engine::Time::unscaledTime - lastActivity_ >= calmSeconds) SetCalm(true);
}

void IdleCalm::Wake() {
    lastActivity_ = engine::Time::unscaledTime;
    SetCalm(false);
}

void IdleCalm::SetCalm(bool calm) {
    // Finger updates call this often through Wake; without the early exit each would walk the
    // whole tree.
    if (calm == calm_) return;
    calm_ = calm;
    std::vector<engine::Image*> images;
    gameObject().GetComponentsInChildren<engine::Image>(images, true);
    for (engine::Image* image : images) image->HoldMotion(calm);
}

}  // namespace rg
