/*
 * Turns real time into a looping phase from 0 to 1, and the phase into the opacity of one picture.
 * OnEnable resets the phase and Update advances it; both finish in Apply, so a newly shown glow
 * never starts with its old opacity.
 */
#include "ui/DangerGlow.h"

#include <cmath>

#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiBuilders.h"

namespace rg {

void DangerGlow::OnEnable() {
    phase = 0.0f;
    Apply();
}

void DangerGlow::Update() {
    // Wrapping keeps the phase small however long the glow shows; a pulse lasts 1 / 1.1, about
    // 0.91 seconds.
    phase = std::fmod(phase + engine::Time::unscaledDeltaTime * PulsesPerSecond, 1.0f);
    Apply();
}

void DangerGlow::Apply() {
    engine::Image* image = glow.Get();
    if (!image) return;
    // 0 at the start of a pulse, 1 half-way through.
    const float wave = 0.5f - 0.5f * std::cos(phase * 2.0f * 3.14159265f);
    // A quarter into the pulse the wave is 0.5 and the opacity 0.725.
    image->SetAlpha(MinAlpha + (MaxAlpha - MinAlpha) * wave);
}

DangerGlow* DangerGlow::Build(engine::GameObject* parent) {
    engine::GameObject* root = ui::AddStretchNode(parent, "LowHealthGlow");
    if (!root) return nullptr;
    engine::Image* image =
        ui::AddImage(root, "Glow", "hud_danger_glow", ui::Box{{0.5f, 0.5f}, {}, {720, 1280}});
    if (auto* rect = image->gameObject().GetComponent<engine::RectTransform>()) rect->StretchToParent();
    image->raycastTarget = false;
    auto* glowComponent = root->AddComponent<DangerGlow>();
    glowComponent->glow = image;
    root->SetActive(false);
    return glowComponent;
}

}  // namespace rg
