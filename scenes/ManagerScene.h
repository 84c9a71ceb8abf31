#pragma once
// The manager scene, loaded by the splash scene and kept for the whole run: the game manager
// with its pause controller, scene loader, stamina manager and screen services; the platform
// module, save manager and advertisement manager; on `WX` the desktop mini-game host, on
// `DizIzaZuza` the desktop login service; and the loading cover on the top canvas. The game
// manager's start-up then loads "Stage" or "Menu" beside it.
//
// `RegisterGameScenes` registers all four scenes of the game with a world; loading
// `kSplashSceneName` then starts a run. The app-facing calls below find the manager scene's
// objects in the world and do nothing before they exist.

#include <string>

// LocalLoginService.h reads the dialog type in an inline method, so the dialog comes first.
// clang-format off
#include "platform/LoginDialog.h"
#include "platform/LocalLoginService.h"
// clang-format on
#include "platform/LocalMiniGameHost.h"
#include "platform/LoginService.h"
#include "platform/PlatformType.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace rg {

class GameData;
struct PowerUpPoolProfile;

inline constexpr const char* kManagerSceneName = "Manager";

// The choices the manager scene is built with (the command line's settings).
struct ManagerSceneSettings {
    PlatformType platformType = PlatformType::Android;
    LocalMiniGameHostSettings hostSettings;  // used on WX
    LocalLoginSettings localLoginSettings;   // used on DizIzaZuza
    LoginSettings loginSettings;             // the client identifier, on DizIzaZuza
    // The authored data: the skill ladder bought skills are applied from, and the stages there
    // are. Not owned; must outlive the world. Null: no skill can be applied and no stage is last.
    const GameData* gameData = nullptr;
    // The power-ups a battle may offer. Not owned; must outlive the world. Null: no offers.
    const PowerUpPoolProfile* powerUpPool = nullptr;
};

void BuildManagerScene(engine::Scene& scene, engine::World& world, const ManagerSceneSettings& settings);

// Registers "Splash", the manager scene, "Menu" and "Stage".
void RegisterGameScenes(engine::World& world, const ManagerSceneSettings& settings);

// The window lost focus ("blur") or was minimised ("hide"), on any platform: the game manager
// pauses a running battle, stamps the time for stamina and saves (see GameManager::OnHide). On
// WX the news goes through the mini-game host's app-hidden event.
void NotifyAppHidden(engine::World& world, const std::string& mode);
// The window came back; a paused battle stays paused, and the next loss of focus counts as a
// new hide.
void NotifyAppShown(engine::World& world);
// The program is about to end: the game manager saves (see GameManager::SaveOnQuit).
void SaveOnQuit(engine::World& world);

}  // namespace rg
