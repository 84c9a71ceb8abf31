/*
 * Assembles the menu screen as a tree of nodes and runs its live parts: the gear button, the tips
 * line and the passing on of tour events. Build makes the children first, then adds the component
 * and fills in its handles; Start later registers the screen with ScreenServices and makes the
 * first subscription. From then on the gear's subscription follows the component's enabled state,
 * dropped in OnDisable and made again in OnEnable.
 */
#include "ui/MenuUI.h"

#include "common/GameSaveData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/GoldUI.h"
#include "ui/IdleCalm.h"
#include "ui/LevelSelectionScrollPage.h"
#include "ui/NoviceGuidePanel.h"
#include "ui/ScreenServices.h"
#include "ui/SettingsPanelUI.h"
#include "ui/TipsUI.h"
#include "ui/UiBuilders.h"

namespace rg {

void MenuUI::Start() {
    ScreenServices::Get().RegisterMenuUI(*this);
    started = true;
    FollowButtons();
}

// The links are given after the component is made, so the first subscription waits for Start.
void MenuUI::OnEnable() {
    if (started) FollowButtons();
}

void MenuUI::FollowButtons() {
    // Clearing first makes this call repeatable: however often it runs, one tap on the gear opens
    // the panel once.
    clicks_.Clear();
    if (engine::Button* b = settingsBtn.Get())
        clicks_ += b->onClick.Subscribe([this] {
            ScreenServices::Get().PlayBtnClick();
            if (SettingsPanelUI* panel = settingsPanel.Get()) panel->Show();
        });
}

void MenuUI::OnDisable() { clicks_.Clear(); }

void MenuUI::AdvanceGuide(const std::string& eventName) {
    const GameSaveData* save = ScreenServices::Get().SaveData();
    // With no save record the event is dropped, just as when the tour is finished.
    if (!save || save->isMenuUIGuideFinished) return;
    // The handle holds a plain View, so an empty handle or a view of another type casts to null
    // and the event goes unheard.
    if (auto* guide = dynamic_cast<NoviceGuidePanel*>(NoviceGuide.Get())) guide->NextStep(eventName);
}

void MenuUI::ShowTips(const std::string& description) {
    TipsUI* tips = tipsUI.Get();
    if (!tips) {
        engine::Log::Warn("menu: no tips line for \"{}\"", description);
        return;
    }
    tips->Show();
    tips->SetTips(description);
}

MenuUI* MenuUI::Build(engine::GameObject* parent, int stagePageCount) {
    using namespace ui;
    engine::GameObject* root = AddStretchNode(parent, "MenuUI");
    if (!root) return nullptr;

    AddImage(root, "Backdrop", "bg_grass", Box{{0.5f, 0.5f}, {}, {720, 1280}})->raycastTarget = false;

    // The two 150 margins equal the heights of the top bar and of TabBarSlot, so the pages fill
    // the space between them.
    engine::GameObject* pages = AddStretchNode(root, "Pages", 0, 150, 0, 150);
    AddStretchNode(pages, "ArmyPage")->SetActive(false);
    engine::GameObject* battlePage = AddStretchNode(pages, "BattlePage");
    AddStretchNode(pages, "SkillPage")->SetActive(false);
    LevelSelectionScrollPage* stages = LevelSelectionScrollPage::Build(battlePage, stagePageCount);

    engine::GameObject* topBar = AddNode(root, "TopBar", Box{{0.5f, 1.0f}, {0, -75}, {720, 150}});
    AddImage(topBar, "Back", "", Box{{0.5f, 0.5f}, {}, {720, 150}}, Color::Hex(0x1E2233, 110))
        ->raycastTarget = false;
    AddNode(topBar, "PlayerLevelSlot", Box{{0.0f, 0.5f}, {130, 0}, {240, 110}});
    AddNode(topBar, "TiLiSlot", Box{{0.5f, 0.5f}, {0, 0}, {200, 110}});
    GoldUI* gold = GoldUI::Build(topBar);
    engine::Button* gear =
        AddIconButton(topBar, "settingsBtn", "icon_gear", Box{{1.0f, 1.0f}, {-44, -123}, {58, 58}});

    AddNode(root, "TabBarSlot", Box{{0.5f, 0.0f}, {0, 75}, {720, 150}});
    // The order of creation matters here: the overlay comes first, the settings layer above it and
    // the tips line on top.
    AddStretchNode(root, "Overlay");
    SettingsPanelUI* settings = SettingsPanelUI::Build(AddStretchNode(root, "SettingsLayer"));
    TipsUI* tips = TipsUI::Build(root);

    root->AddComponent<IdleCalm>();
    auto* ui = root->AddComponent<MenuUI>();
    ui->StageSelectionUI = stages;
    ui->goldUI = gold;
    ui->tipsUI = tips;
    ui->settingsBtn = gear;
    ui->settingsPanel = settings;
    return ui;
}

}  // namespace rg
