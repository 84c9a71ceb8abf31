/*
 * Builds the long-lived objects of a run and joins them through pointers, callbacks and the game
 * manager's links. The platform objects come first, since the save manager and the game manager
 * are handed the host and the login service; audio and advertisements come last because they
 * connect to the finished manager. Scene registration stores builders that run only when a scene
 * is loaded. The app's hide, show and quit news then enters through small functions that look up
 * the host or the manager at the time of the call.
 */
#include "scenes/ManagerScene.h"

#include "config/GameData.h"
#include "config/Texts.h"
#include "core/GameManager.h"
#include "core/GameScreenServices.h"
#include "core/LevelLoader.h"
#include "core/PauseController.h"
#include "core/SceneLoadUI.h"
#include "enemies/EnemySpawner.h"
#include "engine/core/World.h"
#include "platform/AdManager.h"
#include "platform/AudioManager.h"
#include "platform/PlatFormModule.h"
#include "platform/SoundPool.h"
#include "platform/ToastMessage.h"
#include "progression/SaveManager.h"
#include "progression/TiLiManager.h"
#include "progression/screens/GainItemsUI.h"
#include "scenes/LevelDisplays.h"
#include "scenes/MenuScene.h"
#include "scenes/SplashScene.h"
#include "scenes/StageScene.h"
#include "ui/NoviceGuidePanel.h"

