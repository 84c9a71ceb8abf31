/*
 * Pays out a stage chest or a stamina gain through the shop and counts the items up on a modal
 * panel. GainRecordReward and GainTiLI hand a list to SetRewardInfo, which runs ListItems as a
 * real-time sequence; the payment is made in the same call, without waiting for the animation.
 * `shown_` records what has been listed and feeds ConsoleState. The return button is locked while
 * a list runs, and its click empties the grid and hides the panel. The panel must be active before
 * a list is started.
 */
#include "progression/screens/GainItemsUI.h"

#include "config/Texts.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "progression/screens/ScreenShop.h"
#include "ui/GridLayout.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

void GainItemsUI::Awake() {
    if (engine::Button* b = returnBtn.Get()) returnClick_ = b->onClick.Subscribe([this] { OnClickReturn(); });
}

// Both checks come before anything is listed, so a chest that CheckChest refuses is not shown as
// gained. An unset `dataSO` counts as a stage without rewards; that path leaves the panel as it
// was, while a refusal hides it.
void GainItemsUI::GainRecordReward(bool isHalf, int stageIndex) {
    std::optional<std::vector<RewardPair>> list = dataSO ? dataSO(stageIndex, isHalf) : std::nullopt;
    if (!list) {
        engine::Log::Warn("reward panel: stage {} has no record rewards", stageIndex);
        return;
    }
    if (const Shop::Refusal refusal = Shop::CheckChest(ScreenServices::Get().SaveData(), stageIndex, isHalf);
        refusal != Shop::Refusal::None) {
        engine::Log::Warn("reward panel: the {} chest of stage {} is not paid: {}",
                          isHalf ? "half-way" : "finish", stageIndex, Shop::Describe(refusal));
        Hide();
        return;
    }
    SetRewardInfo(*list);
    SaveRecordData(isHalf, stageIndex, *list);
}

void GainItemsUI::GainTiLI(int amount) {
    SetRewardInfo(std::vector<RewardPair>{{RewardSlot::kStaminaId, amount}});
    if (const Shop::Refusal refusal = ScreenShop().TopUpStamina(amount, PayoutLinks());
        refusal != Shop::Refusal::None)
        engine::Log::Warn("reward panel: {} stamina not paid: {}", amount, Shop::Describe(refusal));
}

// The stamina link raises the static event and captures nothing, so it does not depend on this
// panel.
Shop::Payout GainItemsUI::PayoutLinks() const {
    return {.addStamina = [](int amount) { OnReviveTiLi.Invoke(amount); }, .isArmyCard = isArmyCard};
}

// Stops the running list first, so two sequences never add to the grid at once. Slots that list
// already added stay, as do their entries in `shown_`, until the return click clears both.
void GainItemsUI::SetRewardInfo(std::vector<RewardPair> list) {
    StopSequence(listing_);
    if (!isActiveAndEnabled()) {
        engine::Log::Warn("reward panel: items listed while the panel is hidden; show it first");
        return;
    }
    listing_ = StartSequence(ListItems(std::move(list)));
}

// Takes the list by value because the coroutine frame must own it across the waits. With three
// items they appear at 0.5, 1.0 and 1.5 seconds, and the return button unlocks at 2.0; an empty
// list unlocks it after 0.5.
engine::Sequence GainItemsUI::ListItems(std::vector<RewardPair> list) {
    SetReturnEnabled(false);
    co_await engine::WaitRealSeconds(kItemInterval);
    for (const RewardPair& item : list) {
        // Looked up again for each item, since the grid may be destroyed during a wait.
        engine::GameObject* grid = rewardGrid.Get();
        RewardSlot* slot = grid ? (rewardSlot ? rewardSlot(grid) : RewardSlot::Build(grid)) : nullptr;
        if (slot) {
            if (spriteData) slot->spriteData = spriteData;
            slot->SetInfo(item.x, item.y);
        }
        shown_.push_back(item);
        ScreenServices::Get().PlayAddItems();
        co_await engine::WaitRealSeconds(kItemInterval);
    }
    SetReturnEnabled(true);
}

