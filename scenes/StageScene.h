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

// `data` (may be null in tests: the board then carries no soldiers) gives the soldier kinds and
// cards; it must outlive the scene.
void BuildStageScene(engine::Scene& scene, engine::World& world, const GameData* data = nullptr);

}  // namespace rg
