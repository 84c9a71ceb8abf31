/*
 * Shows a short message by raising a canvas group's alpha from 0 to 1 and hiding the view when
 * that tween completes. Activating the object is left to the caller, as SetTips changes only the
 * text and the fade.
 */
#include "ui/TipsUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiBuilders.h"

namespace rg {

void TipsUI::SetTips(const std::string& description) {
    // An earlier fade left running would end first and hide the new message: a tip set 1.5 seconds
    // after another would be gone after 0.5.
    fade_.Kill();
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
    if (engine::Text* text = tipsText.Get()) text->text = description;
    fade_ = world()
                .tweens()
                .DoFloat(0.0f, 1.0f, kFadeSeconds,
                         [group = canvasGroup](float alpha) {
                             // The handle is resolved on each step, so a group destroyed during
                             // the fade is skipped.
                             if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
                         })
                .SetTarget(&gameObject())
                .OnComplete([this] { Hide(); });
}

TipsUI* TipsUI::Build(engine::GameObject* parent) {
    using namespace ui;
    engine::Image* bar = AddImage(parent, "TipsUI", "ui_tip_bar", Box{{0.5f, 0.5f}, {0, 200}, {600, 86}});
    if (!bar) return nullptr;
    engine::GameObject* root = &bar->gameObject();
    root->SetActive(false);
    bar->raycastTarget = false;
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    engine::Text* text = AddLabel(root, "tipsText", "", kBodyFont, Centered({560, 70}), /*onPanel=*/false);

    auto* ui = root->AddComponent<TipsUI>();
    ui->canvasGroup = group;
    ui->tipsText = text;
    return ui;
}

}  // namespace rg
