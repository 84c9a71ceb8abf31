#pragma once
// A soldier of the player's army, the base of the six soldier kinds. Instances come from the
// army spawner's pool: a block of a new piece takes one, activates it and carries it as its
// child (`Init` resets it then, hidden label and all). When the block's row is cleared the
// board calls `Activate`: the soldier drops to the ground line in the time a free fall would
// take (`FreeFall`), its kind sets its hit points for the card level while it falls
// (`InitVarious`), and on landing it cries out, shows its hit points and starts walking the
// stage manager's `soldierWayPoints` (`CanRun`); past the last way point it leaves the battle.
//
// A soldier's hit points are also its attack power. When a walking soldier touches an enemy
// (a trigger contact with an object on the `layerEnemyName` layer) the two trade hit points:
// the soldier loses the enemy's, the enemy loses the soldier's - more against a burning or a
// frozen enemy, by the army spawner's factors - and then the kind casts its special effect on
// the enemy it hit (`CastSpecial`). Main thread only.

#include <string>

#include "board/BlockRider.h"
#include "config/SoundName.h"
#include "engine/anim/Tween.h"
#include "units/CharacterBase.h"
#include "units/Lane.h"

namespace engine {
class Collider2D;
}

namespace rg {

class ArmyDataSO;
class Enemy;
class Multiplier;

class Knight : public CharacterBase, public BlockRider {
public:
    // The tag of every soldier object (the archer boss's arrows look for it).
    static constexpr const char* Tag = "Knight";
    // The height released soldiers land on (the lane's ground line, in the grass under the
    // board), and the gravity of their drop.
    static constexpr float GroundY = Lane::GroundY;
    static constexpr float Gravity = 9.81f;

    // Released, walking and fighting.
    bool isActive = false;
    // Hit points added by the skill tree, read from the save record when the soldier is made.
    int skillAddedHealth = 0;
    // The physics layer of the enemies.
    std::string layerEnemyName = "Enemy";
    // Bonus hit points for a landing that cleared several rows at once.
    int awardHealth = 0;

    bool _isActive() const { return isActive; }
    // Released by a row clear and not yet back in the pool: falling or walking.
    bool IsReleased() const { return released; }

    // The army spawner's multipliers; null while there is no spawner.
    Multiplier* healthMultiplier() const;
    Multiplier* damageToBurnTargetMultiplier() const;
    Multiplier* damageToFrozenTargetMuliplier() const;

    // BlockRider: the clear of row `y` at column `x` releases the soldier.
    void Activate(int y, int x) override;
    void RefreshHealthText() override;

    // Drops `h` units to the ground line (InQuad, the time of a free fall), then `CanRun`;
    // the hit points are set at once, while falling.
    void FreeFall(float h);
    // Landed: a battle cry, the label shown, walking from the first way point.
    void CanRun();
    // Sets the hit points (and the kind's own values) for the card level; nothing in `Knight`.
    virtual void InitVarious() {}
    // The kind's effect on an enemy it has just hit; nothing in `Knight`.
    virtual void CastSpecial(Enemy& enemy);
    // The contact with an enemy: the trade of hit points, then `CastSpecial`.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // The soldier's hit points `h` as damage to `target`: times the burn-target factor when it
    // burns, times the frozen-target factor when it is frozen, whole points.
    int DamageTo(const engine::GameObject& target, int h) const;
    // The kind's card asset, checked against the kind; false (and no card) for another kind.
    virtual bool SetCard(const ArmyDataSO* card);
    // The reset done when the soldier becomes active.
    void Init();

    // Seconds a free fall of `h` units takes: sqrt(2h / 9.81); 0 for no height.
    static float FallSeconds(float h);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The card level of `armyId` in the save record (0 without a record or an entry).
    static int CardLevel(int armyId);
    // Sets `MaxHP` from the base hit points `baseHealth` of the card level, with the strength
    // factor, the multi-row award and the skill bonus.
    void ApplyCardHealth(int baseHealth);
    // Reports once that the kind has no card, so its hit points stay as they are.
    void ReportMissingCard() const;
    // True for an object on the enemies' layer.
    bool OnEnemyLayer(const engine::GameObject& other) const;
    // Plays one effect of the sound list through the army spawner's links (the game manager's
    // when the spawner has none).
    static void PlaySound(SoundName sound);
    // A draw from 0 to 1 of the world's random source.
    float Draw01();

private:
    void FetchWayPoints();

    engine::Subscription dieSubscription;
    engine::TweenHandle fallTween;
    bool released = false;
    mutable bool missingCardReported = false;
    // The number of `layerEnemyName`'s layer, looked up at the first contact that needs it.
    mutable int enemyLayer_ = -1;
};

}  // namespace rg
