#pragma once
// The card registry of the menu: the army cards' data assets, a snapshot of any card's progress
// on request (`GetCardInfoByID`), the detail panel it opens for a card (with the banner
// advertisement beside it), and the two card backgrounds the card faces share. Looking a card
// up gives it a save entry at level 0 when it has none, so every card the menu shows is in the
// save record from then on. A single instance in the menu scene, built with the scene.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Object.h"

namespace rg {

class ArmyDataSO;
class ArmyDetail;
class ArmyLevelSystem;
class GameSaveData;

// A snapshot of one card, made on request.
struct CardInfo {
    int armyID = 0;
    int currentLevel = 0;
    int currentExp = 0;           // fragments held
    int expForNextLevel = 0;      // fragments needed for the next level, -1 at the maximum level
    std::string characterSprite;  // the card's icon (art id)
    bool isOnStage = false;
    int unlockStageIndex = 0;
};

class ArmyCardManager : public Singleton<ArmyCardManager> {
public:
    // Every card's data asset; not owned (the game data outlives the menu).
    std::vector<const ArmyDataSO*> armyDataSOList;
    engine::Handle<ArmyDetail> ArmyDetailEntry;
    std::string lockedBgSprite = "card_bg_locked";
    std::string unlockedBgSprite = "card_bg_unlocked";

    // The card's snapshot, or none when no asset has that identifier (or no save is loaded).
    // A card without a save entry gets one at level 0 first, asset or not.
    std::optional<CardInfo> GetCardInfoByID(int armyID) const;
    // Opens the detail panel on the card and shows the banner advertisement.
    void ShowDetail(int armyID);
    // The card's icon, or empty when no asset has that identifier.
    std::string GetCharacterSpriteByID(int id) const;
    // The card's data asset, or null.
    const ArmyDataSO* FindData(int armyID) const;

    // The card's level object in `save`, made at level 0 when the card has none.
    static std::shared_ptr<ArmyLevelSystem> LevelSystemOf(GameSaveData& save, int armyID);
    // Whether the card is in the save record's list of cards on stage.
    static bool IsOnStage(const GameSaveData& save, int armyID);
};

}  // namespace rg
