/*
 * `Awake` looks up `owner` once; the states' `Enter` methods return early when it is null.
 */
#include "core/GameState.h"

#include "core/GameManager.h"
#include "engine/base/Log.h"

namespace rg {

void GameState::Awake() {
    owner = GetComponent<GameManager>();
    if (!owner) engine::Log::Warn("game state on '{}' has no game manager beside it", gameObject().name);
}

}  // namespace rg
