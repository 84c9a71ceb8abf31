/*
 * Brings the game up inside a world and afterwards answers the app's commands and questions about
 * it. Setup runs every check that can fail before it changes the world, the renderer or the
 * installed texts, then registers scenes that point into the returned session. The later calls
 * keep no state of their own: they look up the managers, the \"Stage\" scene and the board afresh
 * each time. A command that finds no battle or board returns false with a reason, while the state
 * dump leaves out or nulls what is absent.
 */
#include "scenes/GameSetup.h"

#include "army/ArmySpawner.h"
#include "army/BaseSetup.h"
#include "army/Knight.h"
#include "army/StatusEffects.h"
#include "art/Art.h"
#include "board/BoardConsole.h"
#include "board/ComboUI.h"
#include "board/PlayerInput.h"
#include "board/TetrisSpawner.h"
#include "config/DataError.h"
#include "config/DataSource.h"
#include "config/GameData.h"
#include "config/Texts.h"
#include "core/CurrentGameState.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "enemies/EnemySetup.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Renderer.h"
#include "engine/ui/Canvas.h"
#include "platform/AudioManager.h"
#include "platform/PlatformType.h"
#include "powerups/PowerUp.h"
#include "powerups/PowerUpCatalog.h"
#include "powerups/PowerUpMenu.h"
#include "progression/SaveJson.h"
#include "scenes/DemoScene.h"
#include "scenes/ManagerScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SplashScene.h"
#include "ui/GameUI.h"
#include "ui/MenuUI.h"
#include "ui/NoviceGuidePanel.h"
#include "ui/View.h"
#include "units/Health.h"
#include "units/Lane.h"

