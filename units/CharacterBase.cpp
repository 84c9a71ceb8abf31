#include "units/CharacterBase.h"

#include <algorithm>
#include <cmath>

#include "config/CharacterStageInfo.h"
#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "units/Health.h"

namespace rg {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kArrived = 0.01f;         // closer than this, a way point counts as reached
constexpr float kNoDirection = 0.00001f;  // shorter directions count as zero
// The units' pictures stand on a feet line this far below their centre, in heights of the
// picture; the road under the lane holds feet down to `kDeepestFeet` below the unit's point
// (the largest ordinary enemy, at scale 1.5, reaches 0.69). A bigger unit is drawn higher by
// the rest, so that a boss stands on the road instead of sinking through it.
constexpr float kFeetLine = 0.46f;
constexpr float kDeepestFeet = 0.75f;

// The pose the art draws for an animator clip, and the frame of a three-frame pose.
void PoseFromClip(const engine::Animator& anim, engine::SpriteRenderer& sprite) {
    const std::string& clip = anim.currentClipName();
    const auto third = [&anim] { return std::min(2, static_cast<int>(anim.normalizedTime() * 3.0f)); };
    if (clip == "Run") {
        sprite.pose = "walk";
        sprite.frame = anim.currentFrame();
    } else if (clip == "Attack") {
        sprite.pose = "attack";
        sprite.frame = third();
    } else if (clip == "Die") {
        sprite.pose = "die";
        sprite.frame = third();
    } else {
        sprite.pose = "idle";
        sprite.frame = 0;
    }
}

}  // namespace

void CharacterBase::Awake() {
    anim = GetComponent<engine::Animator>();
    col = GetComponent<engine::BoxCollider2D>();
    health = GetComponent<Health>();
    sprite = GetComponent<engine::SpriteRenderer>();
}

void CharacterBase::Run() {
    if (anim) anim->SetBool("Run", true);
    const int count = static_cast<int>(waypoints.size());
    if (currentWaypointIndex >= count) return;
    const GameObject* point = waypoints[static_cast<std::size_t>(std::max(0, currentWaypointIndex))].Get();
    const Vec2 position = transform().position();
    // A way point that has gone counts as reached.
    const Vec2 target = point ? point->transform().position() : position;
    const Vec2 toTarget = target - position;
    const float distance = toTarget.Length();
    if (distance >= kNoDirection) SetFaceDirection(toTarget.x / distance);

    if (distance > kArrived) {
        transform().SetPosition(Vec2::MoveTowards(position, target, MoveSpeed() * engine::Time::deltaTime));
        return;
    }
    ++currentWaypointIndex;
    if (currentWaypointIndex >= count) gameObject().SetActive(false);
}

void CharacterBase::Die() { dieSequence = StartSequence(DieAction()); }

engine::Sequence CharacterBase::DieAction() {
    GameObject& self = gameObject();
    if (GameObject* root = world().pool().RootOf(&self)) self.SetParent(root);
    if (col) col->SetEnabled(false);
    if (anim) anim->SetBool("Die", true);
    co_await engine::WaitSeconds(DieSeconds);
    self.SetActive(false);
}

float CharacterBase::SpriteLift(float scale) { return std::max(0.0f, kFeetLine * scale - kDeepestFeet); }

void CharacterBase::SetFaceDirection(float x) {
    if (x == 0.0f || std::isnan(x)) return;
    Vec2& scale = transform().localScale;
    if ((scale.x < 0.0f) != (x < 0.0f)) scale.x = -scale.x;
}

void CharacterBase::LateUpdate() {
    if (anim && sprite) PoseFromClip(*anim, *sprite);
}

GameObject* CharacterBase::CreateUnitObject(engine::World& world, const std::string& name,
                                            const UnitTemplate& unit) {
    GameObject* o = world.CreateObject(name);
    o->SetActive(false);  // components below wake on the first activation

    auto* sprite = o->AddComponent<engine::SpriteRenderer>(unit.artId, Vec2{unit.scale, unit.scale});
    sprite->sortingOrder = kSortingOrder;
    sprite->offset = {0.0f, SpriteLift(unit.scale)};
    sprite->pose = "idle";

    auto* anim = o->AddComponent<engine::Animator>();
    anim->AddClip("Idle", 1.0f, 12.0f, true);
    const std::vector<UnitClip> clips = unit.clips.empty() ? UnitTemplate::DefaultClips() : unit.clips;
    for (const UnitClip& clip : clips) anim->AddClip(clip.name, clip.length, clip.frameRate, clip.loop);
    anim->SetDefaultClip("Idle");
    anim->AddBool("Run");
    anim->AddBool("Die");
    if (anim->FindClip("Die"))
        anim->AddTransition(
            {.from = "", .to = "Die", .conditions = {{engine::AnimatorConditionKind::BoolTrue, "Die"}}});
    if (anim->FindClip("Run")) {
        anim->AddBoolTransition("Idle", "Run", "Run", true);
        anim->AddBoolTransition("Run", "Idle", "Run", false);
    }

    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = unit.colliderSize;
    box->offset = unit.colliderOffset;

    GameObject* marker = world.CreateObject("HealthPos", o);
    marker->transform().localPosition = unit.healthPos;
    o->AddComponent<Health>()->healthPos = marker;
    return o;
}

}  // namespace rg
