/*
 * Builds the reminder and answers its two buttons. Awake subscribes them once and hiding does not
 * unsubscribe them, so the reminder can be shown many times without a tap being handled twice. Yes
 * asks ScreenServices for the menu and then hides the panel; no only hides it.
 */
#include "ui/RemindUI.h"

#include "config/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

void RemindUI::Awake() {
    if (engine::Button* b = yesBtn.Get()) buttons_ += b->onClick.Subscribe([this] { OnClickYes(); });
    if (engine::Button* b = noBtn.Get()) buttons_ += b->onClick.Subscribe([this] { OnClickNo(); });
}

void RemindUI::OnClickYes() {
    // Off for good: the menu load replaces this scene, and a second tap must not load twice.
    if (engine::Button* b = yesBtn.Get()) b->SetInteractable(false);
    ScreenServices& services = ScreenServices::Get();
    services.PlayBtnClick();
    services.LoadMenu();
    Hide();
}

void RemindUI::OnClickNo() {
    ScreenServices::Get().PlayBtnClick();
    Hide();
}

RemindUI* RemindUI::Build(engine::GameObject* parent) {
    using namespace ui;
    engine::ModalPanel* modal = AddModalRoot(parent, "RemindUI");
    if (!modal) return nullptr;
    engine::GameObject* root = &modal->gameObject();
    // The root must be inactive before AddComponent: Awake reads yesBtn and noBtn, which are set
    // only afterwards, and it waits for the first showing.
    root->SetActive(false);
    modal->dimColor = engine::Color::Hex(0x0B0F1C, 90);  // the pause panel's dim is already below

    engine::Image* panel = AddPanel(root, "Panel", Centered({560, 440}));
    engine::GameObject* p = &panel->gameObject();
    AddTitle(p, Tr("remind.title"));
    AddLabel(p, "Message", Tr("remind.message"), kBodyFont, Box{{0.5f, 0.5f}, {0, 40}, {480, 120}});
    engine::Button* no = AddButton(p, "noBtn", Tr("common.cancel"), ButtonColor::Grey,
                                   Box{{0.5f, 0.0f}, {-125, 90}, kHalfButton});
    engine::Button* yes =
        AddButton(p, "yesBtn", Tr("common.ok"), ButtonColor::Red, Box{{0.5f, 0.0f}, {125, 90}, kHalfButton});

    auto* ui = root->AddComponent<RemindUI>();
    ui->yesBtn = yes;
    ui->noBtn = no;
    // Both the back control and the first focus are the cancel button, so a hasty key press keeps
    // the battle.
    modal->backControl = no;
    modal->firstFocus = no;
    return ui;
}

}  // namespace rg
