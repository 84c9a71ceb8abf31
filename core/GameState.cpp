#include "core/GameState.h"

#include "core/GameManager.h"

namespace rg {

void GameState::Awake() {
    owner = GetComponent<GameManager>();
}

}  // namespace rg
