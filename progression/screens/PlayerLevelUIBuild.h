#pragma once
// Builders of the level displays: the menu's player level (`BuildPlayerLevelUI`) and the parts
// every level display shares, which the battle's level bar is made of too (the stage scene
// builds that one). What they make belongs to the scene under `parent`.

#include <string>

#include "ui/UiBuilders.h"

namespace engine {
class GameObject;
}

namespace rg {

class PlayerLevelUI;

// A level display named `name` under `parent`: a dark track, a fill bar ("Slider") and the
// level number ("LevelText") at its left end. Null (logged) without a parent.
PlayerLevelUI* BuildPlayerLevelUI(engine::GameObject* parent, const std::string& name, const ui::Box& box);

// The track, the bar ("Slider") and the level badge ("LevelText") of a display `view` on `root`,
// sized by `box`.
void AddLevelDisplayParts(engine::GameObject* root, PlayerLevelUI* view, const ui::Box& box);

}  // namespace rg
