#pragma once
// Easing curves for tweens and hand-written animations: each maps the linear progress of a
// motion, 0 at its start and 1 at its end, to the eased progress. Every curve gives exactly 0
// at 0 and exactly 1 at 1 (so a tween lands on its end value bit for bit); in between, the
// Back and Elastic curves overshoot outside 0..1 on purpose. Pure functions, callable anywhere.

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
    InExpo,
    OutExpo,
};

// The eased progress at linear progress `t`; `t` is clamped to 0..1 (NaN reads as 0).
float Evaluate(Ease ease, float t);

// The curve's name as written in the enum ("OutQuad"), for logs and tools.
const char* EaseName(Ease ease);

}  // namespace engine
