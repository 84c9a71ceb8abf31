/*
 * Runs one sequence from Start that replaces the active scene with the manager scene.
 */
#include "core/SplashLoader.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace rg {

void SplashLoader::Start() { StartSequence(LoadManagerScene()); }

engine::Sequence SplashLoader::LoadManagerScene() {
    engine::SceneManager& scenes = world().scenes();
    engine::Scene* active = scenes.GetActiveScene();
    currentScene = active ? active->name() : std::string();
    if (!scenes.IsRegistered(managerScene)) {
        engine::Log::Error("splash: no manager scene '{}' to load; the game cannot start", managerScene);
        co_return;
    }
    co_await scenes.LoadSceneAsync(managerScene);
    // Unloading comes last because the active scene holds this component; an empty name means
    // there was no scene to unload.
    if (!currentScene.empty()) co_await scenes.UnloadSceneAsync(currentScene);
}

}  // namespace rg
