/*
 * Switches a tab button between its resting and selected looks, and assembles the button from its
 * parts. Both looks take their height from the resting value that Setup stores once, so repeated
 * selections do not add up. Build attaches the view first and wires its handles afterwards, then
 * runs Setup itself.
 */
#include "ui/TabButtonUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiBuilders.h"

namespace rg {

void TabButtonUI::Setup() {
    // Without `rectTransform` the call leaves `setUp` false, so an Awake that runs before the
    // handles are wired does no harm and a later call still records the height.
    if (setUp || !rectTransform) return;
    setUp = true;
    if (engine::RectTransform* rt = rectTransform.Get()) h = rt->size().y;
    if (engine::GameObject* label = TextObj.Get()) label->SetActive(false);
}

void TabButtonUI::OnSelected() {
    Setup();
    if (engine::GameObject* label = TextObj.Get()) label->SetActive(true);
    // Computed from `h` rather than the current height: a resting 116 becomes 139.2, however often
    // this runs.
    if (engine::RectTransform* rt = rectTransform.Get()) rt->SetSize({rt->size().x, h * kSelectedGrowth});
    if (engine::Image* face = uiImage.Get()) face->variant = 1;
    ScaleIcon(kSelectedGrowth);
}

void TabButtonUI::OnDeSelected() {
    Setup();
    if (engine::GameObject* label = TextObj.Get()) label->SetActive(false);
    if (engine::RectTransform* rt = rectTransform.Get()) rt->SetSize({rt->size().x, h});
    if (engine::Image* face = uiImage.Get()) face->variant = 0;
    ScaleIcon(1.0f);
}

void TabButtonUI::SetBadgeShown(bool shown) {
    if (engine::GameObject* mark = badge.Get(); mark && mark->activeSelf() != shown) mark->SetActive(shown);
}

bool TabButtonUI::BadgeShown() const {
    const engine::GameObject* mark = badge.Get();
    return mark && mark->activeSelf();
}

void TabButtonUI::ScaleIcon(float to) {
    // A tab selected and deselected within the tenth of a second would otherwise have two tweens
    // pulling the same icon towards different scales.
    iconTween.Kill();
    engine::RectTransform* icon = imageTranform.Get();
    if (!icon) return;
    iconTween = world().tweens().DoScale(icon->transform(), to, kIconTweenSeconds);
}

TabButtonUI* TabButtonUI::Build(engine::GameObject* parent, const std::string& name, float x, float width,
                                float height, const std::string& icon, const std::string& label) {
    using namespace ui;
    engine::Image* face =
        AddImage(parent, name, "ui_tab_button", Box{{0.5f, 0.0f}, {x, 0}, {width, height}, {0.5f, 0.0f}});
    if (!face) return nullptr;
    engine::GameObject* root = &face->gameObject();
    auto* button = root->AddComponent<engine::Button>();
    button->targetGraphic = face;
    // The selected tab cannot be pressed again, and must not look greyed out for it.
    button->disabledTint = engine::Color::Hex(0xFFFFFF);

    // Hung from the top edge, 52.2 units down at height 116, so the icon rises with the face when
    // it grows while the label stays near the bottom.
    engine::Image* iconImage =
        AddImage(root, "Icon", icon, Box{{0.5f, 1.0f}, {0, -height * 0.45f}, {76, 76}});
    iconImage->raycastTarget = false;
    engine::Text* text =
        AddLabel(root, "Label", label, kSmallFont, Box{{0.5f, 0.0f}, {0, 22}, {width - 20, 34}},
                 /*onPanel=*/false);
    text->bold = true;
    engine::GameObject* mark = AddBadge(root, "Badge", Box{{1.0f, 1.0f}, {-30, -22}, {44, 44}});

    auto* view = root->AddComponent<TabButtonUI>();
    view->badge = mark;
    view->uiButton = button;
    view->uiImage = face;
    view->TextObj = &text->gameObject();
    view->imageTranform = iconImage->GetComponent<engine::RectTransform>();
    view->rectTransform = root->GetComponent<engine::RectTransform>();
    view->Setup();
    return view;
}

}  // namespace rg
