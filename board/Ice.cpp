/*
 * Builds the pooled ice overlay and runs it from freezing to its return to the pool. Freeze and
 * Unfreeze only flip the animator's bool and `isFreezed`; the transitions set up in CreateOverlay
 * pick the clip, and LateUpdate copies that clip to the sprite. Unfreeze also starts the timed
 * sequence that hands the object back.
 */
#include "board/Ice.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"

namespace rg {

engine::GameObject* Ice::CreateOverlay(engine::World& world) {
    engine::GameObject* o = world.CreateObject("Ice");
    o->SetActive(false);
    o->AddComponent<engine::SpriteRenderer>(kArt, engine::Vec2{1.08f, 1.08f})->sortingOrder = kSortingOrder;
    auto* animator = o->AddComponent<engine::Animator>();
    animator->AddClip("Empty", 1.0f, 12.0f, true);
    animator->AddClip("Freeze", 0.25f, 12.0f, false);
    animator->AddClip("Frozen", 2.0f, 12.0f, true);
    animator->AddClip("Melt", kMeltSeconds, 12.0f, false);
    animator->SetDefaultClip("Empty");
    animator->AddBool(kFreezeFlag, false);
    animator->AddBoolTransition("Empty", "Freeze", kFreezeFlag, true);
    animator->AddBoolTransition("Freeze", "Frozen", kFreezeFlag, true, true);
    // A thaw that comes while the crust is still forming goes straight to melting, without passing
    // through "Frozen".
    animator->AddBoolTransition("Freeze", "Melt", kFreezeFlag, false);
    animator->AddBoolTransition("Frozen", "Melt", kFreezeFlag, false);
    o->AddComponent<Ice>();
    return o;
}

void Ice::RegisterPool(engine::World& world, int initialCount) {
    world.pool().Register(
        kPoolTag, [](engine::World& w) { return CreateOverlay(w); }, initialCount, true);
}

void Ice::Awake() { anim = GetComponent<engine::Animator>(); }

void Ice::OnEnable() {
    // Taken out of the pool again: a fresh overlay.
    isFreezed = false;
}

void Ice::Freeze() {
    if (isFreezed) return;
    if (engine::Animator* a = anim.Get()) a->SetBool(kFreezeFlag, true);
    isFreezed = true;
}

void Ice::Unfreeze() {
    // Covers an overlay that was never frozen and one already melting, so a second call does not
    // restart the wait.
    if (!isFreezed) return;
    if (engine::Animator* a = anim.Get()) a->SetBool(kFreezeFlag, false);
    isFreezed = false;
    StopSequence(melt_);
    melt_ = StartSequence(ReturnAfterMelt());
}

engine::Sequence Ice::ReturnAfterMelt() {
    // The wait is as long as the "Melt" clip, since both use kMeltSeconds; a shorter wait would
    // cut the clip off.
    co_await engine::WaitSeconds(kMeltSeconds);
    world().pool().Return(&gameObject());
}

void Ice::LateUpdate() {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    const engine::Animator* a = anim.Get();
    if (!sprite || !a) return;
    // The art's pose is the clip in lower case ("freeze", "frozen", "melt"); the fill how far
    // the clip has played.
    std::string pose = a->currentClipName();
    // The characters pass as unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(pose.begin(), pose.end(), pose.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    sprite->pose = pose;
    sprite->fill = a->normalizedTime();
}

}  // namespace rg
