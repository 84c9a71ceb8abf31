/*
 * Rebuilds a strip of card faces from scratch whenever Init runs: it hides and destroys the old
 * faces, then builds one for each on-stage card of the save that the registry knows. Build makes
 * the box and its grid but no faces; Start does the first fill, and the detail panel's close
 * event, subscribed while enabled, repeats it.
 */
#include "progression/screens/BattleCardPanel.h"

#include <string>

#include "common/GameSaveData.h"
#include "config/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/screens/ArmyCardDetailSlot.h"
#include "progression/screens/ArmyCardManager.h"
#include "progression/screens/ArmyDetail.h"
#include "ui/GridLayout.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

void BattleCardPanel::OnEnable() {
    detailClosed = ArmyDetail::OnCloseArmyDetailPanel.Subscribe([this] { Init(); });
}

void BattleCardPanel::OnDisable() { detailClosed.Reset(); }

void BattleCardPanel::Init() {
    slotsList.clear();
    engine::GameObject* strip = cards.Get();
    if (!strip) return;
    // Out of sight at once; freed at the end of the frame.
    const std::vector<engine::GameObject*> old = strip->children();
    // The loop walks a copy of the child list, so changes to the strip's own list cannot disturb
    // it.
    for (engine::GameObject* child : old) {
        child->SetActive(false);
        world().Destroy(child);
    }
    const GameSaveData* save = ScreenServices::Get().SaveData();
    const ArmyCardManager* registry = ArmyCardManager::Instance();
    if (!save || !registry) return;
    for (int id : save->armyOnStageIDList) {
        const std::optional<CardInfo> info = registry->GetCardInfoByID(id);
        // A card the registry does not know gets neither a face nor an empty place.
        if (!info) continue;
        ArmyCardDetailSlot* face = ArmyCardDetailSlot::Build(strip, std::to_string(id), slotSize);
        if (!face) continue;
        slotsList.emplace_back(face);
        face->Init(*info, true);
    }
    if (auto* grid = strip->GetComponent<GridLayout>()) grid->Arrange();
}

BattleCardPanel* BattleCardPanel::Build(engine::GameObject* parent) {
    using namespace ui;
    engine::Image* back = AddImage(parent, "BattleCardPanel", "ui_card_box",
                                   Box{{0.5f, 0.0f}, {0, 8}, {540, 262}, {0.5f, 0.0f}});
    if (!back) return nullptr;
    back->raycastTarget = false;
    back->variant = 1;
    engine::GameObject* root = &back->gameObject();
    engine::Text* title = AddLabel(root, "Title", Tr("battleCards.title"), kSmallFont + 2,
                                   Box{{0.5f, 1.0f}, {0, -27}, {400, 40}}, false);
    title->bold = true;
    engine::GameObject* strip = AddNode(root, "Cards", Box{{0.5f, 1.0f}, {0, -54}, {520, 200}, {0.5f, 1.0f}});
    auto* panel = root->AddComponent<BattleCardPanel>();
    auto* grid = strip->AddComponent<GridLayout>();
    // The cell size is copied once here, while Init sizes the faces from slotSize each time, so a
    // later change to slotSize must reach the grid too. Two faces take 160 + 36 + 160 = 356 of the
    // strip's 520.
    grid->cellSize = panel->slotSize;
    grid->spacing = {36.0f, 0.0f};
    grid->columns = 2;
    panel->cards = strip;
    return panel;
}

}  // namespace rg
