#include "ui/GameUI.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/PausePanelUI.h"
#include "ui/RemindUI.h"
#include "ui/ReviveUI.h"
#include "ui/ScreenServices.h"
#include "ui/StatisticUI.h"
#include "ui/UiBuilders.h"

namespace rg {

void GameUI::Start() {
    ScreenServices::Get().RegisterGameUI(*this);
    if (View* banner = waveInfo.Get()) banner->Hide();
    if (View* banner = bossInfo.Get()) banner->Hide();
}

void GameUI::OnDisable() {
    // A new battle must not start with the glow of the last one.
    if (engine::GameObject* glow = LowHealthGlow.Get()) glow->SetActive(false);
}

GameUI* GameUI::Build(engine::GameObject* parent) {
    using namespace ui;
    engine::GameObject* root = AddStretchNode(parent, "GameUI");
    if (!root) return nullptr;

    AddStretchNode(root, "DangerSlot");
    engine::GameObject* bar = AddNode(root, "HudBar", Box{{0.5f, 1.0f}, {0, -60}, {720, 120}});
    AddNode(bar, "GoldSlot", Box{{0.0f, 0.5f}, {130, 0}, {220, 80}});
    AddNode(bar, "WaveSlot", Box{{0.5f, 0.5f}, {0, 0}, {240, 80}});
    engine::Button* pause = AddIconButton(bar, "pauseBtn", "icon_pause", Box{{1.0f, 0.5f}, {-64, 0}, {88, 88}});

    engine::GameObject* panels = AddStretchNode(root, "Panels");
    ReviveUI* revive = ReviveUI::Build(panels);
    StatisticUI* result = StatisticUI::Build(panels);
    PausePanelUI* pausePanel = PausePanelUI::Build(panels);
    RemindUI* remind = RemindUI::Build(panels);

    auto* ui = root->AddComponent<GameUI>();
    ui->hudCanvasRectransform = parent->GetComponent<engine::RectTransform>();
    ui->pauseBtn = pause;
    ui->reviveUI = revive;
    ui->statisticUI = result;
    ui->pausePanelUI = pausePanel;
    ui->remindUI = remind;
    return ui;
}

}  // namespace rg
