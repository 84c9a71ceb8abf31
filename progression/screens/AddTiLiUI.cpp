/*
 * Offers stamina in return for watching an advertisement. The yes button only starts the
 * advertisement; its outcome comes back through a static AdManager event, heard while this panel
 * is enabled. A finished one opens the reward panel, hands it the amount and closes this panel.
 * Build creates the controls in code and links them to the component.
 */
#include "progression/screens/AddTiLiUI.h"

#include "config/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "platform/AdManager.h"
#include "progression/screens/GainItemsUI.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

void AddTiLiUI::Awake() {
    if (engine::Button* yes = yesBtn.Get()) buttons += yes->onClick.Subscribe([this] { OnClickYes(); });
    if (engine::Button* close = closeBtn.Get())
        buttons += close->onClick.Subscribe([this] {
            ScreenServices::Get().PlayBtnClick();
            Hide();
        });
}

void AddTiLiUI::Show() {
    View::Show();
    if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
}

void AddTiLiUI::Hide() {
    View::Hide();
    // Pairs with Show, so the banner goes away with the panel. Without an ad manager the panel
    // still opens and closes.
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}

void AddTiLiUI::OnEnable() {
    adFinished = AdManager::OnFinishWatchAd.Subscribe(
        [this](AdType type, bool finished) { OnFinishWatchAd(type, finished); });
}

// The event is static and its handler captures `this`, so the subscription is dropped whenever the
// panel is disabled.
void AddTiLiUI::OnDisable() { adFinished.Reset(); }

void AddTiLiUI::OnClickYes() {
    // Nothing is paid here and the panel stays open, since it must be enabled to hear the outcome.
    if (AdManager* ads = AdManager::Instance()) ads->ShowAd(AdType::AddTiLi);
    ScreenServices::Get().PlayBtnClick();
}

void AddTiLiUI::OnFinishWatchAd(AdType adType, bool isFinished) {
    // The event reports other kinds of advertisement too. One that was not finished pays nothing
    // and leaves the panel open for another try.
    if (adType != AdType::AddTiLi || !isFinished) return;
    GainItemsUI* rewards = gainItemsUI.Get();
    if (!rewards) return;
    rewards->Show();
    rewards->GainTiLI(kAdStamina);
    // Its job is done: the reward panel's return leaves the player on the stage page.
    Hide();
}

AddTiLiUI* AddTiLiUI::Build(engine::GameObject* parent, GainItemsUI* rewards) {
    using namespace ui;
    engine::ModalPanel* modal = AddModalRoot(parent, "AddTiLiUI");
    if (!modal) return nullptr;
    engine::GameObject* root = &modal->gameObject();
    // Made inactive before the component is added: Awake subscribes only to buttons already
    // assigned, and that happens at the end of this method.
    root->SetActive(false);

    engine::Image* panel = AddPanel(root, "Panel", Centered({600, 460}, {0, 40}));
    engine::GameObject* p = &panel->gameObject();
    AddTitle(p, Tr("stamina.title"));
    AddImage(p, "Icon", "icon_stamina", Box{{0.5f, 1.0f}, {-150, -150}, {110, 110}})->raycastTarget = false;
    // Fixed text, not built from kAdStamina, so the two have to be changed together.
    AddLabel(p, "Amount", "x5", kTitleFont, Box{{0.5f, 1.0f}, {-40, -150}, {120, 80}});
    engine::Text* hint =
        AddLabel(p, "Hint", Tr("stamina.hint"), kBodyFont, Box{{0.5f, 1.0f}, {0, -250}, {520, 60}});
    hint->wrap = true;
    engine::Button* yes = AddButton(p, "yesBtn", Tr("stamina.watch"), ButtonColor::Green,
                                    Box{{0.5f, 0.0f}, {0, 90}, kWideButton});
    // The mark lies on the button and takes no pointer input of its own.
    AddImage(&yes->gameObject(), "AdMark", "icon_ad", Box{{0.0f, 0.5f}, {44, 0}, {52, 52}})->raycastTarget =
        false;
    engine::Button* close =
        AddIconButton(p, "closeBtn", "ui_button_red", Box{{1.0f, 1.0f}, {-20, -20}, {72, 72}});
    AddLabel(&close->gameObject(), "Label", "X", kButtonFont, Box{{0.5f, 0.5f}, {}, {72, 72}}, false);

    auto* view = root->AddComponent<AddTiLiUI>();
    view->yesBtn = yes;
    view->closeBtn = close;
    // Going back uses the close button, with its click sound and Hide.
    modal->backControl = close;
    view->gainItemsUI = rewards;
    return view;
}

}  // namespace rg
