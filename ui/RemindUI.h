#pragma once
// The reminder shown from the pause panel before leaving a battle: yes goes back to the menu
// (the battle is abandoned), no closes the reminder and leaves the game paused. Lives in the
// stage scene under the battle HUD, built inactive by Build; the pause state shows it.

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class Button;
}

namespace rg {

class RemindUI : public View {
public:
    engine::Handle<engine::Button> yesBtn;
    engine::Handle<engine::Button> noBtn;

    // Builds the panel, inactive, under `parent` (the HUD's overlay canvas, above the pause panel).
    static RemindUI* Build(engine::GameObject* parent);

protected:
    // The buttons are listened to from the first showing until the panel is destroyed.
    void Awake() override;

private:
    void OnClickYes();
    void OnClickNo();

    engine::SubscriptionBag buttons_;
};

}  // namespace rg
