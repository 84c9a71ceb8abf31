#pragma once
// One card of the level-up offer: the power-up's icon, title, level label and description, and
// a preview of its next level when it has one. Tapping the card turns its toggle on, which plays
// the click and posts "ConfirmSelection" (sender: this card, argument: its power-up) for the
// power-up offer state to apply. A card without a power-up (a short offer) hides itself. Three
// live on the offer menu, built by PowerUpMenu::Build; the power-up records are the catalogue's.

#include "common/NotificationNames.h"
#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "ui/DataUIBinding.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace rg {

class PowerUp;

class PowerUpSelection : public DataUIBinding<PowerUp> {
public:
    static constexpr const char* confirmSelectionEvent = Notifications::ConfirmSelection;

    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Toggle> confirm_Toggle;
    engine::Handle<engine::Text> nextLevelDescriptionText;
    engine::Handle<engine::Text> nextLevelText;

    // The toggle back to off without a confirmation (a new offer in this slot).
    void ResetToggle();

protected:
    void Start() override;
    void Refresh() override;

private:
    void OnToggle(bool isOn);

    engine::Subscription toggleListener;
};

}  // namespace rg
