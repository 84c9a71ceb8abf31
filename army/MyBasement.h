#pragma once
// The player's base tower at the end of the enemies' path, one per stage scene. Its hit points
// (a `Health` on the same object) come from the save record's `basementHealth` on its first
// frame; enemies that touch it trade hit points with it. At or below half health it burns
// (fire effects from the "FireFX" pool at `fireFXPointList`), back at half or more the fires go
// out. It heals at every new wave and at every battle level-up by the shares the power-ups and
// the tower-revive skill set, and the power-ups raise its maximum and call an archer onto it.
// When its hit points reach 0 it falls: a ruin, an explosion, the archer gone, and two seconds
// of game time later "MyBaseDown", which loses the battle and stops the board.
//
// The power-up notifications carry their numbers as the argument (the power-up is the sender):
// "ApplyBaseMentMaxHealthUp" an int, the two heal shares a float, "apply_CallArcherHero" an
// `ArcherAttackProperty`. A post without a readable number is logged and changes nothing.
// `BuildBase` makes the tower; main thread only.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "common/NotificationNames.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
class World;
}  // namespace engine

namespace rg {

class Archer;
class Health;

class MyBasement : public engine::Component {
public:
    static constexpr const char* Tag = "MyBase";
    static constexpr const char* baseDownEvent = Notifications::MyBaseDown;
    static constexpr const char* FireFXTag = "FireFX";
    static constexpr const char* ExplosionFXTag = "ExplosionFX";
    static constexpr const char* MaxHealthUpEvent = Notifications::ApplyBaseMentMaxHealthUp;
    static constexpr const char* CallArcherHeroEvent = Notifications::apply_CallArcherHero;
    static constexpr const char* HealByEnemyComeEvent = Notifications::ApplyBaseMentHealByEnemyCome;
    static constexpr const char* HealByLevelUpEvent = Notifications::ApplyBaseMentHealByLevelUp;
    // Seconds of game time between the fall and "MyBaseDown".
    static constexpr float BaseDownDelay = 2.0f;

    // What `BuildBase` sets before the tower is activated.
    struct Tuning {
        // Builds one inactive archer object carrying an `Archer`; `Archer::CreateArcherObject`
        // when unset.
        std::function<engine::GameObject*(engine::World&)> archerTemplate;
        engine::Handle<engine::GameObject> archerStandPoint;
        engine::Handle<engine::GameObject> archerAttackAreaA;
        engine::Handle<engine::GameObject> archerAttackAreaB;
        // Art ids of the ruin and of the intact tower; the burning tower is the intact art drawn
        // with the pose "burning".
        std::string destroyedSprite = "base_tower_ruin";
        std::string originSprite = "base_tower";
        std::vector<engine::Handle<engine::GameObject>> fireFXPointList;
    };
    Tuning tuning;
    // Found on the same object when the tower is created.
    Health* health = nullptr;

    // Its hit points reached 0; it stays a ruin.
    bool IsFallen() const { return fallen; }
    // The fires are showing.
    bool IsBurning() const { return burning; }

    // Bound to the health's events while the tower is active.
    void Die();
    void OnLowerThanHalfHealth() { ShowFireFX(); }
    void OnBeyondHalfHealth() { HideFireFX(); }
    // A new wave has started (the first one too).
    void OnReviveByEnemyCome();
    // A battle level-up: the skill's share joins the stored share, then that share is healed.
    void OnBattleLevelUp(int level);
    // The power-ups' effects, with their numbers.
    void OnApplyBaseMentMaxHealthUp(int addAmount);
    void OnAddArcherHero(int arrowCount, int arrowDamage);
    void OnApplyBaseMentHealByEnemyCome(float revivePercentByEnemyCome);
    void OnApplyBaseMentHealByLevelUp(float revivePercentByLevelUp);

    void ShowFireFX();
    void HideFireFX();

    // The tower's object, inactive: intact sprite, box trigger, hit points with a label point,
    // tag "MyBase". The caller adds the `MyBasement` and activates it.
    static engine::GameObject* CreateTowerObject(engine::World& world);

protected:
    void Awake() override;
    void OnEnable() override;
    // First frame: full hit points from the save record, intact look, level-ups observed.
    void Start() override;
    void OnDisable() override;
    // Catches a fall below half that started from exactly half, which raises no half event.
    void Update() override;

private:
    friend struct MyBasementTestPeer;

    engine::Sequence FallAction();
    // Heals `share` of the maximum (integer part); nothing once fallen.
    void HealShare(float share);
    // After a change of the maximum the fires follow the new half.
    void SyncFire();
    void Observe(const char* name, void (MyBasement::*handler)(const std::any&));
    void OnMaxHealthUpPosted(const std::any& argument);
    void OnCallArcherHeroPosted(const std::any& argument);
    void OnHealByEnemyComePosted(const std::any& argument);
    void OnHealByLevelUpPosted(const std::any& argument);

    // Found on the same object when the tower is created.
    engine::BoxCollider2D* col = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::Handle<Archer> archerHero;
    // The shares of the maximum healed at each new wave and at each battle level-up.
    float reviveHealthPercentByEnemyCome = 0.0f;
    float RevivePercentByBattleLevelUp = 0.0f;
    std::vector<engine::Handle<engine::GameObject>> fireFxList;

    engine::SubscriptionBag activeSubscriptions;
    engine::Subscription levelUpSubscription;
    engine::SequenceHandle fallSequence;
    engine::Handle<engine::GameObject> explosion;
    bool fallen = false;
    bool burning = false;
};

// Reads a whole number or a share out of a power-up's notification argument (int, float or
// double); false when it holds neither.
bool ReadNumberArgument(const std::any& argument, double& out);

}  // namespace rg
