/*
 * Draws one compact card face from a CardInfo snapshot and turns a tap on it into a request to the
 * card registry for the detail panel. Build makes the picture, the button and the face parts on an
 * inactive object and activates it once the slot holds its handles, so Awake finds selfBtn and can
 * subscribe. Init can then be called again for another card: the tap handler reads armyID when the
 * tap comes, so it follows the latest Init.
 */
#include "progression/screens/ArmyCardDetailSlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/screens/ArmyCardManager.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

void ArmyCardDetailSlot::Awake() {
    if (engine::Button* b = selfBtn.Get())
        tapped = b->onClick.Subscribe([this] {
            ScreenServices::Get().PlayBtnClick();
            if (ArmyCardManager* cards = ArmyCardManager::Instance()) cards->ShowDetail(armyID);
        });
}

void ArmyCardDetailSlot::Init(const CardInfo& info, bool selfBtnActive) {
    if (engine::Button* b = selfBtn.Get()) b->SetInteractable(selfBtnActive);
    if (engine::Image* character = characterImage.Get()) character->artId = info.characterSprite;
    armyID = info.armyID;
    const ArmyCardManager* cards = ArmyCardManager::Instance();
    // Without a registry the literals stand in; they equal the registry's default picture names.
    cardface::ShowCard(face, bgImage.Get(), info, cards ? cards->lockedBgSprite : "card_bg_locked",
                       cards ? cards->unlockedBgSprite : "card_bg_unlocked");
}

ArmyCardDetailSlot* ArmyCardDetailSlot::Build(engine::GameObject* parent, const std::string& name,
                                              engine::Vec2 size, engine::Vec2 offset, engine::Vec2 anchor) {
    using namespace ui;
    engine::Image* bg = AddImage(parent, name, "card_bg_unlocked", Box{anchor, offset, size});
    if (!bg) return nullptr;
    engine::GameObject* root = &bg->gameObject();
    root->SetActive(false);
    auto* button = root->AddComponent<engine::Button>();
    button->targetGraphic = bg;
    // A face that cannot be tapped still shows in full colour.
    button->disabledTint = engine::Color::Hex(0xFFFFFF);
    // The portrait has no art until Init sets it from the snapshot.
    const cardface::Parts parts = cardface::AddParts(root, size, "");

    auto* slot = root->AddComponent<ArmyCardDetailSlot>();
    slot->face = parts;
    slot->levelInfoObj = parts.levelInfoObj;
    slot->levelText = parts.levelText;
    slot->levelSlider = parts.levelSlider;
    slot->expText = parts.expText;
    slot->bgImage = bg;
    slot->characterImage = parts.characterImage;
    slot->selfBtn = button;
    root->SetActive(true);
    return slot;
}

}  // namespace rg
