/*
 * Builds a pill holding a coin and a gold label at its parent's top right corner, and rewrites the
 * label's text whenever a new amount is handed in.
 */
#include "ui/GoldUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/StringUtils.h"
#include "ui/UiBuilders.h"

namespace rg {

void GoldUI::RefreshGoldText(std::int64_t count) {
    if (engine::Text* text = goldText.Get()) text->text = StringUtils::FormatCurrency(count, 1);
}

GoldUI* GoldUI::Build(engine::GameObject* parent) {
    using namespace ui;
    engine::Image* pill = AddImage(parent, "GoldUI", "ui_tip_bar", Box{{1.0f, 1.0f}, {-130, -60}, {220, 64}});
    if (!pill) return nullptr;
    engine::GameObject* root = &pill->gameObject();
    pill->raycastTarget = false;
    AddImage(root, "Coin", "icon_coin", Box{{0.0f, 0.5f}, {30, 0}, {66, 66}})->raycastTarget = false;
    // The label pivots on its left edge at x 70 and is 140 wide, so it ends at 210, inside the 220
    // of the pill.
    engine::Text* text =
        AddLabel(root, "goldText", "0", kBodyFont, Box{{0.0f, 0.5f}, {70, 0}, {140, 56}, {0.0f, 0.5f}},
                 /*onPanel=*/false, engine::TextAnchor::MiddleCenter);
    text->bold = true;
    auto* ui = root->AddComponent<GoldUI>();
    ui->goldText = text;
    return ui;
}

}  // namespace rg
