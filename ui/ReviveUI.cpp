/*
 * Runs the revive offer: a countdown, two buttons and the outcome of an advertisement. OnEnable
 * resets the state, so each showing starts with the full time, and Update counts down unless
 * paused or expired. The revive button pauses the countdown and asks for the advertisement;
 * OnFinishWatchAd receives the outcome, raises OnRevive if it was watched to the end, and releases
 * the pause. Refusal is also raised as an event, while running out of time calls ChangeToFailState
 * directly.
 */
#include "ui/ReviveUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "common/GameSaveData.h"
#include "config/Texts.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

void ReviveUI::OnEnable() {
    ScreenServices& services = ScreenServices::Get();
    if (engine::Button* b = reviveBtn.Get()) {
        listeners_ += b->onClick.Subscribe([this] { OnClickRevive(); });
        // Running out of time disables this button, so a new showing has to enable it again.
        b->SetInteractable(true);
    }
    if (engine::Button* b = noBtn.Get()) {
        listeners_ += b->onClick.Subscribe([this] { OnClickNo(); });
        b->SetInteractable(true);
    }
    timer = timeAmount;
    isPauseCountDown = false;
    expired_ = false;
    const GameSaveData* save = services.SaveData();
    // The advertisement mark is hidden only when a save record exists and has isReviveCountAdded
    // set; with no record it shows.
    if (engine::GameObject* mark = reviveAdImage.Get()) mark->SetActive(!(save && save->isReviveCountAdded));
    listeners_ += services.SubscribeFinishWatchAd(
        [this](AdType type, bool finished) { OnFinishWatchAd(type, finished); });
    // Painted at once, so the number left from an earlier showing is replaced without waiting for
    // Update.
    ShowTime();
}

void ReviveUI::OnDisable() { listeners_.Clear(); }

void ReviveUI::Update() {
    // Once expired the timer stays below zero, so without the expired_ check the fail state would
    // be asked for again on each update.
    if (isPauseCountDown || expired_) return;
    // Unscaled time keeps the countdown in real seconds, whatever the game's time scale is.
    timer -= engine::Time::unscaledDeltaTime;
    if (timer >= 0.0f) {
        ShowTime();
        return;
    }
    // Out of time: the battle is lost (the fail state hides this panel).
    expired_ = true;
    if (engine::Button* b = reviveBtn.Get()) b->SetInteractable(false);
    if (engine::Image* ring = countDownRing.Get()) ring->SetFillAmount(0.0f);
    ScreenServices::Get().ChangeToFailState();
}

// Writes the whole seconds left and the matching share of the ring. With timeAmount 10 and timer
// 9.4 the text shows 9 and the ring is filled to 0.94; during the last second the text shows 0. A
// timeAmount of zero or less gives an empty ring instead of a division by zero.
void ReviveUI::ShowTime() {
    const float left = std::max(timer, 0.0f);
    if (engine::Text* text = countDownText.Get())
        text->text = fmt::format(" {0}", static_cast<int>(std::floor(left)));
    if (engine::Image* ring = countDownRing.Get())
        ring->SetFillAmount(timeAmount > 0 ? left / timeAmount : 0.0f);
}

void ReviveUI::OnClickRevive() {
    // Paused before asking: where there are no advertisements the outcome arrives during
    // ShowAd, and it must find the countdown paused so that it can let it go again.
    isPauseCountDown = true;
    ScreenServices& services = ScreenServices::Get();
    services.ShowAd(AdType::Revive);
    services.PlayBtnClick();
}

void ReviveUI::OnClickNo() {
    ScreenServices::Get().PlayBtnClick();
    OnRefuseRevive.Invoke();
}

void ReviveUI::OnFinishWatchAd(AdType adType, bool isFinished) {
    if (adType == AdType::Revive && isFinished) OnRevive.Invoke();
    isPauseCountDown = false;
}

ReviveUI* ReviveUI::Build(engine::GameObject* parent) {
    using namespace ui;
    engine::ModalPanel* modal = AddModalRoot(parent, "ReviveUI");
    if (!modal) return nullptr;
    engine::GameObject* root = &modal->gameObject();
    root->SetActive(false);

    engine::Image* panel = AddPanel(root, "Panel", Centered({600, 700}, {0, 20}));
    engine::GameObject* p = &panel->gameObject();
    AddTitle(p, Tr("revive.title"));
    AddLabel(p, "Message", Tr("revive.message"), kBodyFont, Box{{0.5f, 1.0f}, {0, -150}, {520, 110}});

    engine::Image* ring = AddImage(p, "countDownRing", "ui_countdown_ring", Centered({190, 190}, {0, 40}));
    ring->fillMethod = engine::FillMethod::Radial360;
    engine::Text* count =
        AddLabel(&ring->gameObject(), "countDownText", " 9", kHugeFont - 20, Centered({190, 150}, {-10, 0}));
    // (the text keeps a leading blank; the label sits left by about half of it)
    count->bold = true;

    engine::Button* revive = AddButton(p, "reviveBtn", "  " + Tr("revive.button"), ButtonColor::Green,
                                       Box{{0.5f, 0.0f}, {0, 200}, kWideButton});
    engine::Image* adMark =
        AddImage(&revive->gameObject(), "reviveAdImage", "icon_ad", Box{{0.5f, 0.5f}, {-78, 4}, {58, 58}});
    // The mark lies on top of the revive button, so it must not take the taps meant for the
    // button.
    adMark->raycastTarget = false;
    engine::Button* no = AddButton(p, "noBtn", Tr("revive.giveUp"), ButtonColor::Grey,
                                   Box{{0.5f, 0.0f}, {0, 82}, {260, 88}}, kBodyFont);

    auto* ui = root->AddComponent<ReviveUI>();
    ui->reviveBtn = revive;
    modal->firstFocus = revive;  // no back control: giving up is never a key's slip
    // The handle is to the object rather than the image, because OnEnable switches the whole mark
    // on or off.
    ui->reviveAdImage = &adMark->gameObject();
    ui->noBtn = no;
    ui->countDownText = count;
    ui->countDownRing = ring;
    return ui;
}

}  // namespace rg
