#pragma once
// The battle tour of the novice guide: four steps over the board that teach moving the piece
// left and right, turning it and dropping it, each with a hint in a bubble below the board and a
// hand acting out the gesture (the keys are named too). The steps wait for the board's command
// events ("moveLeft", "moveRight", "rotate", "drop"); the order and looks here are the game's
// authored content. Built hidden into the battle HUD by the stage scene; the battle state shows
// it and runs step 0 for a player who has not finished it.

#include "engine/base/Math.h"

namespace engine {
class GameObject;
}

namespace rg {

class NoviceGuidePanel;

// Builds the panel under `parent` (the HUD's panel layer), highlighting `boardWorldRect`.
NoviceGuidePanel* BuildBattleGuide(engine::GameObject* parent, engine::Rect boardWorldRect);

}  // namespace rg
