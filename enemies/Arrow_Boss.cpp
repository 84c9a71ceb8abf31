#include "enemies/Arrow_Boss.h"

#include "board/Block.h"
#include "board/BoardDefines.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "units/Health.h"

namespace rg {

namespace {

constexpr const char* kSoldierTag = "Knight";

}  // namespace

engine::GameObject* Arrow_Boss::Create(engine::World& world) {
    engine::GameObject* o = world.CreateObject("Arrow_Boss");
    o->SetActive(false);
    // The picture points up, the way the arrow flies.
    o->AddComponent<engine::SpriteRenderer>(Art, engine::Vec2{0.7f, 1.8f})->sortingOrder = kSortingOrder;
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {0.3f, 1.5f};
    o->AddComponent<Arrow_Boss>();
    return o;
}

void Arrow_Boss::Update() {
    transform().Translate({0.0f, moveSpeed * engine::Time::deltaTime});
    if (transform().position().y > static_cast<float>(BoardDefines::RowCount)) gameObject().SetActive(false);
}

void Arrow_Boss::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& soldier = other.gameObject();
    if (soldier.tag != kSoldierTag) return;
    Health* health = soldier.GetComponent<Health>();
    if (!health) return;
    engine::Log::Debug("碰撞成功");
    // A soldier riding a block is no longer that block's once it is dead: the row's clear must
    // not release it, nor a reused soldier that another block carries by then.
    if (engine::GameObject* parent = soldier.parent())
        if (Block* block = parent->GetComponent<Block>()) {
            const engine::Component* rider = block->knightObj.Get();
            if (rider && &rider->gameObject() == &soldier) block->knightObj.Reset();
        }
    // A maximum of 0 kills at once, whatever the hit points; one that is 0 already (a soldier
    // back from the pool that has not been given its hit points yet) dies all the same.
    const bool alreadyZero = health->MaxHP() <= 0;
    health->SetMaxHP(0);
    if (alreadyZero) health->onDeath.Invoke();
}

}  // namespace rg
