#pragma once
// The stage scene: one battle of the stage `GameManager::stageIndexLoaded` names. It holds the
// camera over the board and the lane, the backdrop, the stage manager, the confetti of a won
// battle, and the HUD canvas with the battle HUD and its panels. The board, the spawners and
// the units join it as they are built. Built fresh for every battle, so everything in it
// starts from nothing.

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace rg {

inline constexpr const char* kStageSceneName = "Stage";

class GameData;
class GameUI;
struct PowerUpPoolProfile;

// Gives the battle HUD what it follows: the board's danger events, the waves started, the
// enemies' deaths, the battle's gold and the sound of its banners.
void LinkHudToBattle(GameUI& hud);

// `data` gives the soldier kinds, cards, enemy kinds and waves; it must outlive the scene. Null
// (flow tests) makes a battle without soldiers on the pieces and without enemies. `powerUps` is
// the pool the battle's level-ups offer from (it must outlive the scene); null: no offers.
void BuildStageScene(engine::Scene& scene, engine::World& world, const GameData* data = nullptr,
                     const PowerUpPoolProfile* powerUps = nullptr);

}  // namespace rg