namespace rg {

// Both are defined here because the header only forward-declares GameData and PowerUpCatalog, and
// a unique_ptr needs the complete type to destroy what it owns.
GameSession::GameSession() = default;
GameSession::~GameSession() = default;

// `error` is written only on the paths that return null. The platform is parsed first, so a bad
// platform name fails the setup even when only the showcase is asked for.
std::unique_ptr<GameSession> SetUpGame(engine::World& world, engine::Renderer& renderer,
                                       const GameSettings& settings, std::string& error) {
    std::string why;
    const auto platform = ParsePlatformType(settings.platform, &why);
    if (!platform) {
        error = why;
        return nullptr;
    }
    auto session = std::make_unique<GameSession>();
    GameDataLoad load = LoadGameData(settings.dataDir);
    if (!load.data) {
        error = "the game data has faults:\n" + load.Error();
        return nullptr;
    }
    session->data = std::move(load.data);
    // The power-ups are loaded apart from the rest of the data, so the same choice is made again
    // here: the given directory if there is one, the embedded data otherwise.
    const DataSource source =
        settings.dataDir ? DataSource::Directory(*settings.dataDir) : DataSource::Embedded();
    // This loader reports faults by throwing, unlike LoadGameData, which returns them in its
    // result. Only DataError is turned into a null return; any other exception passes on to the
    // caller.
    try {
        session->powerUps = std::make_unique<PowerUpCatalog>(PowerUpCatalog::Load(source));
    } catch (const DataError& e) {
        error = std::string("the game data has faults:\n") + e.what();
        return nullptr;
    }
    DataFaults textFaults;
    // Checks the catalogue against the loaded texts, so it has to wait until both are in memory.
    // Faults are collected and reported together.
    session->powerUps->CheckTexts(session->data->texts, source.Label("powerups"), textFaults);
    if (!textFaults.Empty()) {
        error = "the game data has faults:\n" + textFaults.Text();
        return nullptr;
    }
    // No failure return follows from here on, so shared state may now change. The texts go in
    // before any scene is queued because scene builders call Tr while they build.
    InstallTexts(session->data->texts);
    session->data->soundDetailsListData.RegisterClips(world.audio());

    art::RegisterAllArt();
    // The pass keeps a reference to the world, so the renderer must not run it once the world is
    // gone.
    renderer.AddOverlayPass(100, [&world](engine::DrawList& list) { engine::Canvas::DrawAll(world, list); });
    // The showcase returns before the game's scenes are registered, so no manager scene is queued
    // in this mode. The session is still returned with its data.
    if (settings.showcase) {
        world.scenes().Register(kDemoSceneName, BuildDemoScene);
        world.scenes().LoadSceneAsync(kDemoSceneName);
        return session;
    }
    ManagerSceneSettings ms;
    ms.platformType = *platform;
    ms.hostSettings.screenShakeOn = settings.screenShakeOn;
    ms.hostSettings.fileSystem = settings.miniGameFileSystem;
    // These two are plain pointers into objects the session owns. Returning the session moves only
    // its unique_ptr, so the addresses stay valid, but the session has to outlive the world that
    // uses them.
    ms.gameData = session->data.get();
    ms.powerUpPool = &session->powerUps->profile;
    RegisterGameScenes(world, ms);
    world.scenes().LoadSceneAsync(kSplashSceneName);
    return session;
}

// Passes the mode \"hide\" whether the window was minimised or merely lost focus.
void OnAppHidden(engine::World& world) { NotifyAppHidden(world, "hide"); }

void OnAppShown(engine::World& world) { NotifyAppShown(world); }

void OnAppQuit(engine::World& world) { SaveOnQuit(world); }

std::string CurrentGameStateName(engine::World&) {
    GameManager* gm = GameManager::Instance();
    return std::string(ToString(gm ? gm->currentGameState : CurrentGameState::None));
}

// True means that the command was raised, not that a piece moved. \"pause\" is handled first
// because it goes to the HUD and needs no board; every other name meets the board check first, so
// even an unknown name gets the \"no board\" error when there is none.
bool RaisePieceCommand(engine::World& world, const std::string& command, std::string& error) {
    if (command == "pause") {
        // As the pause key: the pause button, or the continue button while paused.
        GameManager* gm = GameManager::Instance();
        // The conditional covers the whole `&&`, so GameUI() is called only when the manager
        // exists and \"Stage\" is found.
        rg::GameUI* hud = gm && world.scenes().GetSceneByName("Stage") ? gm->GameUI() : nullptr;
        if (!hud) {
            error = "no battle is in play to take 'pause'";
            return false;
        }
        std::string why;
        if (hud->OnPauseKey(&why)) return true;
        error = "pause cannot be pressed now: " + why;
        return false;
    }
    if (!world.FindObjectOfType<TetrisSpawner>()) {
        error = "no board is in play to take '" + command + "'";
        return false;
    }
    // Raised exactly as the input component raises them, so the board hears them the same way.
    if (command == "left") {
        PlayerInput::onMoveLeft.Invoke();
    } else if (command == "right") {
        PlayerInput::onMoveRight.Invoke();
    } else if (command == "rotate") {
        PlayerInput::onRotate.Invoke();
    } else if (command == "drop") {
        PlayerInput::onDrop.Invoke();
    } else {
        error = "unknown piece command '" + command + "' (left, right, rotate, drop, pause)";
        return false;
    }
    return true;
}

bool AddBattleExpCommand(engine::World& world, int amount, std::string& error) {
    // Both the manager and the \"Stage\" scene are required, the same pair DescribeState asks for
    // before it reports battle figures.
    StageManager* stage = StageManager::Instance();
    if (!stage || !world.scenes().GetSceneByName("Stage")) {
        error = "no battle is in play to take experience";
        return false;
    }
    stage->levelSystem.AddExp(amount);
    return true;
}

namespace {

// The novice guide on display: the battle HUD's or the menu's panel, whichever shows.
nlohmann::json DescribeGuide(GameManager* gm) {
    // Returning nullptr here yields a JSON null, not an empty object.
    if (!gm) return nullptr;
    View* panels[] = {gm->GameUI() ? gm->GameUI()->tuning.NoviceGuide.Get() : nullptr,
                      gm->MenuUI() ? gm->MenuUI()->NoviceGuide.Get() : nullptr};
    // An empty slot or a panel of another type gives a null cast and is skipped. The first guide
    // with a non-null state wins, so the HUD's panel goes before the menu's.
    for (View* view : panels)
        if (const auto* guide = dynamic_cast<const NoviceGuidePanel*>(view))
            if (nlohmann::json j = guide->ConsoleState(); !j.is_null()) return j;
    return nullptr;
}

}  // namespace

// The keys gameState, stageIndexLoaded, scenes, panels, audio and guide are present in every dump,
// though audio and guide may be null. The others, such as battle, board, hud, menu and soldiers,
// appear only when their source exists, so a reader must test for them.
nlohmann::json DescribeState(engine::World& world) {
    nlohmann::json scenes = nlohmann::json::array();
    // Scenes still loading and scenes without a name are left out.
    for (int i = 0; i < world.scenes().sceneCount(); ++i)
        if (const auto* s = world.scenes().GetSceneAt(i); s->isLoaded() && !s->name().empty())
            scenes.push_back(s->name());
    nlohmann::json panels = nlohmann::json::array();
    for (View* view : world.FindObjectsOfType<View>())
        if (view->IsShown()) panels.push_back(view->gameObject().name);

    GameManager* gm = GameManager::Instance();
    nlohmann::json j = {{"gameState", CurrentGameStateName(world)},
                        {"stageIndexLoaded", gm ? gm->stageIndexLoaded : 0},
                        {"scenes", scenes},
                        {"panels", panels}};
    // The two wave figures start at 0 and are overwritten further down from DescribeEnemies, once
    // the HUD is known to exist. Without a HUD they stay 0.
    if (StageManager* sm = StageManager::Instance(); sm && gm && world.scenes().GetSceneByName("Stage")) {
        j["battle"] = {{"gold", sm->CurrentGold()},
                       {"kills", sm->enemiesDeadCount()},
                       {"level", sm->levelSystem.GetCurrentLevel()},
                       {"exp", sm->levelSystem.GetCurrentExp()},
                       {"expRequired", sm->levelSystem.GetExpRequiredForNextLevel()},
                       {"wave", 0},
                       {"waveAmount", 0}};
    }
    if (TetrisSpawner* board = world.FindObjectOfType<TetrisSpawner>()) {
        // This assignment replaces the whole \"board\" value, so it must come before the boss
        // effects are written into it.
        j["board"] = DescribeBoard(*board);
        DescribeBossBoardEffects(world, j["board"]);
    }
    if (gm && gm->GameUI() && world.scenes().GetSceneByName("Stage")) {
        j["hud"] = gm->GameUI()->ConsoleState();
        const ComboUI* combo = world.FindObjectOfType<ComboUI>();
        j["hud"]["combo"] = combo ? combo->ConsoleState() : nlohmann::json(nullptr);
        const nlohmann::json enemies = DescribeEnemies();
        // DescribeEnemies returns one object whose parts are spread out: the list becomes the
        // top-level \"enemies\", while its wave numbers join \"battle\". `value` supplies the
        // default when a key is missing, but it throws if the result is not an object.
        j["enemies"] = enemies.value("enemies", nlohmann::json::array());
        j["bosses"] = DescribeBosses();
        // If the block above did not create \"battle\", indexing creates it here, and it then
        // holds only the wave keys.
        j["battle"]["wave"] = enemies.value("wave", 0);
        j["battle"]["waveAmount"] = enemies.value("waveAmount", 0);
        j["battle"]["nextWave"] = enemies.value("nextWave", nlohmann::json(nullptr));
        j["base"] = DescribeBase(world);
        // The world rectangle the lane is seen through: every unit in the fight stands in it.
        if (const engine::Camera* lane = engine::Camera::Showing({EnemyEntryX, Lane::GroundY})) {
            const engine::Rect view = lane->VisibleWorldRect();
            j["view"] = {{"x", view.x}, {"y", view.y}, {"w", view.w}, {"h", view.h}};
        }
        j["statuses"] = DescribeStatuses();
        // The cast gives null for an empty slot as well as for another kind of view, so one test
        // covers both before IsShown is asked.
        if (const auto* menu = dynamic_cast<const PowerUpMenu*>(gm->GameUI()->tuning.powerUpMenu.Get());
            menu && menu->IsShown())
            j["offer"] = menu->ConsoleState();
    }
    j["audio"] =
        AudioManager::Instance() ? AudioManager::Instance()->ConsoleState() : nlohmann::json(nullptr);
    j["guide"] = DescribeGuide(gm);
    if (nlohmann::json menu = DescribeMenu(world); !menu.is_null()) j["menu"] = std::move(menu);
    // A soldier without a health component is listed with 0 hp. The count is taken from the
    // finished list, so the two agree, and an army with no released soldiers gives a count of 0
    // and an empty list.
    if (ArmySpawner* army = ArmySpawner::Instance()) {
        nlohmann::json list = nlohmann::json::array();
        for (Knight* k : army->ReleasedSoldiers()) {
            const engine::Vec2 p = k->transform().position();
            list.push_back({{"kind", k->gameObject().name},
                            {"x", p.x},
                            {"y", p.y},
                            {"hp", k->health ? k->health->HP() : 0}});
        }
        j["soldiers"] = {{"count", list.size()}, {"list", list}};
    }
    return j;
}

// Serialises the record held in memory and reads no save file, so changes not yet written are
// included. `out` is left untouched on failure.
bool CurrentSaveText(engine::World&, std::string& out, std::string& error) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->SavedData()) {
        error = "no save record is loaded yet";
        return false;
    }
    out = SaveJson::ToJson(*gm->SavedData());
    return true;
}

}  // namespace rg
