#include "core/LevelLoader.h"

#include "core/BattleState.h"
#include "core/GameManager.h"
#include "core/MenuState.h"
#include "core/SceneLoadUI.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace rg {

namespace {

// Counts a running transition for as long as it lives, whether it ends or is stopped.
struct RunningMark {
    int& count;
    explicit RunningMark(int& c) : count(c) { ++count; }
    ~RunningMark() { --count; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;
};

}  // namespace

void LevelLoader::StartTransition(bool isLoadBattleStage, int stageIndex) {
    StartSequence(Transition(isLoadBattleStage, stageIndex));
}

engine::Sequence LevelLoader::Transition(bool isLoadBattleStage, int stageIndex) {
    RunningMark mark(running);
    if (SceneLoadUI* cover = sceneLoadUI.Get()) cover->Show();
    BeforeSceneLoadEvent.Invoke();

    GameManager* manager = GetComponent<GameManager>();
    if (!manager) engine::Log::Error("scenes: the loader has no game manager beside it; no state change");

    if (isLoadBattleStage) {
        // Before the stage scene exists, so its components read the right stage when they start.
        if (manager) manager->stageIndexLoaded = stageIndex;
        co_await UnloadIfLoaded(kMenuScene);
        co_await LoadSceneSetActive(kStageScene);
        if (manager) manager->ChangeState<BattleState>();
    } else {
        co_await UnloadIfLoaded(kStageScene);
        // A menu loaded again over itself (the language changed) is built anew and entered anew.
        co_await UnloadIfLoaded(kMenuScene);
        co_await LoadSceneSetActive(kMenuScene);
        if (manager) {
            if (manager->CurrentState() == manager->GetState<MenuState>()) manager->CurrentState(nullptr);
            manager->ChangeState<MenuState>();
        }
    }

    co_await engine::WaitSeconds(kCoverSeconds);
    if (SceneLoadUI* cover = sceneLoadUI.Get()) cover->Hide();
    AfterSceneLoadEvent.Invoke(stageIndex);
}

engine::Sequence LevelLoader::UnloadIfLoaded(std::string sceneName) {
    engine::SceneManager& scenes = world().scenes();
    if (!scenes.GetSceneByName(sceneName)) co_return;
    co_await scenes.UnloadSceneAsync(sceneName);
}

engine::Sequence LevelLoader::LoadSceneSetActive(std::string sceneName) {
    engine::SceneManager& scenes = world().scenes();
    if (!scenes.IsRegistered(sceneName)) {
        // An unknown scene would never finish loading; say so and go on without it.
        engine::Log::Error("scenes: no scene '{}' to load", sceneName);
        co_return;
    }
    co_await scenes.LoadSceneAsync(sceneName);
    for (int i = scenes.sceneCount() - 1; i >= 0; --i)
        if (engine::Scene* scene = scenes.GetSceneAt(i); scene->isLoaded() && scenes.SetActiveScene(scene))
            break;
}

}  // namespace rg
