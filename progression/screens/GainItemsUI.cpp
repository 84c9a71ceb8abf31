#include "progression/screens/GainItemsUI.h"

#include "common/ArmyLevelSystem.h"
#include "common/GameSaveData.h"
#include "config/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "ui/GridLayout.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

void GainItemsUI::Awake() {
    if (engine::Button* b = returnBtn.Get()) returnClick_ = b->onClick.Subscribe([this] { OnClickReturn(); });
}

void GainItemsUI::GainRecordReward(bool isHalf, int stageIndex) {
    std::optional<std::vector<RewardPair>> list = dataSO ? dataSO(stageIndex, isHalf) : std::nullopt;
    if (!list) {
        engine::Log::Warn("reward panel: stage {} has no record rewards", stageIndex);
        return;
    }
    SetRewardInfo(*list);
    SaveRecordData(isHalf, stageIndex, *list);
}

void GainItemsUI::GainTiLI(int amount) {
    SetRewardInfo(std::vector<RewardPair>{{RewardSlot::kStaminaId, amount}});
    OnReviveTiLi.Invoke(amount);
}

void GainItemsUI::SetRewardInfo(std::vector<RewardPair> list) {
    StopSequence(listing_);
    if (!isActiveAndEnabled()) {
        engine::Log::Warn("reward panel: items listed while the panel is hidden; show it first");
        return;
    }
    listing_ = StartSequence(ListItems(std::move(list)));
}

engine::Sequence GainItemsUI::ListItems(std::vector<RewardPair> list) {
    SetReturnEnabled(false);
    co_await engine::WaitRealSeconds(kItemInterval);
    for (const RewardPair& item : list) {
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
    if (engine::Button* b = returnBtn.Get()) b->SetInteractable(enabled);
    if (engine::Text* t = returnText.Get()) t->gameObject().SetActive(enabled);
}

void GainItemsUI::SaveRecordData(bool isHalf, int stageIndex, const std::vector<RewardPair>& list) {
    ScreenServices& services = ScreenServices::Get();
    GameSaveData* save = services.SaveData();
    if (!save) {
        engine::Log::Error("reward panel: no save record, the chest of stage {} is not paid", stageIndex);
        return;
    }
    (isHalf ? save->halfRewardGotStageIndexList : save->finishRewardGotStageIndexList).push_back(stageIndex);
    for (const RewardPair& item : list) Pay(*save, item);
    services.RefreshMenuDisplays();
    if (waveRecordUI) waveRecordUI(stageIndex);
}

void GainItemsUI::Pay(GameSaveData& save, const RewardPair& item) const {
    switch (item.x) {
        case RewardSlot::kGoldId:
            save.currentGoldCount += item.y;
            break;
        case RewardSlot::kPlayerExpId:
            save.PlayerLevelSystem.AddExp(item.y);
            break;
        case RewardSlot::kStaminaId:
            OnReviveTiLi.Invoke(item.y);
            break;
        default: {
            std::shared_ptr<ArmyLevelSystem>& card = save.armyLevelDict[item.x];
            if (!card && isArmyCard && isArmyCard(item.x)) card = std::make_shared<ArmyLevelSystem>(0);
            if (card) {
                card->AddExp(item.y);
                break;
            }
            save.armyLevelDict.erase(item.x);
            if (warnedIds_.insert(item.x).second)
                engine::Log::Warn("reward panel: {} is no army card, its fragments are dropped", item.x);
            break;
        }
    }
}

void GainItemsUI::OnClickReturn() {
    ScreenServices::Get().PlayBtnClick();
    if (engine::GameObject* grid = rewardGrid.Get()) {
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
    root->SetActive(false);

    engine::Image* panel = AddPanel(root, "Panel", Centered({600, 500}, {0, 20}));
    engine::GameObject* p = &panel->gameObject();
    AddTitle(p, Tr("reward.title"));
    engine::GameObject* grid =
        AddNode(p, "rewardGrid", Box{{0.5f, 1.0f}, {0, -110}, {560, 320}, {0.5f, 1.0f}});
    grid->AddComponent<GridLayout>();
    engine::Button* back = AddButton(p, "returnBtn", Tr("common.ok"), ButtonColor::Green,
                                     Box{{0.5f, 0.0f}, {0, 90}, kHalfButton});

    auto* ui = root->AddComponent<GainItemsUI>();
    ui->returnBtn = back;
    modal->backControl = back;
    ui->returnText = ButtonLabel(*back);
    ui->rewardGrid = grid;
    ui->rewardSlot = [](engine::GameObject* g) { return RewardSlot::Build(g); };
    return ui;
}

}  // namespace rg
