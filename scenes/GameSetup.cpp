#include "scenes/GameSetup.h"

#include "art/Art.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "scenes/DemoScene.h"

namespace rg {

void SetUpGame(engine::World& world, engine::Renderer& renderer) {
    art::RegisterAllArt();
    renderer.AddOverlayPass(100, [&world](engine::DrawList& list) { engine::Canvas::DrawAll(world, list); });
    world.scenes().Register(kDemoSceneName, BuildDemoScene);
    world.scenes().LoadSceneAsync(kDemoSceneName);
}

void OnAppHidden(engine::World&) {}

void OnAppQuit(engine::World&) {}

std::string CurrentGameStateName(engine::World&) { return "None"; }

bool RaisePieceCommand(engine::World&, const std::string& command, std::string& error) {
    error = "no board is in play to take '" + command + "'";
    return false;
}

nlohmann::json DescribeState(engine::World& world) {
    nlohmann::json scenes = nlohmann::json::array();
    for (int i = 0; i < world.scenes().sceneCount(); ++i)
        if (const auto* s = world.scenes().GetSceneAt(i); s->isLoaded() && !s->name().empty())
            scenes.push_back(s->name());
    return {{"gameState", CurrentGameStateName(world)}, {"scenes", scenes}, {"panels", nlohmann::json::array()}};
}

bool CurrentSaveText(engine::World&, std::string&, std::string& error) {
    error = "no save manager is running";
    return false;
}

}  // namespace rg
