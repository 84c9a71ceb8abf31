#pragma once
// The bridge between the app and the game: what the app calls to set the game up in a world
// and to ask it about itself (for the automation console), so that app/ needs to know no game
// class. Everything here runs on the main thread.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {
class Renderer;
class World;
}  // namespace engine

namespace rg {

class GameData;
class MiniGameFileSystem;
class PowerUpCatalog;

// The command line's choices that reach the game.
struct GameSettings {
    std::string platform = "Android";              // --platform
    std::optional<std::filesystem::path> dataDir;  // --data
    bool showcase = false;                         // --showcase: the engine showcase scene
    std::function<bool()> screenShakeOn{};         // the player's setting; unset: on
    // Where the mini-game host keeps its files on WX (the browser's storage); null: the save folder.
    std::shared_ptr<MiniGameFileSystem> miniGameFileSystem{};
};

// What a running game keeps for the whole run (the loaded data). The app destroys the world
// before the session.
class GameSession {
public:
    GameSession();
    ~GameSession();
    std::unique_ptr<GameData> data;
    std::unique_ptr<PowerUpCatalog> powerUps;
};

// Loads the data, registers art and scenes, hooks the user interface into the renderer and
// queues the first scene. Null with `error` set when the data or a setting is at fault.
std::unique_ptr<GameSession> SetUpGame(engine::World& world, engine::Renderer& renderer,
                                       const GameSettings& settings, std::string& error);
// The window lost focus or was minimised, on any platform: a running battle pauses, and the
// save is written with the time stamp that stamina earned while away counts from.
void OnAppHidden(engine::World& world);
// The window is back in front; a paused battle waits for the player to close the pause panel.
void OnAppShown(engine::World& world);
// The program is about to end (window closed, stop signal, `quit`): saves the player's progress.
void OnAppQuit(engine::World& world);
// The current game state's name, "None" before the game manager runs.
std::string CurrentGameStateName(engine::World& world);
// Raises a piece command by name ("left", "right", "rotate", "drop").
bool RaisePieceCommand(engine::World& world, const std::string& command, std::string& error);
// The console's `exp N`: battle experience for the battle in play; false (with `error`) when
// no battle is in play.
bool AddBattleExpCommand(engine::World& world, int amount, std::string& error);
// The state dump of the automation console (the app adds frame and time scale). In a battle
// it has `view`: the world rectangle {x, y, w, h} (x, y lower-left) the lane is seen through.
nlohmann::json DescribeState(engine::World& world);
// The save text the save manager would write now.
bool CurrentSaveText(engine::World& world, std::string& out, std::string& error);

}  // namespace rg
