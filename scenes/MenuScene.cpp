#include "scenes/MenuScene.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "progression/AddTiLiUI.h"
#include "progression/GainItemsUI.h"
#include "progression/TiLiUI.h"
#include "ui/MenuUI.h"
#include "ui/UiBuilders.h"

namespace rg {

int MenuStagePageCount() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return 1;
    if (manager->links.stageCount) return std::max(1, manager->links.stageCount() - 1);
    const GameSaveData* save = manager->SavedData();
    return std::max(1, save ? save->currentStageIndex : 1);
}

void BuildMenuScene(engine::Scene&, engine::World& world) {
    engine::GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color::Hex(0x2E6B3A);

    engine::GameObject* canvasObject = engine::RectTransform::CreateObject(world, "MenuCanvas");
    canvasObject->AddComponent<engine::Canvas>();
    MenuUI* menu = MenuUI::Build(canvasObject, MenuStagePageCount());
    if (!menu) return;

    engine::GameObject& root = menu->gameObject();
    if (engine::GameObject* slot = root.FindDescendant("TiLiSlot")) menu->tiLiUI = TiLiUI::Build(slot);
    engine::GameObject* overlay = root.FindDescendant("Overlay");
    if (!overlay) overlay = &root;
    // The add-stamina panel lies under the reward panel it opens.
    engine::GameObject* addTiLiLayer = ui::AddStretchNode(overlay, "AddTiLiLayer");
    GainItemsUI* rewards = GainItemsUI::Build(overlay);
    menu->addTiLiUI = AddTiLiUI::Build(addTiLiLayer, rewards);
}

}  // namespace rg
