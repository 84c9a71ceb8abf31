/*
 * Joins the two sources of card data, the static assets and the save record, under one army
 * identifier. Assets are found by a linear scan that skips null entries, levels by a lookup in the
 * record's dictionary. GetCardInfoByID copies from both into a snapshot, which does not follow
 * later changes; callers that need the live level take the shared object from LevelSystemOf.
 */
#include "progression/screens/ArmyCardManager.h"

#include <algorithm>

#include "common/ArmyLevelSystem.h"
#include "common/GameSaveData.h"
#include "config/ArmyDataSO.h"
#include "engine/base/Log.h"
#include "platform/AdManager.h"
#include "progression/screens/ArmyDetail.h"
#include "ui/ScreenServices.h"

namespace rg {

std::shared_ptr<ArmyLevelSystem> ArmyCardManager::LevelSystemOf(GameSaveData& save, int armyID) {
    // Indexing adds an empty pointer for an unknown card. As entry is a reference, the new object
    // is stored in the record itself, and changes through the returned pointer reach the record.
    std::shared_ptr<ArmyLevelSystem>& entry = save.armyLevelDict[armyID];
    if (!entry) entry = std::make_shared<ArmyLevelSystem>(0);
    return entry;
}

bool ArmyCardManager::IsOnStage(const GameSaveData& save, int armyID) {
    const auto& list = save.armyOnStageIDList;
    return std::find(list.begin(), list.end(), armyID) != list.end();
}

const ArmyDataSO* ArmyCardManager::FindData(int armyID) const {
    for (const ArmyDataSO* data : armyDataSOList)
        if (data && data->armyId == armyID) return data;
    return nullptr;
}

std::optional<CardInfo> ArmyCardManager::GetCardInfoByID(int armyID) const {
    GameSaveData* save = ScreenServices::Get().SaveData();
    if (!save) {
        engine::Log::Warn("army cards: no save record, card {} cannot be looked up", armyID);
        return std::nullopt;
    }
    const std::shared_ptr<ArmyLevelSystem> level = LevelSystemOf(*save, armyID);
    const ArmyDataSO* data = FindData(armyID);
    if (!data) return std::nullopt;
    CardInfo info;
    info.armyID = armyID;
    info.currentLevel = level->GetCurrentLevel();
    info.currentExp = level->GetCurrentExp();
    info.expForNextLevel = level->GetExpRequiredForNextLevel();
    info.characterSprite = data->icon;
    info.isOnStage = IsOnStage(*save, armyID);
    info.unlockStageIndex = data->unlockStageIndex;
    return info;
}

void ArmyCardManager::ShowDetail(int armyID) {
    const ArmyDataSO* data = FindData(armyID);
    ArmyDetail* detail = ArmyDetailEntry.Get();
    // Both are checked before anything is shown, so a failed call leaves the panel and the banner
    // as they were. If both are missing, the warning names the data asset.
    if (!data || !detail) {
        engine::Log::Warn("army cards: no {} to show card {}", data ? "detail panel" : "data asset", armyID);
        return;
    }
    detail->Show();
    detail->SetData(data);
    if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
}

std::string ArmyCardManager::GetCharacterSpriteByID(int id) const {
    const ArmyDataSO* data = FindData(id);
    return data ? data->icon : std::string();
}

}  // namespace rg
