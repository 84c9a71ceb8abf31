#include "board/Block.h"

#include "board/BlockRider.h"
#include "board/IceOverlay.h"
#include "board/RiderSupplier.h"
#include "board/TetrisSpawner.h"
#include "engine/base/FreeListAllocator.h"
#include "engine/base/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"

namespace rg {

using engine::GameObject;

// The handle names a plain component, so the rider side is reached by a cast across to its other
// base. An emptied handle gives null too.
BlockRider* Block::Knight() const {
    engine::Component* c = knightObj.Get();
    return c ? dynamic_cast<BlockRider*>(c) : nullptr;
}

// `art` is stored twice: the sprite shows it now, and `artId` keeps it so that `ShowArt` can bring
// it back after a thaw.
Block* Block::CreateBlock(engine::World& world, const std::string& name, const std::string& art,
                          GameObject* parent) {
    GameObject* o = world.CreateObject(name, parent);
    auto* sprite = o->AddComponent<engine::SpriteRenderer>(art);
    sprite->sortingOrder = kSortingOrder;
    Block* block = o->AddComponent<Block>();
    block->artId = art;
    return block;
}

void Block::Reserve(engine::World& world, int count) {
    // A negative count would become a huge unsigned number in the cast below.
    if (count <= 0) return;
    const auto n = static_cast<std::size_t>(count);
    // A block has its sprite and block components (a rock a marker besides), and at most its
    // soldier as a child.
    world.ReserveObjects(n, 3, 1);
    engine::FreeListAllocator::Reserve(sizeof(engine::SpriteRenderer), n);
    engine::FreeListAllocator::Reserve(sizeof(Block), n);
}

Block* Block::CreateRock(engine::World& world) {
    Block* rock = CreateBlock(world, "Rock", kRockArt);
    rock->isRock = true;
    return rock;
}

void Block::CreateKnight() {
    TetrisSpawner* board = TetrisSpawner::Instance();
    RiderSupplier* supplier = board ? board->ArmySupplier() : nullptr;
    if (!supplier) {
        // Allowed: a board on its own (the board's tests, the showcase) has no army. The stage
        // builder checks loudly that a battle's board has one.
        engine::Log::Debug("Block: no army spawner, the block stays without a soldier");
        return;
    }
    engine::Component* knight = supplier->SpawnArmy();
    if (!knight) return;
    // Tested before the soldier is parented, because the last line of this method uses `Knight()`
    // without a null check.
    if (!dynamic_cast<BlockRider*>(knight)) {
        engine::Log::Error("Block: the army spawner handed out '{}', which cannot ride a block",
                           knight->gameObject().name);
        return;
    }
    GameObject& soldier = knight->gameObject();
    soldier.SetActive(true);
    soldier.SetParent(&gameObject());
    soldier.transform().SetPosition(transform().position());
    knightObj = knight;
    // The soldier now hangs on a block that may already be turned with its piece, so it is set
    // upright only after the parenting.
    KeepKnightRotation();
    Knight()->RefreshHealthText();
}

void Block::TriggerKnightActive(int y, int x) {
    BlockRider* rider = Knight();
    if (!rider) return;
    rider->Activate(y, x);
    // The rider may have been recycled by its own activation; only a live one is moved.
    if (engine::Component* c = knightObj.Get()) {
        GameObject& soldier = c->gameObject();
        soldier.SetParent(world().pool().RootOf(&soldier));
    }
}

void Block::RecycleObjectPoolerItem() {
    if (engine::Component* c = knightObj.Get()) ReturnToPool(c->gameObject());
    // The soldier is only switched off, not destroyed, so the handle has to be emptied by hand.
    // `ice` needs no reset: once back under the pool, its overlay fails the parent test in
    // `IceAttached`.
    knightObj.Reset();
    if (IceAttached()) ReturnToPool(ice->gameObject());
}

void Block::KeepKnightRotation() {
    if (engine::Component* c = knightObj.Get()) c->transform().SetRotation(0.0f);
}

bool Block::IceAttached() const {
    engine::Component* c = ice.Get();
    // An overlay that went back to the pool, or is worn by another block by now, still exists, so
    // a live handle alone is not enough.
    return c && !c->IsBeingDestroyed() && c->gameObject().parent() == &gameObject() &&
           c->gameObject().activeSelf();
}

void Block::Freeze() {
    // Needed because a melting overlay still counts as attached: after freeze, thaw, freeze, only
    // this flag tells that a new overlay is due.
    const bool wasFrozen = freezed;
    freezed = true;
    ShowArt();
    // Frozen twice: one overlay. A block thawed and frozen again gets a fresh overlay, since
    // the old one is melting away.
    if (wasFrozen && IceAttached()) return;
    engine::ObjectPool& pool = world().pool();
    if (!pool.IsRegistered(kIcePoolTag)) return;  // no overlays in this scene: the frozen look only
    GameObject* overlayObject = pool.Get(kIcePoolTag);
    if (!overlayObject) return;
    engine::Component* overlay = nullptr;
    for (const auto& c : overlayObject->components())
        if (dynamic_cast<IceOverlay*>(c.get())) overlay = c.get();
    if (!overlay) {
        engine::Log::Error("Block: the \"{}\" pool holds '{}', which is no ice overlay", kIcePoolTag,
                           overlayObject->name);
        return;
    }
    overlayObject->SetParent(&gameObject(), false);
    // A reused overlay may still carry the offset and turn of its last use.
    overlayObject->transform().localPosition = {0.0f, 0.0f};
    overlayObject->transform().localRotation = 0.0f;
    overlayObject->SetActive(true);
    ice = overlay;
    dynamic_cast<IceOverlay*>(overlay)->Freeze();
}

void Block::UnFreeze() {
    freezed = false;
    ShowArt();
    if (IceAttached()) dynamic_cast<IceOverlay*>(ice.Get())->Unfreeze();
}

void Block::ReturnToPool(GameObject& object) {
    object.SetParent(object.world().pool().RootOf(&object));
    object.SetActive(false);
}

void Block::ShowArt() {
    // Reads `freezed`, so callers must set the flag first.
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->artId = freezed ? kFrozenArt : artId;
}

}  // namespace rg
