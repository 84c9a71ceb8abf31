/*
 * Gives the barrel its card values and replaces the knight's death with a timed explosion. SetCard
 * must supply a barrel card before InitVarious can read the damage and range for the card's level.
 * DieAction then waits out the fuse, shows the effect and calls Blast, which uses those two
 * values.
 */
#include "army/Barrel.h"

#include <algorithm>
#include <vector>

#include "config/ArmyDataSO.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "units/Health.h"

namespace rg {

using engine::GameObject;

void Barrel::InitVarious() {
    if (!dataSO) {
        ReportMissingCard();
        return;
    }
    const int level = CardLevel(dataSO->armyId);
    const BarrelDataSO::Stats stats = dataSO->StatsAtLevel(level);
    damageCount = stats.damageCount;
    damageRange = stats.damageRange;
    ApplyCardHealth(dataSO->BaseHealthAtLevel(level));
}

bool Barrel::SetCard(const ArmyDataSO* card) {
    // A null card or one of another type leaves dataSO null and returns false; InitVarious then
    // reports it and keeps the current blast values.
    dataSO = dynamic_cast<const BarrelDataSO*>(card);
    return dataSO != nullptr;
}

engine::Sequence Barrel::DieAction() {
    GameObject& self = gameObject();
    engine::ObjectPool& pool = world().pool();
    // Under the pool's root, the barrel is no longer affected when its former parent is switched
    // off or destroyed during the waits.
    if (GameObject* root = pool.RootOf(&self)) self.SetParent(root);
    if (col) col->SetEnabled(false);
    if (anim) anim->SetBool("Die", true);
    co_await engine::WaitSeconds(FuseSeconds);

    // A handle rather than a pointer, because the effect may be destroyed during the two waits
    // that follow. If no effect is registered, the sound and the damage still happen.
    engine::Handle<GameObject> effect;
    if (pool.IsRegistered(exlposionOPTag)) {
        if (GameObject* fx = pool.Get(exlposionOPTag)) {
            // The range doubles as the scale, so a range of 2 shows the effect at twice its size.
            fx->transform().localScale = {damageRange, damageRange};
            const GameObject* at = explosionPoint.Get();
            fx->transform().SetPosition(at ? at->transform().position() : self.transform().position());
            fx->SetActive(true);
            effect = fx;
        }
    }
    PlaySound(SoundName::Explosion);
    co_await engine::WaitSeconds(BlastDelaySeconds);
    Blast();
    co_await engine::WaitSeconds(FlashAfterBlastSeconds);
    if (GameObject* fx = effect.Get()) pool.Return(fx);
    self.SetActive(false);
}

int Barrel::Blast() {
    int mask = layerEnemy;
    if (mask == 0) {
        // Unset in the scene: the layer the soldiers fight on.
        const int layer = world().physics().NameToLayer(layerEnemyName);
        if (layer >= 0) mask = 1 << layer;
    }
    // With no layer to hit or no positive range there is nothing to search, and damageCount is not
    // applied.
    if (mask == 0 || !(damageRange > 0.0f)) return 0;
    std::vector<engine::Collider2D*> hits;
    world().physics().OverlapCircleAll(transform().position(), damageRange, mask, hits);
    // One loss per unit, however many shapes it has in range.
    std::vector<Health*> victims;
    for (engine::Collider2D* hit : hits) {
        Health* h = hit->gameObject().GetComponent<Health>();
        if (h && !h->isDead() && std::find(victims.begin(), victims.end(), h) == victims.end())
            victims.push_back(h);
    }
    // Damage starts only after the list is complete, so its effects cannot disturb the search. The
    // second isDead test covers a unit that died from an earlier victim's loss; the returned count
    // still includes it.
    for (Health* h : victims)
        if (!h->isDead()) h->HPChange(-damageCount);
    return static_cast<int>(victims.size());
}

}  // namespace rg
