#include "core/GameManager.h"

#include "engine/World.h"

namespace rg {

void GameManager::Awake() {
    if (GameManager* first = Instance(); first && first != this && !first->IsBeingDestroyed()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
}

}  // namespace rg
