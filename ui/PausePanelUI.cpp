/*
 * Builds the pause panel and runs its sound switch and settings row. The click subscriptions last
 * only while the panel is enabled: OnEnable adds them and OnDisable clears them, so repeated
 * showings do not stack handlers. The mute flag is read from the save record on each showing, and
 * each tap flips it, writes it back and repaints the icon. The continue and back-to-menu buttons
 * are only created and linked here.
 */
#include "ui/PausePanelUI.h"

#include "common/GameSaveData.h"
#include "config/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

void PausePanelUI::OnEnable() {
    if (engine::Button* b = soundBtn.Get()) clicks_ += b->onClick.Subscribe([this] { OnClickSoundBtn(); });
    if (engine::Button* b = settingsBtn.Get())
        clicks_ += b->onClick.Subscribe([this] {
            ScreenServices::Get().PlayBtnClick();
            if (View* panel = settingsPanel.Get()) panel->Show();
        });
    // Without a save record the flag keeps its last value, so the picture still agrees with what
    // the switch last did.
    if (const GameSaveData* save = ScreenServices::Get().SaveData()) isSoundOff = save->isMuteSFX;
    ShowSoundPicture();
}

void PausePanelUI::OnDisable() {
    clicks_.Clear();
    // The settings panel opened from here goes with it.
    if (View* panel = settingsPanel.Get(); panel && panel->IsShown()) panel->Hide();
}

void PausePanelUI::OnClickSoundBtn() {
    isSoundOff = !isSoundOff;
    // This changes the record in place; with no record the switch still flips, but only for this
    // panel.
    if (GameSaveData* save = ScreenServices::Get().SaveData()) save->isMuteSFX = isSoundOff;
    ShowSoundPicture();
}

void PausePanelUI::ShowSoundPicture() {
    if (engine::Image* image = soundBtnImage.Get())
        image->artId = isSoundOff ? soundOffSprite : soundOnSprite;
}

PausePanelUI* PausePanelUI::Build(engine::GameObject* parent) {
    using namespace ui;
    engine::ModalPanel* modal = AddModalRoot(parent, "PausePanelUI");
    if (!modal) return nullptr;
    engine::GameObject* root = &modal->gameObject();
    // Made inactive before the component is added, so OnEnable first runs when the panel is shown,
    // with the button handles already filled in.
    root->SetActive(false);

    engine::Image* panel = AddPanel(root, "Panel", Centered({560, 740}, {0, 20}));
    engine::GameObject* p = &panel->gameObject();
    AddTitle(p, Tr("pause.title"));

    engine::Button* resume = AddButton(p, "continueBtn", Tr("pause.continue"), ButtonColor::Green,
                                       Box{{0.5f, 1.0f}, {0, -170}, kWideButton});
    engine::Button* back = AddButton(p, "backToMenuBtn", Tr("common.backToMenu"), ButtonColor::Yellow,
                                     Box{{0.5f, 1.0f}, {0, -295}, kWideButton});
    engine::Button* settings = AddButton(p, "settingsBtn", Tr("settings.title"), ButtonColor::Blue,
                                         Box{{0.5f, 1.0f}, {0, -420}, kWideButton});

    AddLabel(p, "SoundLabel", Tr("pause.sound"), kBodyFont, Box{{0.5f, 0.0f}, {-60, 110}, {120, 60}});
    engine::Button* sound =
        AddIconButton(p, "soundBtn", "icon_sound_on", Box{{0.5f, 0.0f}, {60, 110}, {100, 100}});

    auto* ui = root->AddComponent<PausePanelUI>();
    ui->continueBtn = resume;
    // Back and the first focus both go to continue, so leaving the battle takes a deliberate
    // choice of the other button.
    modal->backControl = resume;
    modal->firstFocus = resume;
    ui->backToMenuBtn = back;
    ui->soundBtn = sound;
    ui->settingsBtn = settings;
    ui->soundBtnImage = sound->GetComponent<engine::Image>();
    return ui;
}

}  // namespace rg