void GainItemsUI::SetReturnEnabled(bool enabled) {
    if (engine::Button* b = returnBtn.Get()) {
        b->SetInteractable(enabled);
        if (auto* face = b->gameObject().GetComponent<engine::Image>())
            face->artId = ui::ButtonArt(enabled ? ui::ButtonColor::Green : ui::ButtonColor::Grey);
    }
    // The label stays while the items count in, dimmed on the grey face: the player sees what
    // the button will do, and that it waits.
    if (engine::Text* t = returnText.Get()) {
        t->gameObject().SetActive(true);
        t->SetAlpha(enabled ? 1.0f : kWaitingLabelAlpha);
    }
}

void GainItemsUI::SaveRecordData(bool isHalf, int stageIndex, const std::vector<RewardPair>& list) {
    std::vector<Shop::Item> items;
    items.reserve(list.size());
    for (const RewardPair& item : list) items.push_back({item.x, item.y});
    const Shop::Refusal refusal = ScreenShop().CollectChest(stageIndex, isHalf, items, PayoutLinks());
    if (refusal != Shop::Refusal::None) {
        engine::Log::Error("reward panel: the chest of stage {} is not paid: {}", stageIndex,
                           Shop::Describe(refusal));
        return;
    }
    // Only after the shop has paid, so the menu and the wave record redraw from the updated save
    // record.
    ScreenServices::Get().RefreshMenuDisplays();
    if (waveRecordUI) waveRecordUI(stageIndex);
}

void GainItemsUI::OnClickReturn() {
    ScreenServices::Get().PlayBtnClick();
    if (engine::GameObject* grid = rewardGrid.Get()) {
        // Works on a copy of the child list, so destroying a child cannot disturb the iteration.
        const std::vector<engine::GameObject*> items = grid->children();
        for (auto it = items.rbegin(); it != items.rend(); ++it) gameObject().world().Destroy(*it);
    }
    shown_.clear();
    Hide();
}

nlohmann::json GainItemsUI::ConsoleState() const {
    if (!IsShown()) return nullptr;
    nlohmann::json items = nlohmann::json::array();
    for (const RewardPair& item : shown_) items.push_back({item.x, item.y});
    const engine::Button* back = returnBtn.Get();
    return {{"items", items}, {"returnEnabled", back && back->IsInteractable()}};
}

GainItemsUI* GainItemsUI::Build(engine::GameObject* parent) {
    using namespace ui;
    engine::ModalPanel* modal = AddModalRoot(parent, "GainItemsUI");
    if (!modal) return nullptr;
    engine::GameObject* root = &modal->gameObject();
    // Deactivated before the component is added, so Awake waits for the first showing. By then
    // `returnBtn` is linked and can be subscribed to.
    root->SetActive(false);

    engine::Image* panel = AddPanel(root, "Panel", Centered({600, 500}, {0, 20}));
    engine::GameObject* p = &panel->gameObject();
    AddTitle(p, Tr("reward.title"));
    engine::GameObject* grid =
        AddNode(p, "rewardGrid", Box{{0.5f, 1.0f}, {0, -110}, {560, 320}, {0.5f, 1.0f}});
    grid->AddComponent<GridLayout>();
    engine::Button* back = AddButton(p, "returnBtn", Tr("common.ok"), ButtonColor::Green,
                                     Box{{0.5f, 0.0f}, {0, 90}, kHalfButton});
    // A waiting return shows on a grey face, which needs no darkening on top.
    back->disabledTint = engine::Color{235, 235, 235, 255};

    auto* ui = root->AddComponent<GainItemsUI>();
    ui->returnBtn = back;
    modal->backControl = back;
    ui->returnText = ButtonLabel(*back);
    ui->rewardGrid = grid;
    ui->rewardSlot = [](engine::GameObject* g) { return RewardSlot::Build(g); };
    return ui;
}

}  // namespace rg
