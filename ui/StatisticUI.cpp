/*
 * Builds the result panel of a battle and runs its reward list. `ShowResult` dresses the panel for
 * a win or a loss, asks for the interstitial and shows it; `SetRewardInfo` then starts a coroutine
 * that hides both buttons, adds one slot at a time and brings the buttons back. The panel has to
 * be shown before the list starts, as a hidden one refuses it. Clicks are passed on to
 * `ScreenServices`.
 */
#include "ui/StatisticUI.h"

#include <fmt/format.h>

#include "art/ResultArt.h"
#include "config/Texts.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "ui/GridLayout.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

namespace {

// The panel's tint and the dim behind it, warm for a won battle and cold for a lost one.
constexpr engine::Color kWonPanel = engine::Color::Hex(0xFFFFFF);
constexpr engine::Color kLostPanel = engine::Color::Hex(0xD3DAE6);
constexpr engine::Color kWonDim = engine::Color::Hex(0x1C1408, 150);
constexpr engine::Color kLostDim = engine::Color::Hex(0x070A14, 200);

}  // namespace

void StatisticUI::Awake() {
    if (engine::Button* b = ShareBtn.Get()) buttons_ += b->onClick.Subscribe([this] { OnClickShare(); });
    if (engine::Button* b = returnToMenuBtn.Get())
        buttons_ += b->onClick.Subscribe([this] { OnClickReturn(); });
}

void StatisticUI::Show() {
    ScreenServices::Get().ShowInterAd();
    View::Show();
}

void StatisticUI::ShowResult(bool won) {
    // Set before showing, so the panel does not appear in the mood of an earlier result.
    SetMood(won);
    Show();
}

// Touches only the parts whose handles yield something, and can be called again at will. Rays and
// stars follow `won` while the storm takes the opposite, so the two sets are not shown together.
void StatisticUI::SetMood(bool won) {
    won_ = won;
    if (engine::Text* title = title_.Get()) title->SetText(Tr(won ? "result.won" : "result.lost"));
    if (engine::Image* ribbon = ribbon_.Get()) ribbon->artId = won ? "ui_ribbon_win" : "ui_ribbon_lose";
    if (engine::Image* panel = panel_.Get()) panel->color = won ? kWonPanel : kLostPanel;
    if (engine::GameObject* rays = rays_.Get()) rays->SetActive(won);
    if (engine::GameObject* stars = stars_.Get()) stars->SetActive(won);
    if (engine::GameObject* storm = storm_.Get()) storm->SetActive(!won);
    if (auto* modal = GetComponent<engine::ModalPanel>()) modal->dimColor = won ? kWonDim : kLostDim;
}

void StatisticUI::SetContentInfo(int waves, int enemiesDied) {
    if (engine::Text* text = statisticContentText.Get())
        text->text = Tr("result.summary", waves, enemiesDied);
}

void StatisticUI::SetRewardInfo(std::vector<RewardPair> list) {
    // Stopped before the check below, so even a refused call ends the earlier list. A list stopped
    // midway does not reach its own call that returns the buttons; the new one does that.
    StopSequence(listing_);
    // Rewards given while the panel is hidden are dropped, not kept for the next showing.
    if (!isActiveAndEnabled()) {
        engine::Log::Warn("result panel: rewards listed while the panel is hidden; show it first");
        return;
    }
    listing_ = StartSequence(ListRewards(std::move(list)));
}

engine::Sequence StatisticUI::ListRewards(std::vector<RewardPair> list) {
    SetButtonsShown(false);
    co_await engine::WaitRealSeconds(kItemInterval);
    for (const RewardPair& item : list) {
        // Looked up anew for each item, since the grid may have gone during a wait. Without a grid
        // no slot is made, but the waits go on and the buttons still return.
        engine::GameObject* grid = rewardGrid.Get();
        RewardSlot* slot = grid ? (rewardUI ? rewardUI(grid) : RewardSlot::Build(grid)) : nullptr;
        if (slot) slot->SetInfo(item.x, item.y);
        co_await engine::WaitRealSeconds(kItemInterval);
    }
    SetButtonsShown(true);
}

