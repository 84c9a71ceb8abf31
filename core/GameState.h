#pragma once
// The base of the game's states (menu, battle, pause, power-up choice, revive, success, fail).
// Each is a state component of the game manager's object and reaches the manager, its screens
// and the save record through `owner`, which is filled when the state is created (its Awake)
// from the `GameManager` on the same object. A derived state that overrides `Awake` calls
// `GameState::Awake()` first.

#include "core/State.h"

namespace rg {

class GameManager;

class GameState : public State {
public:
    GameManager* owner = nullptr;

protected:
    GameState() = default;
    void Awake() override;
};

}  // namespace rg
