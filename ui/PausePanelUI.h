#pragma once
// The pause panel of a battle: continue, back to the menu (through the reminder), the
// settings row and the sound-effects switch. The pause state wires the first two buttons while it is current;
// the panel itself only runs the sound switch, which it keeps in the save record's `isMuteSFX`. Lives in the
// stage scene under the battle HUD, built inactive by Build.

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace rg {

class PausePanelUI : public View {
public:
    engine::Handle<engine::Button> continueBtn;
    engine::Handle<engine::Button> backToMenuBtn;
    engine::Handle<engine::Button> soundBtn;
    // The settings row opens the settings panel over this one.
    engine::Handle<engine::Button> settingsBtn;
    engine::Handle<View> settingsPanel;
    engine::Handle<engine::Image> soundBtnImage;
    std::string soundOnSprite = "icon_sound_on";
    std::string soundOffSprite = "icon_sound_off";
    bool isSoundOff = false;

    // Builds the panel, inactive, under `parent` (the HUD's overlay canvas).
    static PausePanelUI* Build(engine::GameObject* parent);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClickSoundBtn();
    void ShowSoundPicture();

    engine::SubscriptionBag clicks_;
};

}  // namespace rg
