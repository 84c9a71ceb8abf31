/*
 * Builds the wave banner hidden and plays its pop-in. Build hands the label to the component that
 * SetText writes through, and each Show restarts the pop from the small scale.
 */
#include "ui/WaveAnimInfo.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiBuilders.h"

namespace rg {
namespace {

constexpr float kPopSeconds = 0.35f;
constexpr float kPopFrom = 0.55f;

}  // namespace

void WaveAnimInfo::SetText(const std::string& text) {
    if (engine::Text* label = waveInfo.Get()) label->SetText(text);
}

void WaveAnimInfo::Show() {
    View::Show();
    engine::Transform& t = transform();
    // A Show during a running pop would otherwise leave two tweens driving the same scale.
    world().tweens().KillTweensOf(&gameObject());
    t.localScale = {kPopFrom, kPopFrom};
    // OutBack overshoots, so the scale climbs from 0.55 to a little past 1 before settling there.
    world().tweens().DoScale(t, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
}

WaveAnimInfo* WaveAnimInfo::Build(engine::GameObject* parent, const std::string& name,
                                  const std::string& ribbonArt, float offsetY) {
    using namespace ui;
    engine::GameObject* root = AddNode(parent, name, Box{{0.5f, 1.0f}, {0.0f, offsetY}, {600.0f, 150.0f}});
    if (!root) return nullptr;
    engine::Image* ribbon = AddImage(root, "Ribbon", ribbonArt, Centered({600.0f, 150.0f}));
    // Neither ribbon nor label takes raycasts, so the banner does not block input meant for what
    // lies beneath.
    ribbon->raycastTarget = false;
    engine::Text* label =
        AddLabel(root, "waveInfo", "", 58.0f, Centered({470.0f, 90.0f}, {0.0f, 6.0f}), false);
    label->bold = true;
    label->outline = 4.0f;
    label->wrap = false;
    label->raycastTarget = false;

    auto* banner = root->AddComponent<WaveAnimInfo>();
    banner->waveInfo = label;
    root->SetActive(false);
    return banner;
}

}  // namespace rg
