#pragma once
// Builders of the level displays and the link the game flow uses to refresh the menu's one.
// The scene builders call them: `BuildPlayerLevelUI` for the menu's player level (then
// `LinkPlayerLevelUI` on the game manager's links), `BuildBattleLevelBar` on the battle HUD
// once the stage manager exists. What they make belongs to the scene under `parent`.

#include <string>

#include "ui/UiBuilders.h"

namespace engine {
class GameObject;
}

namespace rg {

class LevelUpUI;
class PlayerLevelUI;
class StageManager;
struct GameFlowLinks;

// A level display named `name` under `parent`: a dark track, a fill bar ("Slider") and the
// level number ("LevelText") at its left end. Null (logged) without a parent.
PlayerLevelUI* BuildPlayerLevelUI(engine::GameObject* parent, const std::string& name, const ui::Box& box);

// The battle's level bar ("BattleLevelBar") across the HUD under `hud`, following the battle
// level of `stage`.
LevelUpUI* BuildBattleLevelBar(engine::GameObject* hud, StageManager& stage);

// Sets `links.refreshPlayerLevelUI` so that the menu state redraws a PlayerLevelUI; a view of
// another kind is refused with an error.
void LinkPlayerLevelUI(GameFlowLinks& links);

}  // namespace rg
