/*
 * Makes a reward slot and fills it in for one item. Build creates the picture, the fragment mark
 * and the amount text with no item set; SetInfo then writes all three from an identifier and an
 * amount, and can be called again to show another item.
 */
#include "ui/RewardSlot.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiBuilders.h"

namespace rg {

namespace {
constexpr int kLastCardId = 1500;  // identifiers up to here are army cards
}

void RewardSlot::SetInfo(int itemId, int acount) {
    // The limit is inclusive: 1001 and 1500 show the mark, 2001 hides it.
    if (engine::GameObject* mark = puzzle.Get()) mark->SetActive(itemId <= kLastCardId);
    id = itemId;
    if (engine::Image* image = MainImage.Get()) {
        // The lookup is asked first; if it is unset or returns an empty string, the built-in
        // picture is used, so 2001 becomes icon_coin.
        std::string art = spriteData ? spriteData(itemId) : std::string();
        image->artId = art.empty() ? DefaultRewardArt(itemId) : std::move(art);
        // Identifiers outside the three special ones share the built-in reward_card art, so the
        // variant carries the identifier that tells them apart.
        image->variant = itemId;
    }
    if (engine::Text* text = acountText.Get()) text->text = fmt::format("{}", acount);
}

std::string RewardSlot::DefaultRewardArt(int itemId) {
    switch (itemId) {
        case kGoldId:
            return "icon_coin";
        case kPlayerExpId:
            return "icon_exp";
        case kStaminaId:
            return "icon_stamina";
        default:
            return "reward_card";
    }
}

RewardSlot* RewardSlot::Build(engine::GameObject* parent, const std::string& name) {
    using namespace ui;
    engine::Image* frame = AddImage(parent, name, "ui_slot", Centered({128, 150}));
    if (!frame) return nullptr;
    engine::GameObject* root = &frame->gameObject();
    auto* slot = root->AddComponent<RewardSlot>();
    engine::Image* picture = AddImage(root, "MainImage", "", Box{{0.5f, 1.0f}, {0, -56}, {84, 84}});
    picture->preserveAspect = true;
    slot->MainImage = picture;
    engine::Image* mark = AddImage(root, "puzzle", "icon_puzzle", Box{{0.0f, 1.0f}, {30, -30}, {38, 38}});
    slot->puzzle = &mark->gameObject();
    engine::Text* amount =
        AddLabel(root, "acountText", "", kSmallFont + 2, Box{{0.5f, 0.0f}, {0, 26}, {120, 40}},
                 /*onPanel=*/false);
    amount->bold = true;
    slot->acountText = amount;
    return slot;
}

}  // namespace rg
