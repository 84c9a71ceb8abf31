/*
 * Runs an archer that looses volleys on a timer at random points of a line between two objects.
 * When the timer runs out, `Update` triggers the attack clip, whose frame event calls `Shoot`;
 * with no usable clip, `Update` calls `Shoot` itself. `LateUpdate` then copies the animator's
 * state into the sprite. The area and attack values are read at the moment of shooting, so changes
 * count from the next volley.
 */
#include "army/Archer.h"

#include <algorithm>

#include "army/Arrow.h"
#include "config/SoundName.h"
#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"

namespace rg {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kNoLength = 0.00001f;
constexpr Vec2 kArcherSize{1.3f, 1.3f};
constexpr int kArcherOrder = 25;

}  // namespace

void Archer::Awake() {
    anim = GetComponent<engine::Animator>();
    sprite = GetComponent<engine::SpriteRenderer>();
}

void Archer::Start() {
    if (anim && !anim->AddEventAtFrame("Attack", ShootFrame, [this] { Shoot(); }))
        anim = nullptr;  // no clip to hang the volley on: shoot on the timer itself
}

void Archer::Update() {
    // The frame that fires only reloads the timer; counting down starts on the next one. With an
    // interval of 1.0 and steps of 0.25, four frames bring it to 0 and the fifth fires.
    if (attackTimer <= 0.0f) {
        attackTimer = attackInterval;
        if (anim)
            anim->SetTrigger("Attack");
        else
            Shoot();
    } else {
        attackTimer -= engine::Time::deltaTime;
    }
}

void Archer::LateUpdate() {
    if (!anim || !sprite) return;
    if (anim->currentClipName() == "Attack") {
        sprite->pose = "attack";
        // Splits the clip into thirds: 0.5 gives frame 1, and `min` holds 1.0, which would give 3,
        // at frame 2.
        sprite->frame = std::min(2, static_cast<int>(anim->normalizedTime() * 3.0f));
    } else {
        sprite->pose = "idle";
        sprite->frame = 0;
    }
}

void Archer::SetArea(GameObject* a, GameObject* b) {
    pointA = a;
    pointB = b;
}

void Archer::SetAttackProperty(int damage, int count) {
    arrowDamage = damage;
    arrowCount = count;
}

Vec2 Archer::GetRandomPoint() {
    const GameObject* a = pointA.Get();
    const GameObject* b = pointB.Get();
    const Vec2 from = a ? a->transform().position() : transform().position();
    if (!b) return from;
    const Vec2 along = b->transform().position() - from;
    const float length = along.Length();
    // Keeps the division below from dividing by zero when both ends coincide. Otherwise, from
    // (0,0) to (4,0), a `d` of 1 gives (1,0).
    if (length < kNoLength) return from;
    const float d = world().random().Range(0.0f, length);
    return from + along * (d / length);
}

void Archer::Shoot() {
    if (GameManager* manager = GameManager::Instance()) manager->PlaySound(SoundName::ShootArrow);
    const GameObject* spawn = spawnPoint.Get();
    const Vec2 start = spawn ? spawn->transform().position() : transform().position();
    const float heading = spawn ? spawn->transform().rotation() : transform().rotation();
    // A count of zero or less still plays the sound but makes no arrow.
    for (int i = 0; i < arrowCount; ++i) {
        const Vec2 p = GetRandomPoint();
        attackPoint = p;
        GameObject* o = arrowTemplate ? arrowTemplate(world()) : Arrow::CreateArrowObject(world());
        Arrow* arrow = o ? o->GetComponent<Arrow>() : nullptr;
        if (!arrow) {
            engine::Log::Error("Archer: the arrow template made no arrow");
            // Removes the object that came without an `Arrow`, and the rest of the volley is given
            // up.
            if (o) world().Destroy(o);
            return;
        }
        o->transform().SetPosition(start);
        o->transform().SetRotation(heading);
        o->SetActive(true);
        arrow->Fly(start, p, arrowDamage);
    }
}

GameObject* Archer::CreateArcherObject(engine::World& world) {
    GameObject* o = world.CreateObject("ArcherHero");
    o->SetActive(false);
    auto* sprite = o->AddComponent<engine::SpriteRenderer>("base_archer", kArcherSize);
    sprite->sortingOrder = kArcherOrder;
    sprite->pose = "idle";
    auto* anim = o->AddComponent<engine::Animator>();
    anim->AddClip("Idle", 1.0f, 12.0f, true);
    anim->AddClip("Attack", 0.75f, 12.0f, false);
    anim->SetDefaultClip("Idle");
    anim->AddTriggerTransition("Idle", "Attack", "Attack");
    // No condition, only the exit time: the clip plays to its end. The trigger leads out of Idle
    // alone, so without this way back no second attack could start.
    anim->AddTransition(
        {.from = "Attack", .to = "Idle", .conditions = {}, .hasExitTime = true, .exitTime = 1.0f});
    GameObject* spawn = world.CreateObject("ArrowSpawnPoint", o);
    spawn->transform().localPosition = {0.35f, 0.25f};
    spawn->transform().localRotation = 30.0f;
    o->AddComponent<Archer>()->spawnPoint = spawn;
    return o;
}

}  // namespace rg
