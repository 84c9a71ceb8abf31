#pragma once
// The desktop's stand-in for a short phone vibration: a brief shake of whatever object it sits
// on, normally the main camera (or a canvas root). The mini-game host adds one to the main
// camera the first time a vibration is asked for. A shake lasts `duration` real seconds, so it
// also plays while the game is paused; its offset fades out and is added on top of the
// object's own movement (a move made by others during the shake is kept), and is removed
// when the shake ends or the component is disabled: an object nobody else moved is back
// exactly where it was. No random draws: the wobble is
// a fixed pattern, so shaking never disturbs the gameplay's seeded random source.

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace rg {

class ScreenShake : public engine::Component {
public:
    float duration = 0.15f;   // real seconds
    float amplitude = 0.12f;  // largest offset at strength 1, in the object's local units

    // Starts (or restarts) a shake; `strength` scales the amplitude.
    void Shake(float strength = 1.0f);
    bool IsShaking() const { return shaking; }
    // The offset currently added to the object's position (zero when still).
    engine::Vec2 offset() const { return applied; }

    // Shakes the main camera of `world` and every other camera sharing the screen with it,
    // giving each a ScreenShake first if it has none. False (and no shake) when the world has no
    // camera. Whether the player wants shaking is the caller's to ask.
    static bool ShakeMainCamera(engine::World& world, float strength = 1.0f);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Puts the object at its resting place plus `next`.
    void Apply(engine::Vec2 next);

    float elapsed = 0.0f;
    float strength = 1.0f;
    bool shaking = false;
    engine::Vec2 applied{};
    engine::Vec2 rest{};     // where the object would be without the shake
    engine::Vec2 written{};  // the position last written, to notice moves made by others
};

}  // namespace rg
