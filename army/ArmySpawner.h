#pragma once
// The supplier of the soldiers that ride on the cells of new pieces, one per stage scene
// (single instance). At the start of a battle the board has it register the soldier kinds the
// player put on stage with the object pool (`RegisterArmyInPool`); whenever a block gets a
// soldier it picks one of those kinds at random, each equally likely, and hands out a pooled,
// still inactive soldier of that kind (`SpawnArmy`). It also owns the three battle-wide soldier
// factors that power-ups raise - strength (hit points, shown to the player as attack power),
// extra damage to burning enemies and extra damage to frozen enemies - which soldiers read when
// they are released and at each contact, so a power-up counts for every later soldier and hit.
//
// The stage scene sets the soldier kinds and their cards (`armyStageDataSO`, `armyDataSOList`,
// both owned by the loaded game data) and the links; the on-stage list comes from the save
// record. Power-up notifications are observed while the spawner is active; each carries the
// power-up's bonus as its number argument (an int, float or double). Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "army/Knight.h"
#include "board/RiderSupplier.h"
#include "common/NotificationNames.h"
#include "common/Singleton.h"
#include "config/SoundName.h"
#include "core/Multiplier.h"
#include "engine/core/NotificationCenter.h"

namespace engine {
class ObjectPool;
}

namespace rg {

class ArmyDataSO;
struct ArmyStageDataSO;
struct CharacterStageInfo;

// What the soldiers need from the audio. Each may stay unset: the soldiers are then silent.
struct ArmyLinks {
    // A random soldier battle cry (a soldier lands and starts walking).
    std::function<void()> playFarmerSFX;
    // One effect of the sound list (hits, explosions).
    std::function<void(SoundName)> playSound;
};

class ArmySpawner : public Singleton<ArmySpawner>, public RiderSupplier {
public:
    // Notification names of the three soldier power-ups; the damage ones end with a blank.
    static constexpr const char* HealthUpNotification = Notifications::applyHealthup;
    static constexpr const char* DamageUpToBurnTargetNotification = Notifications::applyDamageUpToBurnTarget;
    static constexpr const char* DamageUpToFrozenTargetNotification =
        Notifications::applyDamageUpToFrozenTarget;
    // Soldiers made for each kind when it is registered; the pool grows past it as needed.
    static constexpr int InitialSoldiersPerKind = 3;

    // The world's object pool, taken when the spawner is created.
    engine::ObjectPool* op = nullptr;
    // Every soldier kind of the game (id, pool tag, template); set by the stage scene.
    const ArmyStageDataSO* armyStageDataSO = nullptr;
    // Every army card, for the kinds' level rules; set by the stage scene.
    const std::vector<std::unique_ptr<ArmyDataSO>>* armyDataSOList = nullptr;
    // Pool tags of the kinds on stage in this battle, in the order of the on-stage list.
    std::vector<std::string> armyTagList;
    Multiplier HealthMultiplier;
    Multiplier DamageToBurnTargetMultiplier;
    Multiplier DamageToFrozenTargetMultiplier;
    ArmyLinks links;

    // RiderSupplier: registers the save record's on-stage kinds; once per battle, before the
    // first piece.
    void RegisterArmyInPool() override;
    // A pooled, inactive soldier of a random on-stage kind, or null when no kind is on stage.
    Knight* SpawnArmy() override;

    // Every soldier released by a row clear that is still in the battle (falling or walking).
    std::vector<Knight*> ReleasedSoldiers() const;

    // Makes one inactive soldier of `kind` with its card: the unit's shared parts, the kind's
    // component, tag "Knight" and the soldiers' layer when the scene has named one. Null (with
    // an error) for a template kind that is no soldier kind.
    static engine::GameObject* CreateSoldier(engine::World& world, const CharacterStageInfo& kind,
                                             const ArmyDataSO* card);
    // The physics layer soldiers go on when the scene names it.
    static constexpr const char* SoldierLayerName = "Knight";

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const ArmyDataSO* FindCard(int armyId) const;

    std::vector<engine::NotificationToken> observed;
};

}  // namespace rg
