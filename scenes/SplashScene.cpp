#include "scenes/SplashScene.h"

#include "core/SplashLoader.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "scenes/ManagerScene.h"

namespace rg {

void BuildSplashScene(engine::Scene&, engine::World& world) {
    engine::GameObject* loader = world.CreateObject("SplashLoader");
    loader->AddComponent<SplashLoader>()->managerScene = kManagerSceneName;
    // The colour of the loading cover, so the first frames do not flash.
    auto* camera = world.CreateObject("SplashCamera")->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color::Hex(0x17324F);
}

}  // namespace rg
