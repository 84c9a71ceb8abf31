#pragma once
// The splash scene: the first scene of a run. It holds only the splash loader, which loads the
// manager scene beside it and then unloads the splash scene.

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace rg {

inline constexpr const char* kSplashSceneName = "Splash";

void BuildSplashScene(engine::Scene& scene, engine::World& world);

}  // namespace rg
