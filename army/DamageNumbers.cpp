#include "army/DamageNumbers.h"

#include <algorithm>
#include <iterator>

#include "army/DamageText.h"
#include "core/StageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/ui/Canvas.h"
#include "units/Health.h"

namespace rg {

namespace {

// The offsets successive numbers cycle through, in canvas units: up and out to either side,
// so that hits landing together stay apart.
constexpr engine::Vec2 kFan[] = {{0.0f, 0.0f}, {26.0f, 22.0f}, {-26.0f, 44.0f}};
// Half the height of a number's digits and half the width of a short number, canvas units.
constexpr float kHalfHeight = 20.0f;
constexpr float kHalfWidth = 36.0f;
// The space kept between a number and the hit-point label it rises over.
constexpr float kClearance = 4.0f;

}  // namespace

void DamageNumbers::OnEnable() {
    hurt = Health::OnHurt.Subscribe([this](Health& health, int lost) { OnHurt(health, lost); });
}

void DamageNumbers::OnDisable() { hurt.Reset(); }

int DamageNumbers::FreeSlot() const {
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const engine::GameObject* o = shown[i].Get();
        // A number back in the pool is inactive.
        if (!o || !o->activeSelf()) return static_cast<int>(i);
    }
    return -1;
}

void DamageNumbers::OnHurt(Health& health, int lost) {
    if (!health.isVisable || !health.isActiveAndEnabled() || &health.world() != &world()) return;
    const StageManager* stage = StageManager::Instance();
    engine::GameObject* canvasObject = stage ? stage->healthCanvas.Get() : nullptr;
    const engine::Canvas* canvas = canvasObject ? canvasObject->GetComponent<engine::Canvas>() : nullptr;
    engine::ObjectPool& pool = world().pool();
    if (!canvas || !pool.IsRegistered(DamageText::PoolTag)) return;
    const int slot = FreeSlot();
    if (slot < 0) return;
    auto* number = pool.Get<DamageText>(DamageText::PoolTag);
    if (!number) return;
    for (auto& held : shown)
        if (held.Get() == &number->gameObject()) held.Reset();  // back from the pool: one place only
    shown[static_cast<std::size_t>(slot)] = &number->gameObject();
    const engine::GameObject* marker = health.healthPos.Get();
    const engine::Vec2 at = marker ? marker->transform().position() : health.transform().position();
    const engine::Vec2 side = kFan[fan];
    fan = (fan + 1) % static_cast<int>(std::size(kFan));
    const DamageTone tone =
        health.labelLook == HealthLabelLook::Foe ? DamageTone::OnFoe : DamageTone::OnFriend;
    engine::Vec2 point = canvas->WorldToCanvasPoint(at) + side + engine::Vec2{0.0f, Lift};
    // Over a shown label the number starts clear of its plate (and bar), wherever the label
    // was stepped up to.
    engine::Vec2 box, half;
    const bool overLabel = health.LabelBox(box, half);
    if (overLabel) point = box + side + engine::Vec2{0.0f, half.y + kHalfHeight + kClearance};
    // The whole rise stays inside the view the unit is seen in.
    if (const engine::Camera* camera = engine::Camera::Showing(at)) {
        const float top = canvas->ScreenToCanvas({0.0f, camera->ViewportPixels().y}).y;
        const float highest = top - DamageText::PopUpRise - kHalfHeight;
        if (point.y > highest && overLabel) {
            // No room above the label under the view's top: the number rises beside it.
            const float out = half.x + kHalfWidth + kClearance;
            point = {box.x + (side.x < 0.0f ? -out : out), std::min(box.y, highest)};
        }
        point.y = std::min(point.y, highest);
    }
    number->PopUp(*canvasObject, point, -lost, tone);
}

}  // namespace rg
