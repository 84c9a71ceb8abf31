#pragma once
// The level displays that join the game flow to the screens: the battle's level bar on the HUD,
// following the stage manager's battle level, and the link through which the menu state
// redraws the menu's player level. The stage and manager scene builders call these.

namespace engine {
class GameObject;
}

namespace rg {

class LevelUpUI;
class StageManager;
struct GameFlowLinks;

// The battle's level bar ("BattleLevelBar") across the HUD under `hud`, following the battle
// level of `stage`.
LevelUpUI* BuildBattleLevelBar(engine::GameObject* hud, StageManager& stage);

// Sets `links.refreshPlayerLevelUI` so that the menu state redraws a PlayerLevelUI; a view of
// another kind is refused with an error.
void LinkPlayerLevelUI(GameFlowLinks& links);

}  // namespace rg
