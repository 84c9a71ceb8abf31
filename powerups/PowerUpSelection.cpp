/*
 * Shows a bound power-up on its card and turns a tap into a posted choice. Refresh redraws the
 * card from `data`; Start connects the toggle to OnToggle, which posts that same `data`. Both
 * depend on the toggle's state: Refresh leaves it off, so that the next tap switches it on and
 * counts as a choice.
 */
#include "powerups/PowerUpSelection.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "powerups/PowerUp.h"
#include "ui/ScreenServices.h"

namespace rg {

void PowerUpSelection::Start() {
    if (!confirm_Toggle) confirm_Toggle = gameObject().GetComponent<engine::Toggle>();
    if (engine::Toggle* toggle = confirm_Toggle.Get())
        toggleListener = toggle->onValueChanged.Subscribe([this](bool isOn) { OnToggle(isOn); });
}

void PowerUpSelection::OnToggle(bool isOn) {
    // Switching off is no choice, and an empty card has nothing to post.
    if (!isOn || !data) return;
    ScreenServices::Get().PlayBtnClick();
    world().notifications().PostNotification(confirmSelectionEvent, this, std::any(data));
}

void PowerUpSelection::ResetToggle() {
    if (engine::Toggle* toggle = confirm_Toggle.Get()) toggle->SetIsOnWithoutNotify(false);
}

void PowerUpSelection::Refresh() {
    // Runs before the null check, so an emptied card is reset too.
    ResetToggle();
    gameObject().SetActive(data != nullptr);
    if (!data) return;
    if (engine::Text* t = titleText.Get()) t->text = data->Name();
    if (engine::Image* i = iconImage.Get()) i->artId = data->icon;
    if (engine::Text* t = descriptionText.Get()) t->text = data->description();
    if (engine::Text* t = levelText.Get()) t->text = data->LevelLabel();
    const PowerUp* next = data->nextLevelPower;
    if (engine::Text* t = nextLevelText.Get()) t->gameObject().SetActive(next != nullptr);
    if (engine::Text* t = nextLevelDescriptionText.Get())
        t->text = next ? next->description() : std::string();
}

}  // namespace rg
