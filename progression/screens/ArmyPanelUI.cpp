/*
 * Sorts the army card slots into an on-stage box and a reserve box by reparenting them, asking the
 * card registry which cards are on stage. Build makes the node tree with all slots in the lower
 * box; ArrangeCards then moves and restarts them and has LayOutBoxes place the children.
 * SetCardsWaitingForRemove puts the on-stage slots into a waiting state, which LateUpdate reads
 * back from their state machines to choose the upper box's title, so no separate flag has to be
 * kept in step.
 */
#include "progression/screens/ArmyPanelUI.h"

#include <string>

#include "config/Texts.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/screens/ArmyCardManager.h"
#include "progression/screens/ArmyCardSlot.h"
#include "progression/screens/ArmyCardState.h"
#include "progression/screens/ArmyCardStateMachine.h"
#include "progression/screens/ArmyDetail.h"
#include "ui/GridLayout.h"
#include "ui/UiBuilders.h"

namespace rg {

void ArmyPanelUI::OnEnable() {
    // Enabling only subscribes and does not sort, so changes made while the panel was inactive
    // show at the next ArrangeCards call. The callback captures this, which is why OnDisable drops
    // the subscription.
    detailClosed = ArmyDetail::OnCloseArmyDetailPanel.Subscribe([this] { ArrangeCards(); });
}

void ArmyPanelUI::OnDisable() { detailClosed.Reset(); }

void ArmyPanelUI::ArrangeCards() {
    const ArmyCardManager* cards = ArmyCardManager::Instance();
    if (!cards) engine::Log::Warn("army panel: no card registry, every card is shown off stage");
    engine::GameObject* applied = appliedContentBox.Get();
    engine::GameObject* unApplied = unAppliedContentBox.Get();
    for (const engine::Handle<ArmyCardSlot>& handle : ArmyCardSlots) {
        ArmyCardSlot* slot = handle.Get();
        if (!slot) continue;
        const std::optional<CardInfo> info = cards ? cards->GetCardInfoByID(slot->armyID) : std::nullopt;
        engine::GameObject& object = slot->gameObject();
        if (info && info->isOnStage) {
            // A card already on stage keeps its place.
            if (applied && object.parent() != applied) {
                object.SetParent(applied, false);
                object.SetAsLastSibling();
            }
            slot->Init(true);
        } else {
            if (unApplied) {
                // Moved to the end even when already in this box: as the loop follows
                // ArmyCardSlots, the lower box ends up in panel order after each call. With slots
                // 1, 2, 3 and only 2 on stage it holds 1, 3; once 2 leaves the stage it holds 1,
                // 2, 3 again.
                object.SetParent(unApplied, false);
                object.SetAsLastSibling();
            }
            slot->Init(false);
        }
    }
    LayOutBoxes();
}

void ArmyPanelUI::SetCardsWaitingForRemove(int waitingID) {
    waitingForOnStageID = waitingID;
    const ArmyCardManager* cards = ArmyCardManager::Instance();
    if (!cards) return;
    for (const engine::Handle<ArmyCardSlot>& handle : ArmyCardSlots) {
        ArmyCardSlot* slot = handle.Get();
        // The states are members of each slot's own machine, so a state is identified by its
        // address; LateUpdate compares against the same address.
        if (!slot || !slot->stateMachine) continue;
        if (const std::optional<CardInfo> info = cards->GetCardInfoByID(slot->armyID);
            info && info->isOnStage)
            slot->stateMachine->ChangeState(&slot->stateMachine->WaitingForRemoveState);
    }
}

void ArmyPanelUI::LayOutBoxes() {
    if (engine::GameObject* applied = appliedContentBox.Get()) {
        int onStage = 0;
        for (engine::GameObject* child : applied->children())
            onStage += child->GetComponent<ArmyCardSlot>() != nullptr;
        int free = ArmyCardSlot::kMaxOnStage - onStage;
        // A free count of zero or below hides every place. With a limit of 2 and one card on
        // stage, free starts at 1: the first place shows and free drops to 0, so the second hides.
        // Moving each place last keeps it behind cards that ArrangeCards has just appended.
        for (const engine::Handle<engine::GameObject>& place : emptyPlaces)
            if (engine::GameObject* o = place.Get()) {
                o->SetActive(free-- > 0);
                o->SetAsLastSibling();
            }
    }
    for (const engine::Handle<engine::GameObject>& box : {appliedContentBox, unAppliedContentBox})
        if (engine::GameObject* o = box.Get())
            if (auto* grid = o->GetComponent<GridLayout>()) grid->Arrange();
}

void ArmyPanelUI::LateUpdate() {
    // While the cards on stage wobble, their box says what a tap on one does.
    bool waiting = false;
    for (const engine::Handle<ArmyCardSlot>& handle : ArmyCardSlots)
        if (const ArmyCardSlot* slot = handle.Get(); slot && slot->stateMachine)
            waiting |= slot->stateMachine->Current() == &slot->stateMachine->WaitingForRemoveState;
    if (engine::Text* title = onStageTitle.Get())
        title->SetText(Tr(waiting ? "army.replaceTitle" : "army.onStageTitle"));
}

nlohmann::json ArmyPanelUI::ConsoleState() const {
    nlohmann::json list = nlohmann::json::array();
    for (const engine::Handle<ArmyCardSlot>& handle : ArmyCardSlots)
        if (const ArmyCardSlot* slot = handle.Get()) list.push_back(slot->ConsoleState());
    return list;
}

ArmyPanelUI* ArmyPanelUI::Build(engine::GameObject* parent, const std::vector<CardEntry>& cards) {
    using namespace ui;
    engine::GameObject* root = AddStretchNode(parent, "ArmyPanelUI");
    if (!root) return nullptr;
    // Inactive until the handles and slots are in place, so that OnEnable does not run on a
    // half-built panel.
    root->SetActive(false);

    auto addBox = [root](const std::string& name, const std::string& title, float top, float height,
                         int variant, int columns, engine::Vec2 spacing) {
        engine::Image* back =
            AddImage(root, name, "ui_card_box", Box{{0.5f, 1.0f}, {0, -top}, {690, height}, {0.5f, 1.0f}});
        back->variant = variant;
        back->raycastTarget = false;
        engine::Text* label = AddLabel(&back->gameObject(), "Title", title, kBodyFont - 2,
                                       Box{{0.5f, 1.0f}, {0, -28}, {600, 44}}, /*onPanel=*/false);
        label->bold = true;
        // The content starts 68 below the box's top and ends 6 above its bottom, hence the 74. The
        // upper box keeps 352 - 74 = 278 for one row of 260; the lower keeps 608 - 74 = 534,
        // exactly two rows and their gap, 260 + 14 + 260.
        engine::GameObject* content = AddNode(&back->gameObject(), name + "Content",
                                              Box{{0.5f, 1.0f}, {0, -68}, {690, height - 74}, {0.5f, 1.0f}});
        auto* grid = content->AddComponent<GridLayout>();
        grid->cellSize = kCardSize;
        grid->spacing = spacing;
        grid->columns = columns;
        return std::pair{content, label};
    };
    auto [applied, appliedTitle] = addBox("AppliedBox", Tr("army.onStageTitle"), 6, 352, 1, 2, {40, 0});
    auto [unApplied, unAppliedTitle] =
        addBox("UnAppliedBox", Tr("army.reserveTitle"), 366, 608, 0, 3, {22, 14});
    applied->name = "appliedContentBox";
    unApplied->name = "unAppliedContentBox";

    auto* panel = root->AddComponent<ArmyPanelUI>();
    for (int i = 0; i < ArmyCardSlot::kMaxOnStage; ++i) {
        engine::Image* place =
            AddImage(applied, "EmptyPlace" + std::to_string(i), "card_slot_empty", Centered(kCardSize));
        place->raycastTarget = false;
        AddLabel(&place->gameObject(), "Label", Tr("army.emptyPlace"), kBodyFont,
                 Centered({160, 50}, {0, -60}), false);
        panel->emptyPlaces.emplace_back(&place->gameObject());
    }
    panel->appliedContentBox = applied;
    panel->onStageTitle = appliedTitle;
    panel->unAppliedContentBox = unApplied;
    // The order of the entries becomes the panel order that ArrangeCards keeps in the lower box;
    // an entry whose slot cannot be built is left out.
    for (const CardEntry& card : cards) {
        ArmyCardSlot* slot = ArmyCardSlot::Build(unApplied, card.armyID, kCardSize, card.icon);
        if (!slot) continue;
        slot->ArmyPanelUI = panel;
        panel->ArmyCardSlots.emplace_back(slot);
    }
    root->SetActive(true);
    return panel;
}

}  // namespace rg
