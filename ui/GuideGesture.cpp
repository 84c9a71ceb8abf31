/*
 * Plays a looping gesture on the object's own RectTransform. OnEnable keeps the rest position and
 * start time, then runs Update for the first pose. Update derives offset and scale from elapsed
 * time and applies them to the rest position, so errors do not add up.
 */
#include "ui/GuideGesture.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rg {

void GuideGesture::OnEnable() {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Taken once only: when enabled again, the hand may still stand where the last gesture left
    // it.
    if (!hasRest_) {
        rest_ = rect->anchoredPosition;
        hasRest_ = true;
    }
    startedAt_ = engine::Time::unscaledTime;
    Update();
}

void GuideGesture::Update() {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (!rect || !hasRest_ || period <= 0.0f) return;
    const float t = static_cast<float>(std::fmod(engine::Time::unscaledTime - startedAt_, period)) / period;
    // Press (0..0.15), act (0.15..0.6), lift and hold (0.6..1).
    const float act = std::clamp((t - 0.15f) / 0.45f, 0.0f, 1.0f);
    // With distance 150, t 0.375 gives act 0.5, travel 0.75 and a shift of 112.5.
    const float travel = 1.0f - (1.0f - act) * (1.0f - act);  // eases out
    engine::Vec2 offset{};
    float scale = 1.0f;
    switch (kind) {
        case GuideGestureKind::SlideLeft:
            offset = {-distance * travel, 0.0f};
            break;
        case GuideGestureKind::SlideRight:
            offset = {distance * travel, 0.0f};
            break;
        case GuideGestureKind::SwipeDown:
            offset = {0.0f, -distance * travel};
            break;
        // At t 0.125 the sine is 1 and the scale 0.82; its negative halves are cut to 0, leaving
        // 1.
        case GuideGestureKind::Tap:
            // Down and up twice a period, as a finger tapping.
            scale = 1.0f - 0.18f * std::max(0.0f, std::sin(t * 2.0f * engine::Mathf::Pi * 2.0f));
            break;
    }
    // Pressed: a little smaller while it acts.
    if (kind != GuideGestureKind::Tap && t >= 0.1f && t < 0.65f) scale = 0.9f;
    rect->anchoredPosition = rest_ + offset;
    rect->visualScale = scale;
}

}  // namespace rg
