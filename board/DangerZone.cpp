#include "board/DangerZone.h"

#include <algorithm>
#include <cmath>

#include "board/TetrisSpawner.h"
#include "engine/base/Time.h"
#include "engine/draw/SpriteRenderer.h"

namespace rg {

void DangerZone::OnEnable() {
    subscriptions_ += TetrisSpawner::onDangerEvent.Subscribe([this] { inDanger_ = true; });
    subscriptions_ += TetrisSpawner::onDangerRemoveEvent.Subscribe([this] { inDanger_ = false; });
}

void DangerZone::OnDisable() { subscriptions_.Clear(); }

void DangerZone::Update() {
    const float dt = engine::Time::deltaTime;
    // The glow fades in over a quarter second, pulses while in danger, and fades out after.
    level_ = inDanger_ ? std::min(1.0f, level_ + dt * 4.0f) : std::max(0.0f, level_ - dt * 3.0f);
    phase_ = inDanger_ ? phase_ + dt * pulseRate : 0.0f;
    const float pulse = 0.5f + 0.5f * std::sin(phase_ * 2.0f * engine::Mathf::Pi);
    glow_ = level_ * (0.55f + 0.45f * pulse);
    // The art draws the line at any fill and the glow in proportion to it.
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->fill = glow_;
}

}  // namespace rg