namespace rg {

namespace {

// Effects players made at start; the pool grows past this when a thick fight asks for more.
constexpr int kSoundPlayers = 12;

// The audio manager with its pool of sound players, and the flow's sound links through it.
void BuildAudioManager(engine::World& world, const GameData* data, GameManager& manager) {
    // Creates the object inactive, fills in the pool and the manager, and only then switches it
    // on. With no game data the sound list is null.
    engine::GameObject* audioObject = world.CreateObject("AudioManager");
    audioObject->SetActive(false);  // wired before its first activation subscribes
    auto* pool = audioObject->AddComponent<SoundPool>();
    pool->poolSize = kSoundPlayers;
    auto* audio = audioObject->AddComponent<AudioManager>();
    audio->soundDetailsListData = data ? &data->soundDetailsListData : nullptr;
    audio->pool = pool;
    // Reads the save on every call, so a changed setting counts at once. Before a save is loaded,
    // effects are not muted.
    audio->isMuteSFX = [] {
        const GameSaveData* save = GameManager::CurrentSave();
        return save && save->isMuteSFX;
    };
    audio->beforeSceneLoadEvent = &LevelLoader::BeforeSceneLoadEvent;
    audio->afterSceneLoadEvent = &LevelLoader::AfterSceneLoadEvent;
    audioObject->SetActive(true);

    // These links go through static functions and capture nothing, so the game manager holds no
    // pointer to the audio object.
    manager.links.playSound = [](SoundName sound) { AudioManager::PlaySoundEffect(sound); };
    manager.links.muteMusic = [] { AudioManager::MuteMusic(); };
    manager.links.normalMusic = [] { AudioManager::NormalMusic(); };
}

// The game states run a novice-guide panel's steps through this link.
void LinkGuides(GameManager& manager) {
    // A panel that is not a novice guide is ignored without a message.
    manager.links.runGuideStep = [](View& panel, int step) {
        if (auto* guide = dynamic_cast<NoviceGuidePanel*>(&panel)) guide->ExcuteStep(step);
    };
}

}  // namespace

void BuildManagerScene(engine::Scene&, engine::World& world, const ManagerSceneSettings& settings) {
    const bool miniGame = settings.platformType == PlatformType::WX;

    // Stays null on every platform but WX, so the later test of `host` doubles as the test for WX.
    LocalMiniGameHost* host = nullptr;
    if (miniGame)
        host = world.CreateObject("MiniGameHost")->AddComponent<LocalMiniGameHost>(settings.hostSettings);
    world.CreateObject("PlatFormModule")->AddComponent<PlatFormModule>(settings.platformType, host);

    auto* save = world.CreateObject("SaveManager")->AddComponent<SaveManager>();
    {
        // The callback holds a handle instead of the raw pointer, and Get is tested before the
        // toast is shown, so a report that arrives after the save manager is gone does nothing.
        engine::Handle<SaveManager> saver(save);
        save->SetFailureReporter([saver] {
            if (SaveManager* me = saver.Get()) ToastMessage::ShowBeside(me->gameObject(), Tr("save.failed"));
        });
    }
    // On WX the save manager's files go through the host. The platform query asks the module each
    // time it is called instead of storing the answer.
    if (host) {
        save->SetFileSystem(host);
        save->SetMiniGamePlatformQuery(
            [] { return PlatFormModule::CurrentPlatformType() == PlatformType::WX; });
    }

    // Null on every platform but DizIzaZuza, and passed on to the game manager as it is.
    LoginService* login = nullptr;
    if (settings.platformType == PlatformType::DizIzaZuza)
        login =
            world.CreateObject("LoginService")->AddComponent<LocalLoginService>(settings.localLoginSettings);

    // Built before the level loader, which is given the pointer below.
    SceneLoadUI* cover = SceneLoadUI::Build(world);

    engine::GameObject* managerObject = world.CreateObject("GameManager");
    auto* manager = managerObject->AddComponent<GameManager>();
    manager->pauseController = managerObject->AddComponent<PauseController>();
    manager->StageLoader = managerObject->AddComponent<LevelLoader>();
    manager->StageLoader->sceneLoadUI = cover;
    manager->tiLiManager = managerObject->AddComponent<TiLiManager>();
    // Fetches the current record on each call, so the stamina manager keeps no pointer to a record
    // that might be replaced.
    manager->tiLiManager->saveRecord = [] { return GameManager::CurrentSave(); };
    // The stamina manager supplies the handler and gets the subscription back, which leaves it in
    // charge of how long it listens.
    manager->tiLiManager->SetRewardSource([](std::function<void(int)> handler) {
        return GainItemsUI::OnReviveTiLi.Subscribe(std::move(handler));
    });
    LinkPlayerLevelUI(manager->links);
    // The waves the battle in play has started (the result panel's days, the stage records).
    manager->links.currentWave = [] {
        // There is no spawner outside a battle, and the wave then reads as 0.
        const EnemySpawner* spawner = EnemySpawner::Instance();
        return spawner ? spawner->CurrentWave() : 0;
    };
    managerObject->AddComponent<GameScreenServices>();
    // Without game data both the skill data and the stageCount link are left as they were. The
    // lambda copies only the pointer, so the data must stay alive as long as the link can be
    // called.
    if (const GameData* data = settings.gameData) {
        manager->SkillDataSO = &data->skillTreeDataSO;
        manager->links.stageCount = [data] { return data->StageCount(); };
    }
    manager->loginService = login;
    manager->loginSettings = settings.loginSettings;

    BuildAudioManager(world, settings.gameData, *manager);
    LinkGuides(*manager);

    auto* ads = world.CreateObject("AdManager")->AddComponent<AdManager>();
    engine::Handle<GameManager> managerHandle(manager);
    // If the manager is gone, both indices keep their defaults; if it exists but no save is
    // loaded, only `highest` does.
    ads->stageIndices = [managerHandle] {
        StageIndices indices;
        if (GameManager* m = managerHandle.Get()) {
            indices.current = m->stageIndexLoaded;
            if (const GameSaveData* data = m->SavedData()) indices.highest = data->currentStageIndex;
        }
        return indices;
    };
    ads->muteMusic = [managerHandle] {
        // Tests the link as well as the manager, because calling an empty std::function throws.
        if (GameManager* m = managerHandle.Get(); m && m->links.muteMusic) m->links.muteMusic();
    };
    ads->normalMusic = [managerHandle] {
        if (GameManager* m = managerHandle.Get(); m && m->links.normalMusic) m->links.normalMusic();
    };
}

// Registers builders without running them. The manager scene's builder holds its own copy of the
// settings, so the caller's object may be a local, as it is in SetUpGame; the pointers inside it
// are copied as pointers and must stay valid.
void RegisterGameScenes(engine::World& world, const ManagerSceneSettings& settings) {
    engine::SceneManager& scenes = world.scenes();
    scenes.Register(kSplashSceneName, BuildSplashScene);
    scenes.Register(kManagerSceneName, [settings](engine::Scene& scene, engine::World& w) {
        BuildManagerScene(scene, w, settings);
    });
    scenes.Register(kMenuSceneName, [data = settings.gameData](engine::Scene& scene, engine::World& w) {
        BuildMenuScene(scene, w, data);
    });
    // Takes just the two pointers a battle needs, not the whole settings object.
    scenes.Register(kStageSceneName,
                    [data = settings.gameData, pool = settings.powerUpPool](
                        engine::Scene& scene, engine::World& w) { BuildStageScene(scene, w, data, pool); });
}

void NotifyAppHidden(engine::World& world, const std::string& mode) {
    // The mini-game host raises its own hide, which the game manager listens to; elsewhere the
    // manager hears it directly. Either way it ends in the one hide handler.
    if (LocalMiniGameHost* host = world.FindObjectOfType<LocalMiniGameHost>(true)) {
        // The return matters: the host's event already reaches the game manager, and going on to
        // the direct call would handle the same hide twice.
        host->NotifyAppHidden(mode);
        return;
    }
    if (GameManager* manager = GameManager::Instance()) manager->OnHide(AppHideResult{mode});
}

void NotifyAppShown(engine::World& world) {
    // Unlike hiding, there is no early return here: the host is told first if it exists, and the
    // manager's OnShow is called directly on every platform.
    if (LocalMiniGameHost* host = world.FindObjectOfType<LocalMiniGameHost>(true)) host->NotifyAppShown();
    if (GameManager* manager = GameManager::Instance()) manager->OnShow();
}

void SaveOnQuit(engine::World&) {
    if (GameManager* manager = GameManager::Instance()) manager->SaveOnQuit();
}

}  // namespace rg
