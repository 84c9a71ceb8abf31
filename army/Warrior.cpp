/*
 * Takes the critical chance, extra damage and hit points from the card at its current level, and
 * settles contact with a foe as a trade of hit points; SetCard must have accepted a WarriorDataSO
 * before InitVarious, which otherwise only reports the missing card.
 */
#include "army/Warrior.h"

#include "config/ArmyDataSO.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "units/Health.h"

namespace rg {

void Warrior::InitVarious() {
    if (!dataSO) {
        ReportMissingCard();
        return;
    }
    const int level = CardLevel(dataSO->armyId);
    const WarriorDataSO::Stats stats = dataSO->StatsAtLevel(level);
    attackCriticalChance = stats.attackCriticalChance;
    attackCriticalAmount = stats.attackCriticalAmount;
    ApplyCardHealth(dataSO->BaseHealthAtLevel(level));
}

void Warrior::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!isActive || !health || health->isDead()) return;
    engine::GameObject& o = other.gameObject();
    if (!OnEnemyLayer(o)) return;
    Health* foe = o.GetComponent<Health>();
    if (!foe) return;
    // Read before the loss below: a warrior with 30 meeting a foe with 20 is charged 20 but still
    // strikes with 30.
    const int h = health->HP();
    health->HPChange(-foe->HP());
    int damage = DamageTo(o, h);
    if (Draw01() < attackCriticalChance) damage += attackCriticalAmount;
    foe->HPChange(-damage);
    PlaySound(SoundName::Attack);
}

bool Warrior::SetCard(const ArmyDataSO* card) {
    dataSO = dynamic_cast<const WarriorDataSO*>(card);
    return dataSO != nullptr;
}

}  // namespace rg