void StatisticUI::SetButtonsShown(bool shown) {
    if (engine::Button* b = returnToMenuBtn.Get()) b->gameObject().SetActive(shown);
    if (engine::Button* b = ShareBtn.Get()) b->gameObject().SetActive(shown);
}

void StatisticUI::OnClickShare() {
    ScreenServices& services = ScreenServices::Get();
    services.PlayBtnClick();
    services.ShareWXMessage();
}

void StatisticUI::OnClickReturn() {
    ScreenServices& services = ScreenServices::Get();
    services.PlayBtnClick();
    services.LoadMenu();
}

StatisticUI* StatisticUI::Build(engine::GameObject* parent) {
    using namespace ui;
    engine::ModalPanel* modal = AddModalRoot(parent, "StatisticUI");
    if (!modal) return nullptr;
    engine::GameObject* root = &modal->gameObject();
    root->SetActive(false);

    // Behind the panel, the rays of a won battle come out from under its title.
    engine::Image* rays = AddImage(root, "Rays", art::ResultRaysId, Centered({860, 860}, {0, 400}));
    rays->raycastTarget = false;
    engine::Image* panel = AddPanel(root, "Panel", Centered({620, 760}, {0, 20}));
    engine::GameObject* p = &panel->gameObject();
    engine::Text* title = AddTitle(p, Tr("result.won"));
    engine::Image* stars = AddImage(p, "Stars", art::ResultStarsId, Box{{0.5f, 1.0f}, {0, 84}, {300, 110}});
    stars->raycastTarget = false;
    engine::Image* storm = AddImage(p, "Storm", art::ResultStormId, Box{{0.5f, 1.0f}, {0, 92}, {240, 130}});
    storm->raycastTarget = false;
    // The title's ribbon lies over the stars' and the cloud's lower edge.
    if (engine::GameObject* ribbon = p->FindChild("TitleRibbon")) ribbon->SetAsLastSibling();

    engine::Text* summary =
        AddLabel(p, "statisticContentText", "", kBodyFont, Box{{0.5f, 1.0f}, {0, -150}, {520, 110}});
    summary->lineSpacing = 1.15f;

    AddLabel(p, "RewardCaption", Tr("reward.title"), kSmallFont, Box{{0.5f, 1.0f}, {0, -238}, {300, 40}});
    // Hung by its top edge, the grid reaches from -270 down to -590; the buttons are centred at
    // -670, 90 above the panel's bottom.
    engine::GameObject* grid =
        AddNode(p, "rewardGrid", Box{{0.5f, 1.0f}, {0, -270}, {560, 320}, {0.5f, 1.0f}});
    grid->AddComponent<GridLayout>();

    engine::Button* share = AddButton(p, "ShareBtn", Tr("result.share"), ButtonColor::Blue,
                                      Box{{0.5f, 0.0f}, {-135, 90}, kHalfButton});
    engine::Button* back = AddButton(p, "returnToMenuBtn", Tr("common.backToMenu"), ButtonColor::Green,
                                     Box{{0.5f, 0.0f}, {135, 90}, kHalfButton});

    // Added while the root is inactive, so `Awake` runs at the first showing, when the handles
    // below are filled. Any earlier it would find no buttons to subscribe to.
    auto* ui = root->AddComponent<StatisticUI>();
    ui->returnToMenuBtn = back;
    modal->backControl = back;
    modal->firstFocus = back;
    ui->ShareBtn = share;
    ui->statisticContentText = summary;
    ui->rewardGrid = grid;
    ui->rewardUI = [](engine::GameObject* g) { return RewardSlot::Build(g); };
    ui->title_ = title;
    // The ribbon's picture is on the title text's parent. With no title the handle stays empty and
    // `SetMood` passes over it.
    ui->ribbon_ = title ? title->gameObject().parent()->GetComponent<engine::Image>() : nullptr;
    ui->panel_ = panel;
    ui->rays_ = &rays->gameObject();
    ui->stars_ = &stars->gameObject();
    ui->storm_ = &storm->gameObject();
    // Comes after the handles are set because it works through them. Stars and storm were both
    // created active; this switches the storm off.
    ui->SetMood(true);
    return ui;
}

}  // namespace rg
