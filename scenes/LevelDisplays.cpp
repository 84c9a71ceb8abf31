/*
 * Connects level figures to the widgets that show them, in two ways. In battle a new bar is built
 * under the HUD and told to follow the stage's level system; for the menu only a callback is
 * installed, and it pushes the figures it is given into an existing view.
 */
#include "scenes/LevelDisplays.h"

#include "core/GameFlowLinks.h"
#include "core/StageManager.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "powerups/LevelUpUI.h"
#include "progression/screens/PlayerLevelUI.h"
#include "progression/screens/PlayerLevelUIBuild.h"
#include "ui/UiBuilders.h"

namespace rg {

LevelUpUI* BuildBattleLevelBar(engine::GameObject* hud, StageManager& stage) {
    if (!hud) {
        engine::Log::Error("BuildBattleLevelBar: no HUD to put the bar on");
        return nullptr;
    }
    // Along the bottom, over the grass under the lane's road, clear of the board and the fight.
    const ui::Box box{{0.5f, 0.0f}, {0.0f, 16.0f}, {560.0f, 44.0f}, {0.5f, 0.0f}};
    engine::GameObject* root = ui::AddNode(hud, "BattleLevelBar", box);
    if (!root) return nullptr;
    auto* bar = root->AddComponent<LevelUpUI>();
    AddLevelDisplayParts(root, bar, box);
    // Follow comes after the display parts are added, so the bar has its parts when it starts
    // following.
    bar->Follow(stage.levelSystem);
    return bar;
}

void LinkPlayerLevelUI(GameFlowLinks& links) {
    links.refreshPlayerLevelUI = [](View& view, int currentLevel, int currentExp,
                                    int expRequiredForNextLevel) {
        // The link passes a plain View, so its real type is checked on each call.
        auto* levelUI = dynamic_cast<PlayerLevelUI*>(&view);
        if (!levelUI) {
            engine::Log::Error("refreshPlayerLevelUI: the menu's level display is not a PlayerLevelUI");
            return;
        }
        levelUI->RefreshUI(currentLevel, currentExp, expRequiredForNextLevel);
    };
}

}  // namespace rg
