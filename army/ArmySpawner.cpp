/*
 * Fills the object pool with the on-stage soldier kinds and hands out random soldiers from it.
 * RegisterArmyInPool has to run first: it builds armyTagList, and SpawnArmy draws from that list
 * alone, returning null while it is empty. The pool gets a factory for each kind that calls
 * CreateSoldier, so soldiers made when a pool grows are set up like the first ones. Separately,
 * the notifications observed between OnEnable and OnDisable raise the three multipliers.
 */
#include "army/ArmySpawner.h"

#include <algorithm>
#include <any>
#include <optional>

#include "army/Barrel.h"
#include "army/Pawn.h"
#include "army/Pawn_Ice.h"
#include "army/Sheep.h"
#include "army/Torch.h"
#include "army/Warrior.h"
#include "common/GameSaveData.h"
#include "config/ArmyDataSO.h"
#include "config/ArmyStageDataSO.h"
#include "config/CharacterStageInfo.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "units/Health.h"

namespace rg {

using engine::GameObject;

namespace {

// The number a power-up sends with its notification, if any.
std::optional<float> NumberArgument(const std::any& argument) {
    // An int 5 comes back as 5.0. The empty result differs from a real bonus of 0, which lets the
    // caller report a missing number.
    if (const float* f = engine::ArgumentAs<float>(argument)) return *f;
    if (const double* d = engine::ArgumentAs<double>(argument)) return static_cast<float>(*d);
    if (const int* i = engine::ArgumentAs<int>(argument)) return static_cast<float>(*i);
    return std::nullopt;
}

// The soldier component for a template's kind name, added to `o`; null for an unknown name.
Knight* AddSoldierComponent(GameObject& o, const std::string& kind) {
    // The template's kind text must match ArmyKindName exactly, including upper and lower case.
    if (kind == ArmyKindName(ArmyKind::Barrel)) return o.AddComponent<Barrel>();
    if (kind == ArmyKindName(ArmyKind::Pawn)) return o.AddComponent<Pawn>();
    if (kind == ArmyKindName(ArmyKind::Pawn_Ice)) return o.AddComponent<Pawn_Ice>();
    if (kind == ArmyKindName(ArmyKind::Sheep)) return o.AddComponent<Sheep>();
    if (kind == ArmyKindName(ArmyKind::Torch)) return o.AddComponent<Torch>();
    if (kind == ArmyKindName(ArmyKind::Warrior)) return o.AddComponent<Warrior>();
    return nullptr;
}

}  // namespace

void ArmySpawner::Awake() {
    Singleton::Awake();
    // A spawner that is not the instance keeps op null; OnEnable makes the same check, so it
    // observes no power-ups either.
    if (!IsInstance()) return;
    op = &world().pool();
}

void ArmySpawner::OnEnable() {
    if (!IsInstance()) return;
    engine::NotificationCenter& center = world().notifications();
    // The member pointer lets one handler serve all three factors. The handler outlives this call,
    // so it holds name and factor by value; its `this` is why OnDisable must remove it again.
    auto observe = [&](const char* name, Multiplier ArmySpawner::*factor) {
        observed.push_back(center.AddObserver(
            name, static_cast<engine::Object*>(this),
            [this, name, factor](engine::Object*, const std::any& argument) {
                if (std::optional<float> bonus = NumberArgument(argument))
                    (this->*factor).Increase(*bonus);
                else
                    engine::Log::Error("ArmySpawner: \"{}\" came without its bonus; nothing changes", name);
            }));
    };
    observe(HealthUpNotification, &ArmySpawner::HealthMultiplier);
    observe(DamageUpToBurnTargetNotification, &ArmySpawner::DamageToBurnTargetMultiplier);
    observe(DamageUpToFrozenTargetNotification, &ArmySpawner::DamageToFrozenTargetMultiplier);
}

void ArmySpawner::OnDisable() {
    for (engine::NotificationToken token : observed) world().notifications().RemoveObserver(token);
    observed.clear();
}

void ArmySpawner::RegisterArmyInPool() {
    // Emptied before the checks below, so a failed registration leaves no tags from an earlier
    // battle and SpawnArmy returns null.
    armyTagList.clear();
    const GameSaveData* save = GameManager::CurrentSave();
    if (!save) {
        engine::Log::Warn("ArmySpawner: no save record, so no soldier kind is on stage");
        return;
    }
    if (!armyStageDataSO) {
        engine::Log::Warn("ArmySpawner: the stage scene gave no soldier kinds; the pieces carry no soldiers");
        return;
    }
    if (!op) op = &world().pool();
    for (int id : save->armyOnStageIDList) {
        const CharacterStageInfo* kind = armyStageDataSO->Find(id);
        if (!kind) {
            engine::Log::Error("ArmySpawner: card {} is on stage but has no soldier kind", id);
            continue;
        }
        const ArmyDataSO* card = FindCard(id);
        // The factory can run long after this loop, so it holds its own copy of the kind. The card
        // is a plain pointer that must stay alive as long as the factory, and it is null when
        // FindCard finds no match.
        op->Register(
            kind->opTag, [info = *kind, card](engine::World& w) { return CreateSoldier(w, info, card); },
            InitialSoldiersPerKind, true);
        armyTagList.push_back(kind->opTag);
    }
}

Knight* ArmySpawner::SpawnArmy() {
    if (armyTagList.empty()) return nullptr;
    if (!op) op = &world().pool();
    const std::size_t count = armyTagList.size();
    const float r = world().random().Value();
    // Scales r to the list and cuts off the fraction: with 3 tags, r = 0.7 gives 2.1 and so index
    // 2. The min keeps an r of 1 from reaching past the end.
    const std::size_t index = std::min(count - 1, static_cast<std::size_t>(r * static_cast<float>(count)));
    GameObject* soldier = op->Get(armyTagList[index]);
    if (!soldier) return nullptr;
    Knight* knight = soldier->GetComponent<Knight>();
    if (!knight)
        engine::Log::Error("ArmySpawner: the \"{}\" pool holds '{}', which is no soldier", armyTagList[index],
                           soldier->name);
    return knight;
}

std::vector<Knight*> ArmySpawner::ReleasedSoldiers() const {
    std::vector<Knight*> out;
    for (Knight* k : world().FindObjectsOfType<Knight>())
        if (k->IsReleased()) out.push_back(k);
    return out;
}

GameObject* ArmySpawner::CreateSoldier(engine::World& world, const CharacterStageInfo& kind,
                                       const ArmyDataSO* card) {
    GameObject* o = CharacterBase::CreateUnitObject(world, kind.opTag, kind.unitTemplate);
    Knight* knight = AddSoldierComponent(*o, kind.unitTemplate.kind);
    if (!knight) {
        engine::Log::Error("ArmySpawner: '{}' is no soldier kind (kind {})", kind.unitTemplate.kind, kind.id);
        // The unit object is already in the world by now, so it has to be destroyed before giving
        // up.
        world.Destroy(o);
        return nullptr;
    }
    // A card that does not fit is logged, but the soldier is still built and returned.
    if (!knight->SetCard(card))
        engine::Log::Error("ArmySpawner: soldier kind {} ({}) has no card of its kind", kind.id,
                           kind.unitTemplate.kind);
    knight->moveSpeed = kind.unitTemplate.moveSpeed;
    if (card && card->baseHealthAmount > 0) o->GetComponent<Health>()->_maxHP = card->baseHealthAmount;
    o->tag = Knight::Tag;
    if (const int layer = world.physics().NameToLayer(SoldierLayerName); layer >= 0) o->layer = layer;
    // The mask has one bit per layer, so layer 8 becomes 1 << 8 = 256. If the name has no layer
    // yet, the mask stays as it was and Barrel::Blast looks the layer up when it finds 0.
    if (auto* barrel = dynamic_cast<Barrel*>(knight))
        if (const int enemyLayer = world.physics().NameToLayer(knight->layerEnemyName); enemyLayer >= 0)
            barrel->layerEnemy = engine::LayerMask(1 << enemyLayer);
    return o;
}

const ArmyDataSO* ArmySpawner::FindCard(int armyId) const {
    if (!armyDataSOList) return nullptr;
    // Null entries are skipped and the first card with the id wins.
    for (const auto& card : *armyDataSOList)
        if (card && card->armyId == armyId) return card.get();
    return nullptr;
}

}  // namespace rg
