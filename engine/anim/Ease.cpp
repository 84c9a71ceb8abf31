/*
 * Computes each easing curve as a closed formula chosen by one switch, with the bounce curve in
 * its own helper. Inputs at or beyond the ends are settled before the switch, so the formulas need
 * not be exact there. EaseName switches over the same enum, so a new curve needs a case in both.
 */
#include "engine/anim/Ease.h"

#include <cmath>

#include "engine/base/Math.h"

namespace engine {

namespace {

constexpr float kBack = 1.70158f;  // overshoot of the Back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness that meet at height 1 and dip to 0, 0.75, 0.9375 and 0.984375.
// For t = 0.5 the second piece applies: t becomes about -0.045 and the result is 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are pinned so that every curve starts and lands exactly.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float pi = Mathf::Pi;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The second half mirrors the first: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
        case Ease::InSine:
            return 1.0f - std::cos(t * pi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * pi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1.0f) * 0.5f;
        case Ease::InBack:
            // The square term wins early on, so the value dips below 0 first: t = 0.5 gives about
            // -0.088.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which turns InBack around: t = 0.5 gives about 1.088.
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float c = kBackInOut;
            if (t < 0.5f) return (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) * 0.5f;
            // For the second half u runs from -1 to 0; t = 0.75 gives u = -0.5 and a result of
            // about 1.1.
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic: {
            constexpr float period = 2.0f * Mathf::Pi / 3.0f;
            // The 0.75 shift makes the sine -1 at t = 0, so the curve starts at 0. At t = 1 the
            // formula would leave about 0.0005 too much, which the pinned end removes.
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * period) + 1.0f;
        }
        case Ease::InExpo:
            // Close to t = 0 this is about 0.001, a tiny step up from the pinned 0.
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
    }
    return t;  // an out-of-range enum value plays linear
}

const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
    }
    return "?";
}

}  // namespace engine
