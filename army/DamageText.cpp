/*
 * Shows a number that swells, rises and fades, driven by three tweens on one reusable label.
 * `PopUp` stops any earlier run, places and colours the label, activates it and starts the tweens;
 * when the fade completes, `HideSelf` hands the label back to the pool's object. Deactivation goes
 * through `OnDisable`, which kills the tweens, so a label put away early is not moved or hidden
 * later by an old run.
 */
#include "army/DamageText.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rg {

using engine::GameObject;

namespace {

struct ToneColors {
    engine::Color fill, outline;
};

constexpr ToneColors ColorsOf(DamageTone tone) {
    return tone == DamageTone::OnFriend
               ? ToneColors{engine::Color::Hex(0xFF5147), engine::Color::Hex(0x3A0C0C)}
               : ToneColors{engine::Color::Hex(0xFFD23F), engine::Color::Hex(0x6B2A00)};
}

}  // namespace

// Room for the longest int, "-2147483648" with 11 characters, so `SetText` can refill the buffer
// without allocating.
DamageText::DamageText() { buffer.reserve(16); }

void DamageText::SetText(int number) {
    buffer.clear();
    fmt::format_to(std::back_inserter(buffer), "{0}", number);
    // An unchanged number leaves the text element untouched.
    if (engine::Text* text = Text.Get(); text && text->text != buffer) text->text = buffer;
}

// If the pool knows no root for this object, the label stays under its current parent but is still
// deactivated.
void DamageText::HideSelf() {
    if (GameObject* root = world().pool().RootOf(&gameObject())) gameObject().SetParent(root, false);
    gameObject().SetActive(false);
}

void DamageText::PopUp(GameObject& parent, engine::Vec2 canvasPoint, int number, DamageTone tone) {
    // A label may be popped again while still floating; the old fade would otherwise finish during
    // the new run and hide it.
    rise.Kill();
    fade.Kill();
    swell.Kill();
    gameObject().SetParent(&parent, false);
    auto* rect = GetComponent<engine::RectTransform>();
    if (rect) {
        const engine::Rect holder = rect->ParentRect();
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        // The anchors sit at the parent's lower corner, while `canvasPoint` is measured from the
        // canvas origin. With a parent rect starting at (-960, -540), the point (0, 0) becomes
        // (960, 540).
        rect->anchoredPosition = canvasPoint - engine::Vec2{holder.x, holder.y};
    }
    // The rise is a local move to `PopUpRise`, so it has to begin at zero on a reused label.
    transform().localPosition = {0.0f, 0.0f};
    transform().localScale = {SwellScale, SwellScale};
    SetText(number);
    if (engine::Text* text = Text.Get()) {
        const ToneColors colors = ColorsOf(tone);
        text->color = colors.fill;
        text->outlineColor = colors.outline;
        text->SetAlpha(1.0f);
    }
    gameObject().SetActive(true);

    engine::TweenManager& tweens = world().tweens();
    swell = tweens.DoScale(transform(), 1.0f, SwellSeconds).SetEase(engine::Ease::OutQuad);
    // Fast at first, while the fade starts slowly: halfway, at 0.35 s, the label has risen 52.5 of
    // its 60 units and its alpha is still 0.75.
    rise = tweens.DoLocalMove(transform(), {0.0f, PopUpRise}, PopUpSeconds).SetEase(engine::Ease::OutCubic);
    fade = tweens
               .DoFloat(1.0f, 0.0f, PopUpSeconds,
                        [this](float a) {
                            if (engine::Text* text = Text.Get()) text->SetAlpha(a);
                        })
               .SetEase(engine::Ease::InQuad)
               .SetTarget(this)
               .OnComplete([this] { HideSelf(); });
}

GameObject* DamageText::CreateLabel(engine::World& world) {
    GameObject* label = engine::RectTransform::CreateObject(world, PoolTag);
    label->SetActive(false);
    auto* rect = label->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->sizeDelta = {120.0f, 44.0f};
    GameObject* textObject = engine::RectTransform::CreateObject(world, "Text", label);
    textObject->GetComponent<engine::RectTransform>()->StretchToParent();
    auto* text = textObject->AddComponent<engine::Text>();
    text->fontSize = 32.0f;
    text->bold = true;
    text->wrap = false;
    text->richText = false;
    text->outline = 3.5f;
    // Only a starting look, as `PopUp` sets the colours for its tone each time.
    text->color = ColorsOf(DamageTone::OnFoe).fill;
    text->outlineColor = ColorsOf(DamageTone::OnFoe).outline;
    // Keeps the floating numbers from catching pointer input meant for what lies beneath.
    text->raycastTarget = false;
    label->AddComponent<DamageText>()->Text = text;
    return label;
}

void DamageText::RegisterPool(engine::World& world, int initialCount) {
    world.pool().Register(
        PoolTag, [](engine::World& w) { return CreateLabel(w); }, initialCount, true);
}

void DamageText::OnDisable() {
    rise.Kill();
    fade.Kill();
    swell.Kill();
}

}  // namespace rg
