#pragma once
// GuideGesture: the pointing hand of a guide step acting out the gesture it teaches, over and
// over: a slide to the left or right, a tap, a swipe down. It moves its own RectTransform about
// the place it was laid out at (its rest position) and pulses its scale for a tap, on real time
// so that a paused game still shows it. A component of the hand's UI object under its step.

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace rg {

enum class GuideGestureKind { SlideLeft, SlideRight, Tap, SwipeDown };

class GuideGesture : public engine::Component {
public:
    GuideGestureKind kind = GuideGestureKind::Tap;
    // Canvas units the hand travels in a slide or swipe.
    float distance = 150.0f;
    // Seconds of one performance of the gesture, rest included.
    float period = 1.4f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Vec2 rest_;
    bool hasRest_ = false;
    double startedAt_ = 0.0;
};

}  // namespace rg
