#pragma once
// The bridge between the app and the game: what the app calls to set the game up in a world
// and to ask it about itself (for the automation console), so that app/ needs to know no game
// class. Everything here runs on the main thread.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Renderer;
class World;
}  // namespace engine

namespace rg {

// Registers art and scenes, hooks the user interface into the renderer, and queues the first
// scene. Called once, right after the world is made.
void SetUpGame(engine::World& world, engine::Renderer& renderer);
// The window lost focus or was minimised.
void OnAppHidden(engine::World& world);
// The program is about to end (window closed, stop signal, `quit`).
void OnAppQuit(engine::World& world);
// The current game state's name, "None" before the game manager runs.
std::string CurrentGameStateName(engine::World& world);
// Raises a piece command by name ("left", "right", "rotate", "drop").
bool RaisePieceCommand(engine::World& world, const std::string& command, std::string& error);
// The state dump of the automation console (the app adds frame and time scale).
nlohmann::json DescribeState(engine::World& world);
// The save text the save manager would write now.
bool CurrentSaveText(engine::World& world, std::string& out, std::string& error);

}  // namespace rg
