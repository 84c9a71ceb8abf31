#pragma once
// The ordinary enemy kinds, drawn by code under the art ids their kinds name: "enemy_slime",
// "enemy_goblin", "enemy_wolf", "enemy_orc", "enemy_troll" and "enemy_golem". Each has its own
// silhouette and colour and poses for walking, attacking and dying (three frames each).

namespace rg::art {

// Registers the six enemy pictures; called with the rest of the game's art.
void RegisterEnemyArt();

}  // namespace rg::art
