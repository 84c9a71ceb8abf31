#include "ui/StatisticUI.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "ui/GridLayout.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

void StatisticUI::Awake() {
    if (engine::Button* b = ShareBtn.Get()) buttons_ += b->onClick.Subscribe([this] { OnClickShare(); });
    if (engine::Button* b = returnToMenuBtn.Get()) buttons_ += b->onClick.Subscribe([this] { OnClickReturn(); });
}

void StatisticUI::Show() {
    ScreenServices::Get().ShowInterAd();
    View::Show();
}

void StatisticUI::SetContentInfo(int waves, int enemiesDied) {
    if (engine::Text* text = statisticContentText.Get())
        text->text = fmt::format("经过<color=red>{0}</color>天的防守，一共击败<color=red>{1}</color>个来犯的敌人", waves,
                                 enemiesDied);
}

void StatisticUI::SetRewardInfo(std::vector<RewardPair> list) {
    StopSequence(listing_);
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

    engine::Image* panel = AddPanel(root, "Panel", Centered({620, 760}, {0, 20}));
    engine::GameObject* p = &panel->gameObject();
    AddTitle(p, "战斗结算");

    engine::Text* summary = AddLabel(p, "statisticContentText", "", kBodyFont, Box{{0.5f, 1.0f}, {0, -150}, {520, 110}});
    summary->lineSpacing = 1.15f;

    AddLabel(p, "RewardCaption", "获得奖励", kSmallFont, Box{{0.5f, 1.0f}, {0, -238}, {300, 40}});
    engine::GameObject* grid = AddNode(p, "rewardGrid", Box{{0.5f, 1.0f}, {0, -270}, {560, 320}, {0.5f, 1.0f}});
    grid->AddComponent<GridLayout>();

    engine::Button* share = AddButton(p, "ShareBtn", "分享", ButtonColor::Blue, Box{{0.5f, 0.0f}, {-135, 90}, kHalfButton});
    engine::Button* back =
        AddButton(p, "returnToMenuBtn", "返回菜单", ButtonColor::Green, Box{{0.5f, 0.0f}, {135, 90}, kHalfButton});

    auto* ui = root->AddComponent<StatisticUI>();
    ui->returnToMenuBtn = back;
    ui->ShareBtn = share;
    ui->statisticContentText = summary;
    ui->rewardGrid = grid;
    ui->rewardUI = [](engine::GameObject* g) { return RewardSlot::Build(g); };
    return ui;
}

}  // namespace rg
