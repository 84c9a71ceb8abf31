#pragma once
// The menu screen's frame: the top bar (player level, stamina, gold and the settings gear), the
// settings panel, the stage selection of
// the battle tab, the tips line, and the slots where the tab bar, the army and skill pages, the
// add-stamina panel and the novice guide are put by their own builders. It stores itself with
// the game manager when it starts, and passes refusals and other short messages to its tips
// line. Lives in the menu scene, built shown by Build.

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace rg {

class GoldUI;
class LevelSelectionScrollPage;
class SettingsPanelUI;
class TipsUI;

class MenuUI : public View {
public:
    engine::Handle<LevelSelectionScrollPage> StageSelectionUI;
    engine::Handle<View> playerLevelUI;
    engine::Handle<View> tiLiUI;
    engine::Handle<GoldUI> goldUI;
    engine::Handle<View> addTiLiUI;
    engine::Handle<View> NoviceGuide;
    engine::Handle<TipsUI> tipsUI;
    // The gear on the top bar opens the settings panel (above the overlay, under the tips).
    engine::Handle<engine::Button> settingsBtn;
    engine::Handle<SettingsPanelUI> settingsPanel;

    // Shows a short message on the tips line.
    void ShowTips(const std::string& description);
    // Reports a menu-tour event (a tab or skill tap) to the tour while the save record says it
    // is not finished; unheard when the menu has no tour panel.
    void AdvanceGuide(const std::string& eventName);

    // Builds the menu under `parent` (the menu's canvas) with `stagePageCount` stage pages.
    // The places left for the other menu parts are the children "TopBar/PlayerLevelSlot",
    // "TopBar/TiLiSlot", "Pages/ArmyPage", "Pages/BattlePage", "Pages/SkillPage", "TabBarSlot"
    // and "Overlay" (panels above everything but the tips).
    static MenuUI* Build(engine::GameObject* parent, int stagePageCount);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FollowButtons();

    engine::SubscriptionBag clicks_;
    bool started = false;
};

}  // namespace rg
