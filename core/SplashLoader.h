#pragma once
// Starts the game from the splash scene: loads the manager scene beside it and then unloads the
// splash scene itself, which ends this component too. The only component of the splash scene.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace rg {

class SplashLoader : public engine::Component {
public:
    // The key of the manager scene; set when the splash scene is built.
    std::string managerScene;
    // The splash scene, remembered at start.
    std::string currentScene;

protected:
    void Start() override;

private:
    engine::Sequence LoadManagerScene();
};

}  // namespace rg
