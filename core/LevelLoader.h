#pragma once
// Swaps the content scene ("Menu" or "Stage") beside the manager scene behind the loading
// cover, then switches the game state. A component on the game manager's object for the whole
// run; the manager reaches it as `StageLoader`. Every transition is a timed sequence of the
// loader: cover up, the old content scene unloaded, the new one loaded and made active, the
// battle or menu state entered (after the new scene's objects have started, so its screen has
// registered with the manager), 1.5 seconds of game time, cover down.
//
// For a battle, `stageIndexLoaded` is written before the stage scene loads, so every component
// of the stage reads the right stage when it starts. A transition started while another runs is
// not refused; the callers only start one from controls that leave their screen.

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace rg {

class SceneLoadUI;

class LevelLoader : public engine::Component {
public:
    static constexpr const char* kMenuScene = "Menu";
    static constexpr const char* kStageScene = "Stage";
    // Game seconds the cover stays up after the state change.
    static constexpr float kCoverSeconds = 1.5f;

    // The loading cover; set when the manager scene is built.
    engine::Handle<SceneLoadUI> sceneLoadUI;

    // Raised as a transition begins, and as it ends with its stage index (0 for the menu).
    static inline engine::Event<> BeforeSceneLoadEvent;
    static inline engine::Event<int> AfterSceneLoadEvent;

    // The transition itself; run it on this loader (StartTransition does).
    engine::Sequence Transition(bool isLoadBattleStage, int stageIndex);
    // Starts a transition on this loader.
    void StartTransition(bool isLoadBattleStage, int stageIndex);
    void LoadStage(int stageIndex) { StartTransition(true, stageIndex); }
    void LoadMenu() { StartTransition(false, 0); }

    // Transitions started and not yet finished.
    int RunningTransitions() const { return running; }

private:
    // Loads a scene additively and makes the scene loaded last the active one.
    engine::Sequence LoadSceneSetActive(std::string sceneName);
    // Unloads the scene when it is loaded, and waits for it to go.
    engine::Sequence UnloadIfLoaded(std::string sceneName);

    int running = 0;
};

}  // namespace rg
