#include "platform/ScreenShake.h"

#include <cmath>
#include <vector>

#include "engine/base/Time.h"
#include "engine/draw/Camera.h"

namespace rg {

void ScreenShake::Shake(float shakeStrength) {
    if (!shaking && applied == engine::Vec2{}) rest = written = transform().localPosition;
    strength = shakeStrength;
    elapsed = 0.0f;
    shaking = duration > 0.0f && shakeStrength > 0.0f;
}

bool ScreenShake::ShakeMainCamera(engine::World& world, float shakeStrength) {
    // Every camera sharing the screen shakes with the main one, so the picture moves as one.
    std::vector<engine::Camera*> cameras;
    engine::Camera::Collect(world, cameras);
    if (cameras.empty()) return false;
    for (engine::Camera* camera : cameras) {
        auto* shake = camera->GetComponent<ScreenShake>();
        if (!shake) shake = camera->gameObject().AddComponent<ScreenShake>();
        shake->Shake(shakeStrength);
    }
    return true;
}

void ScreenShake::LateUpdate() {
    if (!shaking) return;
    elapsed += engine::Time::unscaledDeltaTime;
    if (elapsed >= duration) {
        shaking = false;
        Apply({});
        return;
    }
    // Two unrelated frequencies give a wobble that does not look like a straight line; the
    // size falls linearly to nothing at the end.
    const float fade = 1.0f - elapsed / duration;
    const float size = amplitude * strength * fade;
    const float phase = elapsed * 2.0f * engine::Mathf::Pi;
    Apply({size * std::sin(phase * 29.0f), size * std::cos(phase * 23.0f)});
}

void ScreenShake::OnDisable() {
    if (!shaking) return;
    shaking = false;
    Apply({});
}

void ScreenShake::Apply(engine::Vec2 next) {
    engine::Vec2& position = transform().localPosition;
    if (position != written) rest += position - written;  // someone else moved it meanwhile
    position = written = rest + next;
    applied = next;
}

}  // namespace rg
