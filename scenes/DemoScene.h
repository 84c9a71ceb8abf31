#pragma once
// A showcase scene that exercises the engine end to end until the game's own scenes exist:
// sprites drawn by the art code, a running tween, a particle effect, a button that reacts and
// Chinese text.

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace rg {

inline constexpr const char* kDemoSceneName = "Demo";

void BuildDemoScene(engine::Scene& scene, engine::World& world);

}  // namespace rg
